/*
 * Paints the home screen's pictures on a Canvas with code, back to front, with y running upwards.
 * Small painters such as Eggs and Flag draw onto a 256 x 256 canvas they are given. ModeArt picks
 * one by index, then adds the dark outline and makes the texture, so the painters leave both
 * alone. HomeBackdrop and CardFace do their own painting, much of it with per-pixel functions
 * whose alpha decides how much of the layer beneath stays visible. Each picture is filed under a
 * text key, which has to hold whatever the picture varies by.
 */
#include "content/art/HomeArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/Canvas.h"

namespace art {

using namespace pal;

namespace {

// Eases from 0 at e0 to 1 at e1 and stays flat outside. The edges may run downwards: Smooth(ridge
// + 1.5f, ridge - 1.5f, y) gives 1 below the ridge and 0 above it. Equal edges would divide by
// zero.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

void Eggs(Canvas& c) {
  c.Ellipse({128, 70}, {100, 42}, Shade(kBrown, 0.8f));
  const Color shells[3] = {kPink, kCyan, kYellow};
  const Vec2 at[3] = {{78, 118}, {178, 118}, {128, 136}};
  for (int i = 0; i < 3; ++i) {
    c.Ellipse(at[i], {36, 48}, shells[i]);
    c.Ellipse(at[i] + Vec2(-10, 16), {9, 14}, WithAlpha(kWhite, 0.7f));
    c.Circle(at[i] + Vec2(12, -12), 5, Shade(shells[i], 0.75f));
  }
  // The nest's rim in front of the eggs' lower halves.
  c.Ellipse({128, 74}, {108, 26}, kBrown);
  for (int i = 0; i < 9; ++i) c.Line({32.0f + i * 22.0f, 66}, {50.0f + i * 22.0f, 86}, 5, Shade(kBrown, 1.3f));
}

// The angle leans the blade clockwise from upright: 40 gives a dir of about (0.64, 0.77), up to
// the right. Every part is placed along dir from the canvas centre, so two swords cross there and
// the later one lies on top.
void Sword(Canvas& c, float degrees) {
  const float a = degrees * eng::kDeg2Rad;
  const Vec2 dir(std::sin(a), std::cos(a)), side(dir.y, -dir.x), centre(128, 128);
  c.Line(centre - dir * 40.0f, centre + dir * 96.0f, 24, kGrey);
  c.Line(centre - dir * 36.0f, centre + dir * 88.0f, 8, kWhite);
  c.Line(centre - dir * 44.0f - side * 36.0f, centre - dir * 44.0f + side * 36.0f, 16, kGold);
  c.Line(centre - dir * 50.0f, centre - dir * 86.0f, 16, kBrown);
  c.Circle(centre - dir * 92.0f, 12, kGold);
}

void Swords(Canvas& c) {
  c.Star({128, 128}, 120, 70, 10, WithAlpha(kYellow, 0.55f));
  Sword(c, -40);
  Sword(c, 40);
}

void Battery(Canvas& c) {
  c.Box({128, 124}, {62, 96}, kDark, 22);
  c.Box({128, 228}, {26, 12}, kGrey, 5);
  c.Box({128, 124}, {50, 84}, kLime, 16);
  // Both charge boxes start at y 40; this one ends at 124, the middle of the lime one, so it
  // darkens the lower half.
  c.Box({128, 82}, {50, 42}, kGreen, 12);
  c.Polygon({{142, 200}, {98, 118}, {126, 118}, {112, 48}, {160, 134}, {132, 134}}, kYellow);
  c.Box({100, 160}, {8, 34}, WithAlpha(kWhite, 0.45f), 6);
}

void Gear(Canvas& c) {
  c.Star({128, 128}, 112, 86, 10, kOrange);
  c.Circle({128, 128}, 88, kOrange);
  c.Circle({128, 128}, 62, Shade(kOrange, 0.7f));
  c.Circle({128, 128}, 54, kBeige);
  // A question mark: every station is a little puzzle.
  Vec2 last;
  // Thirteen points 18.75 degrees apart, from the left end (-90) over the top to the lower right
  // (135). The first point only sets `last`, which holds no position before that.
  for (int i = 0; i <= 12; ++i) {
    const float a = (-90.0f + 225.0f * i / 12) * eng::kDeg2Rad;
    const Vec2 p = Vec2(128, 146) + Vec2(std::sin(a), std::cos(a)) * 22.0f;
    if (i > 0) c.Line(last, p, 13, kNavy);
    last = p;
  }
  c.Line(last, {128, 112}, 13, kNavy);
  c.Circle({128, 92}, 8, kNavy);
}

void Flag(Canvas& c) {
  for (int i = 0; i < 3; ++i)
    c.Line({20.0f, 90.0f + i * 36.0f}, {70.0f - i * 12.0f, 90.0f + i * 36.0f}, 8, WithAlpha(kWhite, 0.8f));
  c.Line({84, 24}, {84, 236}, 14, kBrown);
  c.Circle({84, 238}, 12, kGold);
  // A waving chequered cloth: 5 x 4 squares along a sine.
  const float x0 = 90, y0 = 128, w = 140, h = 100;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 4; ++j) {
      // Taken from the column alone, so the four squares of a column shift together: column 0 has
      // u 0.1 and rises by about 6.3.
      const float u = (i + 0.5f) / 5.0f;
      const float wave = std::sin(u * 5.5f) * 12.0f;
      const Color col = (i + j) % 2 ? kDark : kWhite;
      // The extra 0.8 on each half size makes neighbouring columns overlap by 1.6, which hides
      // seams.
      c.Box({x0 + (i + 0.5f) * w / 5, y0 + (j + 0.5f) * h / 4 + wave}, {w / 10 + 0.8f, h / 8 + 0.8f}, col);
    }
}

void Unknown(Canvas& c) {
  c.Circle({128, 128}, 100, kGrey);
  Vec2 last;
  for (int i = 0; i <= 12; ++i) {
    const float a = (-90.0f + 225.0f * i / 12) * eng::kDeg2Rad;
    const Vec2 p = Vec2(128, 150) + Vec2(std::sin(a), std::cos(a)) * 36.0f;
    if (i > 0) c.Line(last, p, 22, kWhite);
    last = p;
  }
  c.Line(last, {128, 96}, 22, kWhite);
  c.Circle({128, 62}, 13, kWhite);
}

}  // namespace

