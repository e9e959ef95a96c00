#pragma once
// Runs a piece of a test in a child process with a deadline, so code that
// might loop for ever (a set-up drawing distinct entries from too few) fails
// the test quickly instead of hanging the suite.
#include <functional>
#include <string>

namespace testing_support {

struct ChildResult {
  bool finished = false;  // false: killed at the deadline (or died by a signal)
  int code = -1;          // the body's return value when finished
  std::string message;    // what the body reported through `report`
};

// Forks; the child runs body(report) and exits with its return value (0..255).
// The parent waits at most `seconds` and kills the child after that.
ChildResult RunWithDeadline(const std::function<int(std::string& report)>& body, double seconds);

}  // namespace testing_support
