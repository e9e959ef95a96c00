#pragma once
// UTF-8 as outside text brings it: files, options, the store, typed names.
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng::utf8 {

// Reads the character at `i` and moves `i` past it. A byte that does not
// start a well-formed character (an overlong form, a surrogate, a cut-off
// sequence) is read alone and gives false, so a walk always ends.
bool Next(const std::string& text, size_t& i, uint32_t& code);

// `text` with control bytes (C0, DEL, C1) and bytes that are not UTF-8 shown
// as \xNN, so a message quoting a file or an option cannot upset a terminal.
std::string Printable(const std::string& text);

// The character `code` as UTF-8 (a code that is no character gives U+FFFD).
std::string Encode(uint32_t code);

}  // namespace eng::utf8