eng::TexturePtr HomeBackdrop() {
  return CachedTexture("home/backdrop", [] {
    const int w = 480, h = 270;
    Canvas c(w, h);
    const Color top{0.16f, 0.42f, 0.86f, 1}, horizon{0.55f, 0.84f, 1.0f, 1};
    c.Shade([&](float, float y) { return Mix(horizon, top, Smooth(60.0f, 270.0f, y)); });
    // Light fanning out from behind the title.
    c.Shade([&](float x, float y) {
      // The rays meet 30 pixels above the canvas, so their common point stays out of sight. The
      // factor 22 below puts a ray every 16.4 degrees or so.
      const float a = std::atan2(y - 300.0f, x - 240.0f);
      const float ray = 0.5f + 0.5f * std::cos(a * 22.0f);
      return WithAlpha(kWhite, 0.07f * ray * Smooth(0.0f, 200.0f, y));
    });
    Dice dice(7);
    for (int i = 0; i < 7; ++i) {
      const Vec2 p(dice.Range(0.0f, 480.0f), dice.Range(150.0f, 250.0f));
      const float r = dice.Range(10.0f, 18.0f);
      for (int k = 0; k < 4; ++k) c.Circle(p + Vec2(k * r * 0.8f, (k % 2) * r * 0.4f), r, WithAlpha(kWhite, 0.55f));
    }
    // Two rows of hills, the nearer one darker.
    c.Shade([&](float x, float y) {
      // Two sines of unlike wavelength, about 299 and 119 pixels, keep the ridge from looking
      // regular; it stays between y 49 and 99.
      const float ridge = 74.0f + 16.0f * std::sin(x * 0.021f + 1.0f) + 9.0f * std::sin(x * 0.053f);
      return WithAlpha(Color{0.42f, 0.78f, 0.42f, 1}, Smooth(ridge + 1.5f, ridge - 1.5f, y));
    });
    c.Shade([&](float x, float y) {
      const float ridge = 42.0f + 12.0f * std::sin(x * 0.017f + 3.0f) + 6.0f * std::sin(x * 0.061f + 0.5f);
      return WithAlpha(Color{0.26f, 0.62f, 0.32f, 1}, Smooth(ridge + 1.5f, ridge - 1.5f, y));
    });
    return c.ToTexture("HomeBackdrop", false);
  });
}

