/*
 * Layout runs in three steps: the runs are flattened into single characters with size, colour and
 * advance, the characters are split into lines, and the lines are placed from the top down
 * according to the anchor. Lines are contiguous index ranges that together cover every character,
 * which is what keeps the caret list in step with the text. Placing a glyph may rasterize it into
 * the font's atlas, hence the non-const font.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace eng {
namespace {

struct Char {
  uint32_t cp;
  float size;
  Color color;
  bool ownColor;
  float advance = 0.0f;  // including kerning with the previous character
};

struct Line {
  size_t begin = 0, end = 0;  // [begin, end) into the characters; end may include a trailing space or '\n'
  float width = 0.0f;         // without trailing spaces
  float ascent = 0.0f, descent = 0.0f, height = 0.0f;
};

// 0x3000 is the ideographic space used in East Asian text.
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

std::vector<Char> Flatten(Font& font, const std::vector<RichRun>& runs, const TextLayoutSettings& s) {
  std::vector<Char> chars;
  for (const auto& r : runs) {
    const float size = (r.size > 0.0f ? r.size : s.fontSize) * s.sizeScale;
    Color c = s.color;
    // The run's alpha is multiplied by the text's alpha, so fading the whole text also fades
    // coloured runs: 0.5 and 0.5 give 0.25.
    if (r.hasColor) c = {r.color.r, r.color.g, r.color.b, r.color.a * s.color.a};
    // '\r' is replaced rather than dropped, so character indices still match the decoded text.
    for (uint32_t cp : DecodeUtf8(r.text)) chars.push_back({cp == '\r' ? ' ' : cp, size, c, r.hasColor});
  }
  // Kerning carries across run boundaries but restarts after a line break.
  uint32_t prev = 0;
  for (auto& ch : chars) {
    ch.advance = ch.cp == '\n' ? 0.0f : font.Advance(ch.cp, prev, ch.size);
    prev = ch.cp == '\n' ? 0 : ch.cp;
  }
  return chars;
}

std::vector<Line> BreakLines(const std::vector<Char>& chars, const TextLayoutSettings& s) {
  std::vector<Line> lines;
  const bool wrap = s.wrap && s.rectSize.x > 0.0f;
  const float limit = s.rectSize.x + 0.01f;  // rounding must not wrap text that was measured to fit
  Line cur;
  float width = 0.0f;
  size_t lastSpace = SIZE_MAX;
  // Closes the current line at `end` and opens the next at `next`. The stored width stops at the
  // last non-space, so trailing spaces do not shift aligned text.
  auto finish = [&](size_t end, size_t next) {
    cur.end = end;
    float w = 0.0f, trimmed = 0.0f;
    for (size_t i = cur.begin; i < end; ++i) {
      if (chars[i].cp == '\n') continue;
      w += chars[i].advance;
      if (!IsSpace(chars[i].cp)) trimmed = w;
    }
    cur.width = trimmed;
    lines.push_back(cur);
    cur = Line{};
    cur.begin = next;
    width = 0.0f;
    lastSpace = SIZE_MAX;
  };
  for (size_t i = 0; i < chars.size(); ++i) {
    const Char& ch = chars[i];
    if (ch.cp == '\n') {
      finish(i + 1, i + 1);
      continue;
    }
    // Spaces never cause a wrap and may hang past the limit. Requiring i > cur.begin leaves at
    // least one character on each wrapped line, however narrow the rect.
    if (wrap && !IsSpace(ch.cp) && width + ch.advance > limit && i > cur.begin) {
      if (lastSpace != SIZE_MAX) {
        // The space stays on the line it ends, and the part of the word already passed moves down.
        // With "aa bb", 10 per character and a limit of 40, the last b wraps: the first line is
        // [0, 3) and the new width starts at 10.
        const size_t next = lastSpace + 1;
        finish(next, next);
        for (size_t k = cur.begin; k < i; ++k) width += chars[k].advance;
      } else {
        finish(i, i);
      }
    }
    if (IsSpace(ch.cp)) lastSpace = i;
    width += ch.advance;
  }
  // Runs even with nothing left, so empty text or text ending in '\n' still gets a last, empty
  // line.
  finish(chars.size(), chars.size());
  return lines;
}

}  // namespace

TextLayoutResult LayoutText(Font& font, const std::vector<RichRun>& runs, const TextLayoutSettings& s) {
  TextLayoutResult res;
  const auto chars = Flatten(font, runs, s);
  auto lines = BreakLines(chars, s);
  for (auto& l : lines) {
    float biggest = 0.0f;
    for (size_t i = l.begin; i < l.end; ++i) biggest = std::max(biggest, chars[i].size);
    // Only a line without characters gets here; a blank line made by '\n' takes the size of that
    // character.
    if (biggest <= 0.0f) biggest = s.fontSize * s.sizeScale;
    l.ascent = font.Ascent(biggest);
    l.descent = font.Descent(biggest);
    l.height = font.LineHeight(biggest) * s.lineSpacing;
    res.width = std::max(res.width, l.width);
    res.height += l.height;
  }
  res.lineCount = static_cast<int>(lines.size());

  // Relies on the enumerator order, three columns by three rows: MiddleRight is 5, so column 2 and
  // row 1.
  const int a = static_cast<int>(s.alignment);
  const float hx = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  const int row = a / 3;                              // 0 upper, 1 middle, 2 lower
  float top = s.rectMin.y + s.rectSize.y;
  // With a rect 100 high at y 0 and text 40 high, top is 70 and the text ends at 30.
  if (row == 1) top = s.rectMin.y + (s.rectSize.y + res.height) * 0.5f;
  if (row == 2) top = s.rectMin.y + res.height;

  res.carets.reserve(chars.size() + 1);
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    const float baseline = top - l.ascent;
    float x = s.rectMin.x + (s.rectSize.x - l.width) * hx;
    for (size_t i = l.begin; i < l.end; ++i) {
      const Char& ch = chars[i];
      // '\n' and spaces get a caret too, although they add no glyph.
      res.carets.push_back({{x, baseline}, l.ascent, l.descent});
      if (ch.cp == '\n') continue;
      // Kerning belongs to the pair, so the first character of a line has none.
      const float adv = i == l.begin ? font.Advance(ch.cp, 0, ch.size) : ch.advance;
      GlyphQuad q;
      // The difference of the two advances is the kerning. If the plain advance is 20 and the
      // kerned one 18, the glyph is drawn 2 to the left and x moves on by 18.
      if (font.PlaceGlyph(ch.cp, ch.size, {x + (adv - font.Advance(ch.cp, 0, ch.size)), baseline}, q)) {
        res.glyphs.push_back(q);
        res.colors.push_back(ch.color);
        res.ownColor.push_back(ch.ownColor);
      }
      x += adv;
    }
    // The one extra stop after the last character; empty text has just this one.
    if (li + 1 == lines.size()) res.carets.push_back({{x, baseline}, l.ascent, l.descent});
    top -= l.height;
  }
  return res;
}

float MeasureRunsWidth(Font& font, const std::vector<RichRun>& runs, float fontSize) {
  TextLayoutSettings s;
  s.fontSize = fontSize;
  s.wrap = false;
  return LayoutText(font, runs, s).width;
}

}  // namespace eng
