#pragma once
// What a nickname must be, wherever it is typed (the first launch's profile,
// the settings panel).
#include <string>

namespace nickname {
inline constexpr int kMaxLength = 12;
inline constexpr const char* kEmptyMessage = "Please enter a nickname";
// A name with something to read: at least one visible character. Blanks of
// every width (the no-break space among them), zero-width characters,
// direction marks, controls and bytes that are not UTF-8 show nothing.
bool Readable(const std::string& name);
// The name without the controls that reorder the text around it (embeddings,
// overrides, isolates and their marks) and without bytes that are not UTF-8:
// a name is shown among other text and must not turn it round.
std::string Clean(const std::string& name);
}  // namespace nickname
