#pragma once
// Names that show nothing, for the tests of every place a nickname is typed.
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string> InvisibleNames() {
  auto times = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  return {
      "",
      "   ",
      times("\xE2\x80\x8B", 12),                                      // zero-width spaces
      times("\xC2\xA0", 12),                                          // no-break spaces
      "\xE2\x80\x8B\xC2\xA0\xE2\x81\xA0\xEF\xBB\xBF \xE3\x80\x80\t",  // a mix with a word joiner and a BOM
      "\xE2\x80\xAE",                                                 // the right-to-left override alone
      "\xE2\x80\xAE\xE2\x80\x8F\xE2\x81\xA6\xE2\x81\xA9",             // direction controls and a mark
      "\xE2\x80\x83\xE3\x85\xA4\xE2\xA0\x80",                         // an em space, a Hangul filler, a braille blank
      "\xFF\xFE",                                                     // bytes that are not UTF-8
  };
}

}  // namespace testing_support
