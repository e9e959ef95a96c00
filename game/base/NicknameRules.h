#pragma once
// What a nickname must be, wherever it is typed (the first launch's profile,
// the settings panel).
#include <string>

namespace nickname {
inline constexpr int kMaxLength = 12;
inline constexpr const char* kEmptyMessage = "Please enter a nickname";
// A name with something to read: not empty, not only blanks.
inline bool Readable(const std::string& name) { return name.find_first_not_of(" \t\r\n") != std::string::npos; }
}  // namespace nickname
