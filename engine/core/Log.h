#pragma once
// Plain-text log lines at debug, information or error level, to stderr and,
// once OpenFile has been called, to a log file in the user data folder.
// Debug lines are written only while debug logging is switched on.
#include <sstream>
#include <string>

namespace eng {

class Log {
 public:
  static void Debug(const std::string& line);  // dropped unless SetDebug(true)
  static void Info(const std::string& line);
  static void Error(const std::string& line);
  // Appends every later line to this file too (created if missing, readable
  // by its owner only; anything but a regular file is refused with an error line).
  static void OpenFile(const std::string& path);
  static void CloseFile();
  // Silences stderr (tests that provoke errors on purpose); the file still gets lines.
  static void SetQuiet(bool quiet);
  // Switches debug lines on or off (off at start-up).
  static void SetDebug(bool on);
  static bool DebugOn();
  // Last error line written, for tests that check a failure was reported.
  static const std::string& LastError();
};

}  // namespace eng
