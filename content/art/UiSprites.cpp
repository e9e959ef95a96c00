// Sprites of the HUD and the panels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/Canvas.h"
#include "content/art/Textures.h"

namespace art {

using namespace pal;

namespace {

// Joins the kind, the size and each value to three decimals into a cache key: ("glow", 200, 100,
// {12, 8}) gives "glow/200x100/12.000/8.000". Whatever changes the painted pixels has to be in the
// key, or two different sprites would share one entry. Values that round to the same three
// decimals count as equal.
std::string Key(const char* kind, int w, int h, std::initializer_list<float> values) {
  std::string k = std::string(kind) + "/" + std::to_string(w) + "x" + std::to_string(h);
  char buf[32];
  for (float v : values) {
    std::snprintf(buf, sizeof buf, "/%.3f", v);
    k += buf;
  }
  return k;
}

// Callers clamp before they build the key, so an out-of-range size shares the entry of the size it
// is painted at: 0 becomes 4 and 5000 becomes 2048.
int Side(int v) { return std::clamp(v, 4, 2048); }

// Pictures of panels and buttons are painted when first drawn: a panel that
// stays hidden (a result panel during play) never holds its pixels.
TextureShape Shape(int width, int height, const char* name) {
  // Size and name have to match what the paint function produces later, since they describe the
  // picture before it exists. Fields not set here keep the struct's defaults.
  TextureShape shape;
  shape.width = width;
  shape.height = height;
  shape.name = name;
  return shape;
}

}  // namespace

eng::TexturePtr PanelSprite(int width, int height, float radius, Color fill, Color border, float borderWidth) {
  width = Side(width);
  height = Side(height);
  const std::string key =
      Key("panel", width, height,
          {radius, fill.r, fill.g, fill.b, fill.a, border.r, border.g, border.b, border.a, borderWidth});
  // The lambda copies its inputs, because painting can happen after this call has returned.
  return BandedTexture(key, Shape(width, height, "Panel"), [=](Canvas& c) {
    const Vec2 centre(width * 0.5f, height * 0.5f), half = centre - Vec2(1.0f);
    // The border colour fills the whole shape first, and the fill then covers all but a rim of
    // borderWidth.
    c.Box(centre, half, border, radius);
    // The inner radius shrinks with the inset so the rim keeps its width round the corners: radius
    // 20 with a border of 6 gives 14. The max calls turn a negative border into no inset and a
    // border wider than the radius into square inner corners.
    c.Box(centre, half - Vec2(std::max(0.0f, borderWidth)), fill, std::max(0.0f, radius - borderWidth));
  });
}

eng::TexturePtr GlowFrame(int width, int height, float margin, float radius) {
  width = Side(width);
  height = Side(height);
  return CachedTexture(Key("glow", width, height, {margin, radius}), [=] {
    Canvas c(width, height);
    const Vec2 centre(width * 0.5f, height * 0.5f);
    const Vec2 inner = centre - Vec2(margin);
    // A corner radius cannot exceed the inner rect's shorter half side. At 200 x 100 with margin
    // 12 the half sides are 88 and 38, so a radius of 50 becomes 38. A margin that leaves no inner
    // rect gives 0.
    const float r = std::max(0.0f, std::min(radius, std::min(inner.x, inner.y)));
    c.Shade([=](float x, float y) {
      // Distance outside the inner rounded rect: the glow is brightest at its
      // edge and fades out by the sprite's edge; inside stays clear.
      const Vec2 q = glm::abs(Vec2(x, y) - centre) - (inner - Vec2(r));
      // Signed distance to the rounded rect: the length term measures outside it, the min term
      // goes negative inside. In the example above, a point 94 right of the centre has q.x = 94 -
      // 50 = 44, so d = 44 - 38 = 6.
      const float d = glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
      if (d < 0.5f || d > margin) return Color::Clear();
      // The fade is quadratic, so the glow stays strong near the rect and drops faster further
      // out. With margin 12, d = 6 gives t = 0.48 and an alpha of about 0.77. The lower limit of 1
      // keeps a tiny margin from dividing by zero.
      const float t = (d - 0.5f) / std::max(1.0f, margin - 0.5f);
      return WithAlpha(kWhite, std::clamp(1.0f - t * t, 0.0f, 1.0f));
    });
    return c.ToTexture("Glow", false);
  });
}

eng::TexturePtr ButtonSprite(int width, int height, Color face) {
  width = Side(width);
  height = Side(height);
  return BandedTexture(Key("button", width, height, {face.r, face.g, face.b, face.a}), Shape(width, height, "Button"),
                       [=](Canvas& c) {
                         // Taking the shorter side keeps the corners in proportion on wide and
                         // tall buttons alike.
                         const float r = std::min(width, height) * 0.32f;
                         const Vec2 centre(width * 0.5f, height * 0.5f), half = centre - Vec2(1.0f);
                         c.Box(centre, half, Shade(face, 0.62f), r);
                         const float lip = std::max(3.0f, height * 0.08f);
                         // Raising the face by half the lip and shortening it by the same amount
                         // leaves the top rim at 3 pixels and widens only the bottom one. At
                         // height 100 the lip is 8, the dark shape spans y 1 to 99 and the face 12
                         // to 96.
                         c.Box(centre + Vec2(0, lip * 0.5f), half - Vec2(3, 3 + lip * 0.5f), face, r - 3);
                         c.Box(centre + Vec2(0, half.y * 0.45f), {half.x - r * 0.6f, half.y * 0.28f},
                               WithAlpha(kWhite, 0.28f), half.y * 0.28f);
                       });
}

eng::TexturePtr JoystickBase() {
  return CachedTexture("joystickBase", [] {
    Canvas c(256, 256);
    c.Circle({128, 128}, 124, WithAlpha(kWhite, 0.22f));
    c.Ring({128, 128}, 118, 8, WithAlpha(kWhite, 0.85f));
    for (int i = 0; i < 4; ++i) {
      const float a = i * eng::kPi * 0.5f;
      // side is dir turned by a quarter, so the same three points make a tick for each direction.
      // For i = 0 the tip is at (232, 128) and the base corners at (216, 140) and (216, 116).
      const Vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
      const Vec2 tip = Vec2(128) + dir * 104.0f, base = Vec2(128) + dir * 88.0f;
      c.Polygon({tip, base + side * 12.0f, base - side * 12.0f}, WithAlpha(kWhite, 0.9f));
    }
    return c.ToTexture("JoystickBase", false);
  });
}

eng::TexturePtr JoystickKnob() {
  return CachedTexture("joystickKnob", [] {
    Canvas c(128, 128);
    // Drawn first and set 4 pixels lower than the white disc, so it shows as a shadow along the
    // bottom edge.
    c.Circle({64, 62}, 60, WithAlpha({0.1f, 0.1f, 0.2f, 1}, 0.35f));
    c.Circle({64, 66}, 58, kWhite);
    c.Circle({64, 66}, 46, {0.9f, 0.93f, 1.0f, 1});
    c.Ellipse({50, 86}, {18, 9}, WithAlpha(kWhite, 0.9f));
    return c.ToTexture("JoystickKnob", false);
  });
}

eng::TexturePtr BarFrame(int width, int height) {
  width = Side(width);
  height = Side(height);
  return LazyTexture(Key("barFrame", width, height, {}), Shape(width, height, "BarFrame"), [=] {
    Canvas c(width, height);
    const Vec2 centre(width * 0.5f, height * 0.5f);
    c.Box(centre, centre - Vec2(1), kOutline, height * 0.5f);
    // Three pixels further in than the outline, with a radius 3 smaller, so the dark rim is
    // equally thick along the sides and round the ends.
    c.Box(centre, centre - Vec2(4), {0.24f, 0.26f, 0.36f, 1}, height * 0.5f - 3);
    return c.ToTexture("BarFrame", false);
  });
}

eng::TexturePtr BarFill(int width, int height, Color fill) {
  width = Side(width);
  height = Side(height);
  return LazyTexture(Key("barFill", width, height, {fill.r, fill.g, fill.b, fill.a}), Shape(width, height, "BarFill"),
                     [=] {
                       Canvas c(width, height);
                       const Vec2 centre(width * 0.5f, height * 0.5f);
                       // A radius of half the height makes round ends, with the same one-pixel
                       // inset as the outline in BarFrame.
                       c.Box(centre, centre - Vec2(1), fill, height * 0.5f);
                       c.Box(centre + Vec2(0, height * 0.18f), {width * 0.5f - height * 0.4f, height * 0.12f},
                             WithAlpha(kWhite, 0.4f), height * 0.12f);
                       return c.ToTexture("BarFill", false);
                     });
}

eng::TexturePtr LockIcon() {
  return CachedIcon("lock", [](Canvas& c) {
    // The shackle goes first so that the body, which reaches up to y 80, hides its lower half.
    c.Ring({64, 76}, 24, 12, kGrey);
    c.Box({64, 48}, {38, 32}, kGold, 8);
    c.Circle({64, 54}, 8, kDark);
    c.Box({64, 40}, {3.5f, 10}, kDark, 2);
  });
}

eng::TexturePtr CheckIcon() {
  return CachedIcon("check", [](Canvas& c) {
    c.Circle({64, 64}, 54, kGreen);
    // Both strokes meet at (56, 46); move that point in both lines or the tick breaks apart.
    c.Line({38, 66}, {56, 46}, 14, kWhite);
    c.Line({56, 46}, {92, 84}, 14, kWhite);
  });
}

eng::TexturePtr VideoIcon() {
  return CachedIcon("video", [](Canvas& c) {
    c.Box({56, 64}, {42, 32}, kMagenta, 10);
    // The lens tip at x 94 lies inside the body, which ends at x 98, so the two shapes join
    // without a gap.
    c.Polygon({{94, 64}, {120, 86}, {120, 42}}, kMagenta);
    c.Polygon({{46, 82}, {46, 46}, {74, 64}}, kWhite);
  });
}

eng::TexturePtr CloseIcon() {
  return CachedIcon("close", [](Canvas& c) {
    c.Circle({64, 64}, 54, kRed);
    c.Line({42, 42}, {86, 86}, 14, kWhite);
    c.Line({42, 86}, {86, 42}, 14, kWhite);
  });
}

eng::TexturePtr StarIcon() {
  return CachedIcon("star", [](Canvas& c) {
    c.Star({64, 60}, 58, 24, 5, kYellow);
    c.Star({60, 66}, 30, 12, 5, Shade(kYellow, 1.4f));
  });
}

eng::TexturePtr Disc(Color col) {
  // The colour is part of the key, so each colour gets its own disc.
  return LazyTexture(Key("disc", 128, 128, {col.r, col.g, col.b, col.a}), Shape(128, 128, "Disc"), [col] {
    Canvas c(128, 128);
    c.Circle({64, 64}, 63, col);
    return c.ToTexture("Disc", false);
  });
}

}  // namespace art
