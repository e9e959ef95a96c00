/*
 * Public calls funnel into Write, which sends one line to stderr unless quiet and a time-stamped
 * copy to the log file while one is open. The file handle, both switches and the last error are
 * shared by the whole process.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>

#include "engine/core/PrivateFiles.h"
#include "engine/core/Utf8.h"

namespace eng {
namespace {
std::FILE* gFile = nullptr;
bool gQuiet = false;
bool gDebug = false;
std::string gLastError;

void Write(const char* level, const std::string& line) {
  if (!gQuiet) std::fprintf(stderr, "[%s] %s\n", level, line.c_str());
  if (gFile) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    std::fprintf(gFile, "%s [%s] %s\n", stamp, level, line.c_str());
    // Flushed per line, so lines already written survive a crash of the process.
    std::fflush(gFile);
  }
}
}  // namespace

void Log::Debug(const std::string& line) {
  if (gDebug) Write("debug", line);
}
void Log::Info(const std::string& line) { Write("info", line); }
void Log::Error(const std::string& line) {
  // Recorded before writing, so quiet mode does not hide it from LastError.
  gLastError = line;
  Write("error", line);
}
void Log::OpenFile(const std::string& path) {
  // Closed first, so a failed open leaves no file and its own error line cannot reach the old one.
  CloseFile();
  std::string why;
  gFile = privatefiles::OpenAppend(path, why);
  if (!gFile) Error("cannot open log file " + utf8::Printable(path) + " (" + why + "); lines go to the terminal only");
}
void Log::CloseFile() {
  if (gFile) std::fclose(gFile);
  gFile = nullptr;
}
void Log::SetQuiet(bool quiet) { gQuiet = quiet; }
void Log::SetDebug(bool on) { gDebug = on; }
bool Log::DebugOn() { return gDebug; }
const std::string& Log::LastError() { return gLastError; }

}  // namespace eng
