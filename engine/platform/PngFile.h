#pragma once
// Writes frames as PNG files (screenshots, previews).
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Saves RGBA8 pixels given bottom row first (as GL reads them) as an opaque
// RGB PNG, top row first. The file is written beside `path` and renamed, so
// a reader never sees half an image. False, with an error log line, when it
// cannot be written.
bool WritePngFile(const std::string& path, const std::vector<uint8_t>& rgbaBottomUp, int width, int height);

}  // namespace eng
