/*
 * Turns UTF-8 text into textured quads, baking each glyph into an alpha atlas the first time it is
 * needed. DecodeUtf8 yields code points, GetGlyph caches what Rasterize bakes, and measuring and
 * layout scale those figures from the bake size to the requested size. If the font cannot be read,
 * InitFallback supplies fixed metrics and visible characters become boxes; the same box replaces
 * glyphs that no longer fit. Even const methods such as Advance can add to the cache and the
 * atlas, so threads must not use one Font at the same time.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace eng {
namespace {

constexpr int kAtlasSize = 1024;
constexpr int kPad = 2;  // transparent border so bilinear sampling never bleeds
constexpr uint32_t kReplacement = 0xFFFD;

// The box drawn for glyphs the font cannot give (missing file, full atlas).
constexpr uint32_t kBoxKey = 0xFFFFFFFFu;

}  // namespace

// The lead byte gives the length and the top bits, and each following byte adds six more: E2 82 AC
// goes 0x2, 0x82, 0x20AC. Bad input gives U+FFFD and moves on one byte, so there is at most one
// code point per input byte and the reserve suffices.
std::vector<uint32_t> DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = 0;
    uint32_t cp = 0;
    if (b < 0x80) {
      cp = b;
      len = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      len = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      len = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      len = 4;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The sequence is cut off by the end of the text. Its remaining bytes are then judged on their
    // own, so a trailing E2 82 gives two replacements.
    if (i + len > s.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must reach, and
    // is refused.
    if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

std::string EncodeUtf8(uint32_t cp) {
  std::string s;
  // Values that are not characters are written as U+FFFD, the bytes EF BF BD, so the result is
  // valid UTF-8 for any input.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

struct Font::Impl {
  // info points into these bytes instead of copying them, so they must stay in place while it is
  // used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  bool atlasFullLogged = false;
};

Font::Font() : impl_(std::make_unique<Impl>()) {
  atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, Color{1, 1, 1, 0}, TextureFormat::Alpha8);
  atlas_->repeat = false;
  atlas_->linearFilter = true;
  atlas_->name = "font atlas";
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Default() {
  // One atlas for the whole process: every text shares the glyphs it bakes.
  static std::shared_ptr<Font> font = Load(HUVARI_FONT_PATH);
  return font;
}

// Returns a usable font even on failure, when it draws boxes instead.
std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::shared_ptr<Font> f(new Font());
  std::ifstream in(path, std::ios::binary);
  if (in) f->impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto& d = f->impl_->data;
  // The header of a font file takes 12 bytes; a shorter file is refused before stb_truetype reads
  // it.
  const int offset = d.size() >= 12 ? stbtt_GetFontOffsetForIndex(d.data(), 0) : -1;
  if (!in || offset < 0 || !stbtt_InitFont(&f->impl_->info, d.data(), offset)) {
    Log::Error("font " + path + " cannot be read; text is drawn as boxes");
    f->InitFallback();
    return f;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&f->impl_->info, &ascent, &descent, &gap);
  const float em = stbtt_ScaleForMappingEmToPixels(&f->impl_->info, 1.0f);
  if (em <= 0.0f || ascent <= descent) {
    Log::Error("font " + path + " has no usable metrics; text is drawn as boxes");
    f->InitFallback();
    return f;
  }
  // scale_ turns font units into bake pixels, while the three metrics are kept in ems: an ascent
  // of 800 in a 1000-unit font is 0.8, or 16 at size 20. The descent is negative in the file and
  // stored positive.
  f->scale_ = em * kFontBakeSize;
  f->ascent_ = ascent * em;
  f->descent_ = -descent * em;
  f->lineGap_ = gap * em;
  return f;
}

void Font::InitFallback() {
  fallback_ = true;
  impl_->data.clear();
  ascent_ = 0.8f;
  descent_ = 0.2f;
  lineGap_ = 0.1f;
}

float Font::Ascent(float size) const { return ascent_ * size; }
float Font::Descent(float size) const { return descent_ * size; }
float Font::LineHeight(float size) const { return (ascent_ + descent_ + lineGap_) * size; }

const Font::Glyph& Font::GetGlyph(uint32_t cp) const {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  // Rasterize may call GetGlyph again for the box and add that entry itself, so this glyph is
  // inserted only afterwards.
  Rasterize(cp, g);
  return glyphs_.emplace(cp, g).first->second;
}

void Font::Rasterize(uint32_t cp, Glyph& g) const {
  auto& atlas = *atlas_;
  // Reserves a rect in the atlas, shelf by shelf; false when it is full.
  auto reserve = [&](int w, int h, int& x, int& y) {
    // A rect that would cross the right edge opens a new shelf above the tallest glyph of this
    // one: at x 990 a width of 40 needs 990 + 40 + 2 = 1032, more than 1024.
    if (shelfX_ + w + kPad > kAtlasSize) {
      shelfX_ = 1;
      shelfY_ += shelfH_ + kPad;
      shelfH_ = 0;
    }
    if (shelfY_ + h + kPad > kAtlasSize || w + kPad > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h);
    return true;
  };
  auto setUv = [&](int x, int y, int w, int h) {
    g.uvMin = {static_cast<float>(x) / kAtlasSize, static_cast<float>(y) / kAtlasSize};
    g.uvMax = {static_cast<float>(x + w) / kAtlasSize, static_cast<float>(y + h) / kAtlasSize};
  };

  if (fallback_ || cp == kBoxKey) {
    // A hollow box, half an em wide: clearly "a character is here".
    const int w = static_cast<int>(kFontBakeSize * 0.45f), h = static_cast<int>(kFontBakeSize * 0.7f);
    g.advance = kFontBakeSize * 0.6f;
    const bool blank = cp == ' ' || cp == '\t' || cp == '\n' || cp == 0xA0;
    if (blank) return;
    // Characters share one baked box, so fallback text takes a single atlas rect. The box key
    // skips this branch, which ends the recursion.
    if (cp != kBoxKey && fallback_) {
      g = GetGlyph(kBoxKey);
      return;
    }
    int x = 0, y = 0;
    if (!reserve(w, h, x, y)) return;
    auto& px = atlas.MutablePixels();
    const int t = 3;
    for (int yy = 0; yy < h; ++yy)
      for (int xx = 0; xx < w; ++xx) {
        const bool edge = xx < t || yy < t || xx >= w - t || yy >= h - t;
        px[static_cast<size_t>(y + yy) * kAtlasSize + (x + xx)] = edge ? 255 : 0;
      }
    g.ink = true;
    g.x0 = kFontBakeSize * 0.07f;
    g.y0 = 0.0f;
    g.x1 = g.x0 + w;
    g.y1 = static_cast<float>(h);
    setUv(x, y, w, h);
    return;
  }

  const stbtt_fontinfo* info = &impl_->info;
  const int glyph = stbtt_FindGlyphIndex(info, static_cast<int>(cp));  // 0: the font's own missing-glyph box
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(info, glyph, &adv, &lsb);
  g.advance = adv * scale_;
  int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
  stbtt_GetGlyphBitmapBox(info, glyph, scale_, scale_, &ix0, &iy0, &ix1, &iy1);
  const int w = ix1 - ix0, h = iy1 - iy0;
  if (w <= 0 || h <= 0 || stbtt_IsGlyphEmpty(info, glyph)) return;  // spaces: advance only
  int x = 0, y = 0;
  if (!reserve(w, h, x, y)) {
    if (!impl_->atlasFullLogged) {
      Log::Error("font atlas is full; further new characters are drawn as boxes");
      impl_->atlasFullLogged = true;
    }
    // The box keeps the real character's advance, so line widths are the same whether or not the
    // glyph fitted.
    const float advance = g.advance;
    g = GetGlyph(kBoxKey);
    g.advance = advance;
    return;
  }
  std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
  stbtt_MakeGlyphBitmap(info, bitmap.data(), w, h, w, scale_, scale_, glyph);
  auto& px = atlas.MutablePixels();
  for (int r = 0; r < h; ++r) {
    // With h = 10, bitmap row 0 goes to y + 9 and row 9 to y.
    const int ty = y + (h - 1 - r);  // bitmap rows run top down, the texture bottom up
    for (int c = 0; c < w; ++c)
      px[static_cast<size_t>(ty) * kAtlasSize + (x + c)] = bitmap[static_cast<size_t>(r) * w + c];
  }
  g.ink = true;
  g.x0 = static_cast<float>(ix0);
  g.x1 = static_cast<float>(ix1);
  // stb_truetype measures y downwards from the baseline and the quads upwards, so the signs flip
  // and the ends swap: iy0 = -30 and iy1 = 5 become y0 = -5 and y1 = 30.
  g.y0 = static_cast<float>(-iy1);
  g.y1 = static_cast<float>(-iy0);
  setUv(x, y, w, h);
}

// A previous of 0 means the start of a line, where there is no pair to kern. Kerning comes in font
// units, so it needs scale_ as well as k.
float Font::Advance(uint32_t cp, uint32_t previous, float size) const {
  const float k = size / kFontBakeSize;
  float a = GetGlyph(cp).advance * k;
  if (previous != 0 && !fallback_)
    a += stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(previous), static_cast<int>(cp)) * scale_ * k;
  return a;
}

// Adds up the same kerning and advances as LayoutLine, so the two must change together or aligned
// text will drift.
float Font::MeasureWidth(std::string_view utf8, float size) const {
  float w = 0.0f;
  uint32_t prev = 0;
  for (uint32_t cp : DecodeUtf8(utf8)) {
    w += Advance(cp, prev, size);
    prev = cp;
  }
  return w;
}

// pen lies on the baseline. For a glyph without ink, such as a space, it returns false and leaves
// out untouched; the caller still has to advance the pen.
bool Font::PlaceGlyph(uint32_t cp, float size, Vec2 pen, GlyphQuad& out) {
  const Glyph& g = GetGlyph(cp);
  if (!g.ink) return false;
  const float k = size / kFontBakeSize;
  out.codepoint = cp;
  out.min = pen + Vec2(g.x0, g.y0) * k;
  out.max = pen + Vec2(g.x1, g.y1) * k;
  out.uvMin = g.uvMin;
  out.uvMax = g.uvMax;
  return true;
}

// Appends to out without clearing it and returns the pen's final x. Kerning moves the pen before
// the glyph is placed, since it shifts this glyph and not just the next. Line breaks get no
// special handling, so the caller splits the text.
float Font::LayoutLine(std::string_view utf8, float size, Vec2 pen, std::vector<GlyphQuad>& out) {
  uint32_t prev = 0;
  for (uint32_t cp : DecodeUtf8(utf8)) {
    if (prev != 0 && !fallback_)
      pen.x += stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(prev), static_cast<int>(cp)) * scale_ *
               (size / kFontBakeSize);
    GlyphQuad q;
    if (PlaceGlyph(cp, size, pen, q)) out.push_back(q);
    pen.x += GetGlyph(cp).advance * (size / kFontBakeSize);
    prev = cp;
  }
  return pen.x;
}

}  // namespace eng