eng::TexturePtr ModeArt(int mode) {
  const std::string key = "home/mode" + std::to_string(mode);
  // Painted on the first draw (the home screen's build then paints it in a step of its own).
  return LazyTexture(key, {256, 256, key, false}, [mode, key] {
    Canvas c(256, 256);
    switch (mode) {
      case 0:
        Eggs(c);
        break;
      case 1:
        Swords(c);
        break;
      case 2:
        Battery(c);
        break;
      case 3:
        Gear(c);
        break;
      case 4:
        Flag(c);
        break;
      default:
        Unknown(c);
        break;
    }
    return c.Outlined(5.0f, kOutline).ToTexture(key, false);
  });
}

eng::TexturePtr CardFace(int width, int height, Color face) {
  // Clamped before the key is built, so widths 5 and 10 both become 16 and share one card.
  width = std::clamp(width, 16, 1024);
  height = std::clamp(height, 16, 1024);
  char key[96];
  std::snprintf(key, sizeof key, "home/card/%dx%d/%.3f/%.3f/%.3f", width, height, face.r, face.g, face.b);
  // Captures by value, the `key` array included, because the painter can run after this function
  // has returned.
  return LazyTexture(key, {width, height, key, false}, [=] {
    Canvas c(width, height);
    const Vec2 centre(width * 0.5f, height * 0.5f);
    const float r = 34.0f;
    c.Box(centre, centre - Vec2(1.0f), kWhite, r);
    c.Box(centre - Vec2(0, 3), centre - Vec2(7.0f, 10.0f), Shade(face, 0.6f), r - 6);
    const float top = static_cast<float>(height);
    c.Shade([&](float x, float y) {
      // Signed distance to a rounded box with corner radius 28, negative inside. On a 300 x 400
      // card the box spans x 7..293 and y 7..387, leaving the white border wider at the top.
      // `inside` turns the distance into a soft edge one pixel wide.
      const Vec2 d = glm::abs(Vec2(x, y + 3.0f) - centre) - (centre - Vec2(7.0f + r - 6, 10.0f + r - 6));
      const float dist = glm::length(glm::max(d, Vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - (r - 6);
      const float inside = std::clamp(0.5f - dist, 0.0f, 1.0f);
      return WithAlpha(Mix(Shade(face, 0.72f), Shade(face, 1.15f), y / top), inside);
    });
    // The window the illustration stands in.
    c.Box({centre.x, top * 0.55f}, {centre.x - 24.0f, top * 0.21f}, WithAlpha(kWhite, 0.22f), 26);
    c.Box({centre.x, top * 0.55f}, {centre.x - 30.0f, top * 0.21f - 6.0f}, WithAlpha(Shade(face, 1.3f), 0.5f), 22);
    // A gloss along the top.
    c.Box({centre.x, top - 40.0f}, {centre.x - 22.0f, 14.0f}, WithAlpha(kWhite, 0.16f), 12);
    return c.ToTexture(key, false);
  });
}

}  // namespace art
