/*
 * Turns a label's string into glyph quads in two cached stages: the string becomes runs, and the
 * runs become a layout for the current rect. Populate asks for the layout, then colours the glyphs
 * and adds them to the draw list. The caches compare stored inputs with the current fields, so
 * public fields can be changed directly without marking anything dirty.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Text::SetText(std::string markup) {
  text = std::move(markup);
  richText = true;
}

void Text::SetPlainText(std::string plain) {
  text = std::move(plain);
  richText = false;
}

std::string Text::VisibleText() const { return richText ? StripRichText(text) : text; }

// The default font is stored in the field on first use, so this label keeps it from then on.
Font& Text::UsedFont() {
  if (!font) font = Font::Default();
  return *font;
}

// Holds the inputs that shape the layout. A new field that affects layout must be added here too,
// or changing it would leave the old layout in use.
Text::Key Text::MakeKey() {
  Key k;
  k.text = text;
  k.rich = richText;
  k.size = fontSize;
  k.lineSpacing = lineSpacing;
  k.minSize = minSize;
  k.maxSize = maxSize;
  k.alignment = static_cast<int>(alignment);
  k.wrap = wrap;
  k.bestFit = bestFit;
  if (auto* rt = node().GetComponent<RectTransform>()) {
    const UiRect r = rt->LocalRect();
    k.rectMin = r.min;
    k.rectSize = r.size;
  }
  k.font = &UsedFont();
  return k;
}

// Depends only on the text and the markup flag, so a resize or a new font size lays out again
// without parsing again.
const std::vector<RichRun>& Text::Runs() {
  if (!runsValid_ || runsKey_.text != text || runsKey_.rich != richText) {
    runs_ = richText ? ParseRichText(text) : PlainRuns(text);
    runsKey_.text = text;
    runsKey_.rich = richText;
    runsValid_ = true;
  }
  return runs_;
}

float Text::PreferredWidth() { return MeasureRunsWidth(UsedFont(), Runs(), fontSize); }

// Uses the current rect and wrap flag at fontSize; best fit is not applied.
float Text::PreferredHeight() {
  TextLayoutSettings s;
  s.fontSize = fontSize;
  s.lineSpacing = lineSpacing;
  s.wrap = wrap;
  if (auto* rt = node().GetComponent<RectTransform>()) s.rectSize = rt->LocalRect().size;
  return LayoutText(UsedFont(), Runs(), s).height;
}

float Text::DrawnFontSize() {
  Layout();
  return fittedSize_;
}

const TextLayoutResult& Text::Layout() {
  Key key = MakeKey();
  if (layoutValid_ && key == layoutKey_) return layout_;
  TextLayoutSettings s;
  s.fontSize = fontSize;
  s.alignment = alignment;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.rectMin = key.rectMin;
  s.rectSize = key.rectSize;
  Font& f = UsedFont();
  const auto& runs = Runs();
  fittedSize_ = fontSize;
  // fontSize must be above zero because the scale divides by it.
  if (bestFit && fontSize > 0.0f && key.rectSize.x > 0.0f && key.rectSize.y > 0.0f) {
    // Largest whole size that fits; below minSize the text overflows at minSize.
    int lo = static_cast<int>(std::ceil(std::max(1.0f, minSize)));
    int hi = static_cast<int>(std::floor(std::max(static_cast<float>(lo), maxSize)));
    auto fits = [&](int size) {
      TextLayoutSettings t = s;
      t.sizeScale = static_cast<float>(size) / fontSize;
      auto r = LayoutText(f, runs, t);
      return r.width <= key.rectSize.x + 0.01f && r.height <= key.rectSize.y + 0.01f;
    };
    // Binary search over whole sizes, starting from the smallest as the fallback. With sizes 10 to
    // 60 the first try is 35; if it fits, the range becomes 36 to 60 and 48 is next.
    int best = lo;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (fits(mid)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    fittedSize_ = static_cast<float>(best);
    s.sizeScale = fittedSize_ / fontSize;
  }
  layout_ = LayoutText(f, runs, s);
  layoutKey_ = std::move(key);
  layoutValid_ = true;
  return layout_;
}

void Text::Populate(UiDrawList& out, const UiDrawContext& ctx) {
  const auto& lay = Layout();
  const Color base = DrawColor();
  for (size_t i = 0; i < lay.glyphs.size(); ++i) {
    const GlyphQuad& g = lay.glyphs[i];
    // The layout does not depend on the colour (tweened often); apply it here.
    Color c = base;
    // A glyph with its own colour still fades with the label: own alpha 0.5, label alpha 0.5 and
    // context alpha 0.5 give 0.125.
    if (lay.ownColor[i]) c = {lay.colors[i].r, lay.colors[i].g, lay.colors[i].b, lay.colors[i].a * base.a};
    c.a *= ctx.alpha;
    const Vec2 p[4] = {g.min, {g.max.x, g.min.y}, g.max, {g.min.x, g.max.y}};
    const Vec2 uv[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
    ctx.Quad(out, UsedFont().Atlas(), p, uv, c);
  }
}

}  // namespace eng
