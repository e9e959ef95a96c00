#pragma once
// The sound manager's debug lines ("sound 21 (hide)") captured to a file of
// their own while the object lives, to count what a player would have heard.
#include <string>

#include "support/Harness.h"

namespace testing_support {

class SoundLog {
 public:
  SoundLog();
  ~SoundLog();
  // Lines that start `what` after the debug mark, e.g. Count("sound 21 ").
  int Count(const std::string& what) const;

 private:
  std::string path() const { return dir_.path() + "/sounds.log"; }
  TempDir dir_;
};

}  // namespace testing_support
