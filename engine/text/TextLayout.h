#pragma once
// Lays out styled runs with a font inside a rect: word wrapping, line breaks,
// alignment. Shared by the UI text and the 3D text. Units are whatever the
// font size is given in (UI: reference pixels); y up, rect min at the bottom left.
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace eng {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextLayoutSettings {
  float fontSize = 32.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;          // break lines wider than the rect at spaces (or anywhere in a long word)
  float lineSpacing = 1.0f;  // multiple of the font's line height
  Vec2 rectMin{0.0f};        // the box aligned in; a zero size aligns around rectMin
  Vec2 rectSize{0.0f};
  Color color = Color::White();  // colour of runs without their own
  float sizeScale = 1.0f;        // multiplies every size (best fit)
};

// Where a caret sits before visible character i (and after the last one).
struct CaretStop {
  Vec2 pen{0.0f};       // baseline point
  float ascent = 0.0f;  // line extent above and below the baseline
  float descent = 0.0f;
};

struct TextLayoutResult {
  std::vector<GlyphQuad> glyphs;
  std::vector<Color> colors;      // one per glyph
  std::vector<bool> ownColor;     // per glyph: a colour tag set it (else settings.color)
  std::vector<CaretStop> carets;  // visible characters + 1
  float width = 0.0f;             // widest line
  float height = 0.0f;            // all lines
  int lineCount = 0;
};

TextLayoutResult LayoutText(Font& font, const std::vector<RichRun>& runs, const TextLayoutSettings& settings);
// Width of the widest line without wrapping (the preferred width).
float MeasureRunsWidth(Font& font, const std::vector<RichRun>& runs, float fontSize);

}  // namespace eng
