#pragma once
// Pictures of a drawn frame for the render tests: saved for a person to look
// at and read back for the checks.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace testing_support {

struct ShotImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // top row first
};

// Saves the last drawn frame as `path` (making its folders) and reads it back;
// empty when the frame could not be saved or read (a test failure is added).
ShotImage SaveShot(eng::Engine& engine, const std::string& path);

}  // namespace testing_support
