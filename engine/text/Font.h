#pragma once
// A TrueType font rasterized on demand into one glyph atlas texture (Alpha8:
// white with the coverage as alpha, so vertex colour tints it). Sizes are pixel heights of
// the em box; layout positions are pixels with y up, pen on the baseline.
// When the font file is missing or damaged, every glyph is drawn as a box
// and an error line is logged once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

// One glyph placed by layout: pixel rect (y up) and its atlas texture coordinates.
struct GlyphQuad {
  uint32_t codepoint = 0;
  Vec2 min{0.0f}, max{0.0f};      // pixels
  Vec2 uvMin{0.0f}, uvMax{0.0f};  // atlas coordinates, (0,0) bottom left
};

// Decodes UTF-8; malformed bytes become U+FFFD, never an error.
std::vector<uint32_t> DecodeUtf8(std::string_view utf8);
// Encodes one code point as UTF-8.
std::string EncodeUtf8(uint32_t codepoint);

class Font {
 public:
  // The game's font (HUVARI_FONT_PATH), loaded once per process and shared.
  static std::shared_ptr<Font> Default();
  // Loads a font file; never null (a box fallback when the file cannot be used).
  static std::shared_ptr<Font> Load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool IsFallback() const { return fallback_; }
  // The glyph atlas; its pixels grow as new glyphs are used (the renderer
  // re-uploads when the version changes). Shared with every caller.
  const TexturePtr& Atlas() const { return atlas_; }

  // Vertical metrics for a font size (pixels): ascent above the baseline,
  // descent below it (positive), line height including the line gap.
  float Ascent(float size) const;
  float Descent(float size) const;
  float LineHeight(float size) const;
  // Horizontal advance of one code point, including kerning with the previous
  // one (0: none), pixels.
  float Advance(uint32_t codepoint, uint32_t previous, float size) const;
  // Width of one line of plain UTF-8 text (no markup, no line breaks), pixels.
  float MeasureWidth(std::string_view utf8, float size) const;
  // Places one glyph with its pen at `pen` (baseline); false for glyphs with
  // no ink (space). Rasterizes the glyph into the atlas on first use.
  bool PlaceGlyph(uint32_t codepoint, float size, Vec2 pen, GlyphQuad& out);
  // Lays out one line of plain UTF-8 text from `pen`; returns the pen x at
  // the end. Quads are appended to `out`.
  float LayoutLine(std::string_view utf8, float size, Vec2 pen, std::vector<GlyphQuad>& out);

 private:
  Font();
  struct Impl;
  struct Glyph {
    bool ink = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // offsets at bake size, y up from the pen
    float advance = 0;                     // at bake size
    Vec2 uvMin{0.0f}, uvMax{0.0f};
  };
  const Glyph& GetGlyph(uint32_t codepoint) const;
  void Rasterize(uint32_t codepoint, Glyph& g) const;
  void InitFallback();

  std::unique_ptr<Impl> impl_;
  bool fallback_ = false;
  TexturePtr atlas_;
  mutable std::unordered_map<uint32_t, Glyph> glyphs_;
  mutable int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  float scale_ = 1.0f;                                     // font units to bake-size pixels
  float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0.0f;  // in em units
};

// The bake size: glyph bitmaps are rasterized at this pixel height and scaled.
constexpr float kFontBakeSize = 48.0f;

}  // namespace eng
