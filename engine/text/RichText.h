#pragma once
// Rich-text markup: <color=#RRGGBB>, <color=#RRGGBBAA> ... </color> and
// <size=N> ... </size>, nested. A tag that is unknown, malformed, never
// closed, or closed out of order is kept as literal text, so a stray '<' in a
// message never swallows characters. Line breaks are ordinary '\n' characters.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct RichRun {
  std::string text;       // UTF-8, may contain '\n'
  bool hasColor = false;  // false: the text's own colour
  Color color;            // when hasColor
  float size = 0.0f;      // > 0: this font size; 0: the text's own size
  bool operator==(const RichRun&) const = default;
};

// Splits markup into styled runs; neighbouring runs of equal style are merged.
std::vector<RichRun> ParseRichText(std::string_view markup);
// The whole string as one unstyled run (text from players or data files).
std::vector<RichRun> PlainRuns(std::string_view text);
// The visible characters of markup, tags removed (what a reader sees).
std::string StripRichText(std::string_view markup);
// Parses "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(std::string_view hex, Color& out);

}  // namespace eng
