/*
 * Sends the engine's log, debug lines included, to a file while the object lives, and counts by
 * rereading that file.
 */
#include "support/SoundLog.h"

#include <fstream>

#include "engine/core/Log.h"

namespace testing_support {

SoundLog::SoundLog() {
  eng::Log::SetQuiet(true);
  eng::Log::SetDebug(true);
  eng::Log::OpenFile(path());
}

SoundLog::~SoundLog() {
  eng::Log::CloseFile();
  eng::Log::SetDebug(false);
  eng::Log::SetQuiet(false);
}

int SoundLog::Count(const std::string& what) const {
  std::ifstream in(path());
  int n = 0;
  // Adds one per matching line; without a trailing space, "sound 2" would also count "sound 21".
  for (std::string line; std::getline(in, line);) n += line.find("[debug] " + what) != std::string::npos;
  return n;
}

}  // namespace testing_support
