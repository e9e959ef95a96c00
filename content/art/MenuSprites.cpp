// Pictures of the home screen's panels: the lucky wheel, the victory strip
// and small markers.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/ArtCache.h"
#include "content/art/Canvas.h"
#include "content/art/Textures.h"

namespace art {

using namespace pal;

namespace {

// Points along a circle, angles in degrees clockwise from the top.
Vec2 Clock(Vec2 centre, float radius, float degrees) {
  // Sine goes to x and cosine to y because 0 degrees is the top and y runs upwards: 90 degrees
  // gives the point straight to the right of the centre.
  const float a = degrees * eng::kDeg2Rad;
  return centre + Vec2(std::sin(a), std::cos(a)) * radius;
}

}  // namespace

eng::TexturePtr AskIcon() {
  return CachedTexture("ask", [] {
    Canvas c(128, 128);
    c.Circle({64, 64}, 56, kBlue);
    Vec2 last;
    // The hook of the "?" as a thick arc, then its stem and dot.
    for (int i = 0; i <= 12; ++i) {
      // The last point, at 135 degrees, is about (78, 64); the stem runs on from there down to
      // (64, 50).
      const Vec2 p = Clock({64, 78}, 20, -90.0f + 225.0f * i / 12);
      if (i > 0) c.Line(last, p, 13, kWhite);
      last = p;
    }
    c.Line(last, {64, 50}, 13, kWhite);
    c.Circle({64, 30}, 8, kWhite);
    return c.Outlined(3.0f, kOutline).ToTexture("Ask", false);
  });
}

eng::TexturePtr PointerIcon() {
  return CachedTexture("pointer", [] {
    Canvas c(128, 128);
    // With y upwards, the corner at y 8 is the tip, so the marker points down.
    c.Polygon({{64, 8}, {24, 88}, {64, 120}, {104, 88}}, kRed);
    c.Circle({64, 86}, 14, kWhite);
    return c.Outlined(3.0f, kOutline).ToTexture("Pointer", false);
  });
}

eng::TexturePtr SettingsIcon() {
  return CachedTexture("settings", [] {
    Canvas c(128, 128);
    // Teeth reach from 31 to 53 out from the centre. The disc of radius 40 covers their inner ends
    // and leaves 13 pixels showing.
    for (int i = 0; i < 8; ++i) c.Box(Clock({64, 64}, 42, i * 45.0f), {11, 11}, kGrey, 3, -i * 45.0f);
    c.Circle({64, 64}, 40, kGrey);
    // Has to follow the disc, which would otherwise fill the hole again.
    c.Erase({64, 64}, {16, 16});
    return c.Outlined(3.0f, kOutline).ToTexture("Settings", false);
  });
}

eng::TexturePtr WheelFace() {
  return LazyTexture("wheel", {512, 512, "WheelFace", false}, [] {
    const int n = 512;
    const Vec2 centre(n * 0.5f);
    // r is 252. The circles and wedges below step inwards from it, leaving a white ring from 238
    // to 252 and a dark one from 234 to 238.
    const float r = n * 0.5f - 4;
    const Color sectors[8] = {kYellow, kPurple, kOrange, kPurple, kLime, kPurple, kCyan, kRed};
    Canvas c(n, n);
    c.Circle(centre, r, kWhite);
    c.Circle(centre, r - 14, kOutline);
    for (int k = 0; k < 8; ++k) {
      std::vector<Vec2> wedge = {centre};
      // Sector k runs clockwise from 45k to 45k + 45 degrees, so the top of the wheel is the
      // border between sectors 7 and 0, not the middle of one. Reordering `sectors` moves the
      // colours round the wheel.
      for (int i = 0; i <= 12; ++i) wedge.push_back(Clock(centre, r - 18, 45.0f * k + 45.0f * i / 12));
      c.Polygon(wedge, sectors[k]);
      c.Polygon(wedge, WithAlpha(kWhite, k % 2 ? 0.0f : 0.12f));
    }
    for (int k = 0; k < 8; ++k) c.Line(centre, Clock(centre, r - 16, 45.0f * k), 6, kWhite);
    // Starting at 7.5 degrees puts three beads on each sector, at 7.5, 22.5 and 37.5, and none on
    // a spoke.
    for (int i = 0; i < 24; ++i) c.Circle(Clock(centre, r - 7, 7.5f + 15.0f * i), 5, i % 2 ? kYellow : kWhite);
    c.Circle(centre, 40, kWhite);
    c.Circle(centre, 30, kRed);
    c.Circle(centre + Vec2(-8, 8), 8, WithAlpha(kWhite, 0.6f));
    return c.ToTexture("WheelFace", false);
  });
}

eng::TexturePtr MultiplierBar(int width, int height) {
  width = std::clamp(width, 16, 2048);
  height = std::clamp(height, 8, 512);
  return CachedTexture("multiplier/" + std::to_string(width) + "x" + std::to_string(height), [=] {
    // Zone edges on the arrow's x axis, from the victory panel's table.
    const float edges[6] = {-411, -248, -82, 82, 248, 411};
    const Color zones[5] = {kGreen, kBlue, kPurple, kRed, kGreen};
    Canvas c(width, height);
    const float round = height * 0.5f;
    c.Box({width * 0.5f, height * 0.5f}, {width * 0.5f - 1, height * 0.5f - 1}, kOutline, round);
    // Zones go on a canvas of their own so that they can be trimmed to the rounded shape without
    // touching the outline already on `c`.
    Canvas fill(width, height);
    for (int z = 0; z < 5; ++z) {
      // Maps -411..411 onto 0..width: at width 822 the middle zone covers 329 to 493.
      const float x0 = (edges[z] + 411) / 822 * width, x1 = (edges[z + 1] + 411) / 822 * width;
      fill.Box({(x0 + x1) * 0.5f, height * 0.5f}, {(x1 - x0) * 0.5f, height}, zones[z]);
      fill.Box({(x0 + x1) * 0.5f, height * 0.7f}, {(x1 - x0) * 0.5f, height * 0.12f}, WithAlpha(kWhite, 0.3f));
    }
    // Keep the zones inside the rounded outline.
    c.Shade([&](float x, float y) {
      // Distance to a rounded box inset by 4, against 1 for the outline, so a dark rim of 3 pixels
      // remains. At height 80 the corner radius is 36, and a point 4 above the bottom edge,
      // halfway along, gets d 0 and half its alpha.
      const Vec2 q = glm::abs(Vec2(x, y) - Vec2(width * 0.5f, height * 0.5f)) -
                     Vec2(width * 0.5f - 4, height * 0.5f - 4) + Vec2(round - 4);
      const float d = glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - (round - 4);
      Color col = fill.Get(static_cast<int>(x), static_cast<int>(y));
      col.a *= std::clamp(0.5f - d, 0.0f, 1.0f);
      return col;
    });
    return c.ToTexture("MultiplierBar", false);
  });
}

}  // namespace art
