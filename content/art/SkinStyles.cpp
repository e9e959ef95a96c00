/*
 * Turns a skin index into a style and paints that style's shirt as a 128 x 64 picture. A table
 * holds one pattern and four colours per skin; PaintShirt looks up the row, fills the main colour,
 * draws the pattern over it and finishes with hem and collar. Random details are seeded from the
 * skin index, so painting the same skin again gives the same shirt. Heights grow upwards, with the
 * hem at 0.
 */
#include "content/art/SkinStyles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/ArtCache.h"
#include "content/art/Textures.h"

namespace art {

using namespace pal;
using P = ShirtPattern;

namespace {

// Hand-picked so that neighbours in the shop grid never look alike; the
// win-reward skins (14, 21, 27, 28, 35) are the showiest.
const std::array<SkinStyle, kSkinCount> kStyles = {{
    {P::Band, kCyan, kWhite, kNavy, kWhite},  // 0: the model's own look
    {P::StripesH, kRed, kWhite, kBlue, kWhite},
    {P::Dots, kYellow, kRed, kBrown, kRed},
    {P::Zigzag, kGreen, kYellow, kDark, kYellow},
    {P::Stars, kNavy, kYellow, kNavy, kRed},
    {P::TwoTone, kOrange, kPurple, kPurple, kWhite},
    {P::Checks, kRed, kDark, kDark, kRed},
    {P::StripesV, kMagenta, kPink, kWhite, kMagenta},
    {P::Diagonal, kBlue, kCyan, kNavy, kWhite},
    {P::Hearts, kPink, kRed, kMagenta, kWhite},
    {P::Waves, kTeal, kWhite, kBlue, kYellow},
    {P::Camo, kOlive, kBrown, kBrown, kDark},
    {P::Jersey, kYellow, kNavy, kNavy, kWhite},
    {P::Bolt, kPurple, kYellow, kDark, kYellow},
    {P::Suit, kDark, kWhite, kDark, kDark},  // 14: first win reward
    {P::Dots, kBlue, kWhite, kWhite, kBlue},
    {P::StripesH, kYellow, kDark, kDark, kYellow},
    {P::Zigzag, kMagenta, kCyan, kPurple, kCyan},
    {P::Stars, kRed, kWhite, kWhite, kBlue},
    {P::TwoTone, kLime, kBlue, kBlue, kWhite},
    {P::Checks, kWhite, kDark, kDark, kWhite},
    {P::Spots, kWhite, kDark, kBrown, kDark},  // 21
    {P::Waves, kOrange, kYellow, kBrown, kOrange},
    {P::Hearts, kWhite, kMagenta, kMagenta, kPink},
    {P::Jersey, kRed, kWhite, kWhite, kRed},
    {P::Diagonal, kGreen, kWhite, kGreen, kWhite},
    {P::StripesV, kNavy, kCyan, kGrey, kNavy},
    {P::Bolt, kDark, kCyan, kDark, kCyan},     // 27
    {P::Stars, kPurple, kPink, kNavy, kPink},  // 28
    {P::Camo, kGrey, kDark, kDark, kGrey},
    {P::Band, kOrange, kWhite, kNavy, kOrange},
    {P::Dots, kGreen, kWhite, kBrown, kWhite},
    {P::Zigzag, kRed, kYellow, kNavy, kYellow},
    {P::Checks, kBlue, kCyan, kNavy, kWhite},
    {P::TwoTone, kYellow, kTeal, kTeal, kWhite},
    {P::Suit, kGold, kDark, kGold, kDark},  // 35: the golden suit
    {P::StripesH, kLime, kGreen, kGreen, kWhite},
    {P::Waves, kPurple, kMagenta, kPurple, kWhite},
    {P::Hearts, kRed, kPink, kDark, kRed},
    {P::Jersey, kTeal, kWhite, kWhite, kTeal},
}};

// Patterns repeat every 16 or 32 pixels across. Both divide 128, so the right edge runs on into
// the left; a new pattern needs such a step too.
constexpr int kW = 128, kH = 64;
constexpr float kFront = 32.0f;  // shirt x at the middle of the chest

// Seven-segment digits, so the jersey numbers need no font.
void Digit(Canvas& c, int digit, Vec2 at, float h, Color col) {
  static const int segs[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  // h is measured between the centres of the top and bottom bars, so the drawn digit is one bar
  // thickness taller: h 22 gives about 25.5.
  const float w = h * 0.55f, t = h * 0.16f, hh = h * 0.5f;
  const Vec2 a(at.x, at.y + hh), g(at.x, at.y), d(at.x, at.y - hh);
  // Values outside 0 to 9 draw the nearest digit instead of reading past the table.
  const int m = segs[std::clamp(digit, 0, 9)];
  auto hbar = [&](Vec2 p) { c.Box(p, {w * 0.5f, t * 0.5f}, col, t * 0.3f); };
  auto vbar = [&](Vec2 p) { c.Box(p, {t * 0.5f, hh * 0.5f}, col, t * 0.3f); };
  if (m & 0x01) hbar(a);
  if (m & 0x02) vbar({at.x + w * 0.5f, at.y + hh * 0.5f});
  if (m & 0x04) vbar({at.x + w * 0.5f, at.y - hh * 0.5f});
  if (m & 0x08) hbar(d);
  if (m & 0x10) vbar({at.x - w * 0.5f, at.y - hh * 0.5f});
  if (m & 0x20) vbar({at.x - w * 0.5f, at.y + hh * 0.5f});
  if (m & 0x40) hbar(g);
}

// Two overlapping circles make the lobes and a triangle the point. The triangle's top edge, 1.02 s
// to each side, ends just inside the circles' 1.05 s, so no corners stick out.
void Heart(Canvas& c, Vec2 at, float s, Color col) {
  c.Circle({at.x - s * 0.5f, at.y + s * 0.25f}, s * 0.55f, col);
  c.Circle({at.x + s * 0.5f, at.y + s * 0.25f}, s * 0.55f, col);
  c.Polygon({{at.x - s * 1.02f, at.y + s * 0.05f}, {at.x + s * 1.02f, at.y + s * 0.05f}, {at.x, at.y - s * 1.1f}}, col);
}

void Bolt(Canvas& c, Vec2 at, float s, Color col) {
  c.Polygon({{at.x - 0.2f * s, at.y + s},
             {at.x + 0.45f * s, at.y + s},
             {at.x + 0.1f * s, at.y + 0.15f * s},
             {at.x + 0.5f * s, at.y + 0.15f * s},
             {at.x - 0.3f * s, at.y - s},
             {at.x - 0.05f * s, at.y - 0.1f * s},
             {at.x - 0.45f * s, at.y - 0.1f * s}},
            col);
}

void PaintPattern(Canvas& c, const SkinStyle& s, int skin) {
  // A fixed seed per skin keeps the body atlas and the icon alike, though each paints its own
  // shirt. Adding or removing a draw changes all the random details after it.
  Dice dice(static_cast<uint32_t>(skin) * 7919u + 17u);
  c.Fill(s.a);
  switch (s.pattern) {
    case P::Band:
      c.Box({kW * 0.5f, 30}, {kW, 7}, s.b);
      c.Box({kW * 0.5f, 21}, {kW, 1.5f}, s.b);
      break;
    case P::StripesH:
      // Box takes half sizes, so 4 means a stripe 8 high: the first covers 8 to 16, then 8 rows
      // stay plain.
      for (int y = 4; y < kH; y += 16) c.Box({kW * 0.5f, y + 4.0f}, {kW, 4}, s.b);
      break;
    case P::StripesV:
      for (int x = 0; x < kW; x += 16) c.Box({x + 4.0f, kH * 0.5f}, {4, kH}, s.b);
      break;
    case P::Dots:
      for (int row = 0; row < 4; ++row)
        for (int x = 0; x < kW; x += 16) c.Circle({x + 8.0f * (row % 2) + 4.0f, row * 16 + 8.0f}, 4.5f, s.b);
      break;
    case P::Zigzag:
      for (int y : {20, 44})
        for (int x = 0; x < kW; x += 16) {
          c.Line({x + 0.0f, y - 5.0f}, {x + 8.0f, y + 5.0f}, 5, s.b);
          // Ends where the next tooth starts, and the last one ends at x 128, level with the start
          // at 0.
          c.Line({x + 8.0f, y + 5.0f}, {x + 16.0f, y - 5.0f}, 5, s.b);
        }
      break;
    case P::TwoTone:
      c.Shade([&](float x, float y) {
        const float edge = 30.0f + 3.0f * std::sin(x * 2.0f * eng::kPi / 32.0f);
        // Pixels below the wavy edge take the second colour. The + 0.5 and the clamp fade it out
        // over one pixel, with half strength exactly on the edge.
        return WithAlpha(s.b, std::clamp(edge - y + 0.5f, 0.0f, 1.0f));
      });
      c.Box({kW * 0.5f, 34}, {kW, 1.5f}, kWhite);
      break;
    case P::Stars:
      for (int row = 0; row < 2; ++row)
        for (int x = 0; x < kW; x += 32)
          c.Star({x + 16.0f * (row % 2) + 8.0f, row * 32 + 16.0f}, 10, 4.2f, 5, s.b, dice.Range(-15.0f, 15.0f));
      break;
    case P::Checks:
      c.Shade([&](float x, float y) {
        // Squares of 16 pixels: at x 20, y 5 the sum is 1 + 0, which is odd, so the main colour
        // stays. Eight squares fit across, an even number, so the colours still alternate at the
        // seam.
        const bool on = (static_cast<int>(x) / 16 + static_cast<int>(y) / 16) % 2 == 0;
        return WithAlpha(s.b, on ? 1.0f : 0.0f);
      });
      break;
    case P::Diagonal:
      c.Shade([&](float x, float y) {
        const float m = std::fmod(x + y, 32.0f);
        // Paints half of every 32 pixels: m 8 gives full colour, m 16 half, and m 20 gives -4,
        // clamped to none.
        return WithAlpha(s.b, std::clamp(std::min(m, 16.0f - m) + 0.5f, 0.0f, 1.0f));
      });
      break;
    case P::Hearts:
      for (int row = 0; row < 2; ++row)
        for (int x = 0; x < kW; x += 32) Heart(c, {x + 16.0f * (row % 2) + 8.0f, row * 32 + 17.0f}, 7, s.b);
      break;
    case P::Waves:
      c.Shade([&](float x, float y) {
        const float w = y + 4.0f * std::sin(x * 2.0f * eng::kPi / 32.0f);
        // w can fall to -4, and fmod keeps the sign, so 64 is added first. As a multiple of 16 it
        // doesn't move the bands, which are 6 wide in every 16.
        const float m = std::fmod(w + 64.0f, 16.0f);
        return WithAlpha(s.b, std::clamp(std::min(m, 6.0f - m) + 0.5f, 0.0f, 1.0f));
      });
      break;
    case P::Camo:
    case P::Spots: {
      const bool camo = s.pattern == P::Camo;
      const int blobs = camo ? 22 : 9;
      for (int i = 0; i < blobs; ++i) {
        const Vec2 at(dice.Range(0.0f, float(kW)), dice.Range(6.0f, kH - 6.0f));
        // Every second camo blob is a darker main colour, which gives three tones from two. Spots
        // use the pattern colour alone.
        const Color col = camo && i % 2 ? Shade(s.a, 0.7f) : s.b;
        const float r = camo ? dice.Range(4.0f, 7.0f) : dice.Range(6.0f, 9.0f);
        // Three circles scattered round one centre make an uneven blob, flattened because the
        // vertical scatter is only 0.6 of the horizontal.
        for (int k = 0; k < 3; ++k)
          c.Circle(at + Vec2(dice.Range(-r, r), dice.Range(-r, r) * 0.6f), r * dice.Range(0.6f, 1.0f), col);
      }
      break;
    }
    case P::Jersey: {
      c.Box({kW * 0.5f, kH - 6.0f}, {kW, 4}, s.b);
      c.Box({kW * 0.5f, 6.0f}, {kW, 3}, s.b);
      // The skin's own index is the number on its back and chest: skin 24 shows 2 and 4. The
      // remainder keeps it to two digits.
      const int number = skin % 100;
      // The torso wraps the shirt twice with x 32 at the chest and the back.
      Digit(c, number / 10, {kFront - 10.0f, 30}, 22, s.b);
      Digit(c, number % 10, {kFront + 10.0f, 30}, 22, s.b);
      break;
    }
    case P::Bolt:
      Bolt(c, {kFront, 32}, 22, s.b);
      c.Box({kW * 0.5f, kH - 4.0f}, {kW, 2.5f}, s.b);
      break;
    case P::Suit: {
      const float x = kFront;
      // Order matters: the shirt front goes down first, then the tie and its knot on top. The
      // front narrows to a point at y 14, so the buttons, 8 to the side, land on the jacket.
      c.Polygon({{x - 18, kH + 0.0f}, {x + 18, kH + 0.0f}, {x, 14}}, s.b);
      c.Polygon({{x - 3, 52}, {x + 3, 52}, {x + 4, 26}, {x, 20}, {x - 4, 26}}, kRed);
      c.Polygon({{x - 5, kH + 0.0f}, {x + 5, kH + 0.0f}, {x, 55}}, kRed);
      for (float y : {14.0f, 6.0f}) c.Circle({x + 8, y}, 1.8f, s.b);
    } break;
  }
  // A darker hem at the bottom and collar at the top give every shirt an edge.
  c.Box({kW * 0.5f, 1.5f}, {kW, 1.5f}, Shade(s.a, 0.65f));
  c.Box({kW * 0.5f, kH - 1.0f}, {kW, 1.0f}, Shade(s.a, 0.75f));
}

}  // namespace

// Out-of-range skins fall back to the nearest valid one: -3 becomes 0, and with 40 skins 99
// becomes 39.
int ClampSkin(int skin) { return std::clamp(skin, 0, kSkinCount - 1); }

// The reference points into a table that lasts as long as the program, so callers may keep it.
const SkinStyle& StyleOfSkin(int skin) { return kStyles[static_cast<size_t>(ClampSkin(skin))]; }

Canvas PaintShirt(int skin) {
  Canvas c(kW, kH);
  // Must be set before painting, because some shapes cross the side edges, such as the dot at x 4
  // with radius 4.5.
  c.wrapX = true;
  // The index is clamped here as well, so the seed and the jersey number belong to the same skin
  // as the style.
  PaintPattern(c, StyleOfSkin(skin), ClampSkin(skin));
  return c;
}

}  // namespace art
