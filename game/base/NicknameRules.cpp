#include "game/base/NicknameRules.h"

#include <cstdint>

#include "engine/core/Utf8.h"

namespace nickname {
namespace {

bool Bidirectional(uint32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Characters that leave no mark on their own.
bool Invisible(uint32_t c) {
  if (c <= 0x20 || (c >= 0x7F && c <= 0xA0)) return true;  // controls, space, no-break space
  if (Bidirectional(c)) return true;
  switch (c) {
    case 0x00AD:  // soft hyphen
    case 0x034F:  // combining grapheme joiner
    case 0x115F:  // Hangul fillers
    case 0x1160:
    case 0x1680:  // ogham space mark
    case 0x180E:  // Mongolian vowel separator
    case 0x2028:  // line and paragraph separators
    case 0x2029:
    case 0x202F:  // narrow no-break space
    case 0x205F:  // medium mathematical space
    case 0x2800:  // braille blank
    case 0x3000:  // ideographic space
    case 0x3164:  // Hangul filler
    case 0xFEFF:  // zero-width no-break space
    case 0xFFA0:  // halfwidth Hangul filler
      return true;
    default:
      break;
  }
  return (c >= 0x2000 && c <= 0x200D) ||    // spaces of every width, zero-width space and joiners
         (c >= 0x2060 && c <= 0x2064) ||    // word joiner, invisible operators
         (c >= 0xFE00 && c <= 0xFE0F) ||    // variation selectors
         (c >= 0xE0000 && c <= 0xE007F) ||  // tags
         (c >= 0xE0100 && c <= 0xE01EF);    // variation selectors supplement
}

}  // namespace

bool Readable(const std::string& name) {
  for (size_t i = 0; i < name.size();) {
    uint32_t c = 0;
    if (eng::utf8::Next(name, i, c) && !Invisible(c)) return true;
  }
  return false;
}

std::string Clean(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size();) {
    const size_t start = i;
    uint32_t c = 0;
    if (eng::utf8::Next(name, i, c) && !Bidirectional(c)) out.append(name, start, i - start);
  }
  return out;
}

}  // namespace nickname
