/*
 * Computes the maps' floor, course, line and mountain surfaces in code. The painted ones go
 * through Paint, which asks a colour function for each pixel; paving and arena tiles cut u and v
 * into a 4 by 4 grid and let Hash pick a shade or colour per cell. The checker line and the
 * mountains start from the engine's own generators instead.
 */
#include "content/maps/MapTextures.h"

#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/ProceduralTextures.h"

namespace content::maps {

namespace {

using eng::Color;

// Clamps t first, so a weight outside 0 to 1 gives one of the end colours instead of overshooting.
Color Mix(Color a, Color b, float t) {
  t = std::fmin(1.0f, std::fmax(0.0f, t));
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Repeatable per-cell value in [0, 1] (no generator state, same pixels every build).
float Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ seed * 83492791u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFF) / 65535.0f;
}

// Samples at pixel centres, so u and v stay below 1: at 64 wide the last u is 63.5 / 64, and u * 4
// = 3.97 still falls in cell 3.
eng::TexturePtr Paint(int w, int h, const char* name, const std::function<Color(float u, float v, int x, int y)>& f) {
  auto t = std::make_shared<eng::Texture>(w, h);
  t->name = name;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, f((x + 0.5f) / w, (y + 0.5f) / h, x, y));
  return t;
}

constexpr float kTau = 2.0f * eng::kPi;

}  // namespace

eng::TexturePtr PavingTexture() {
  return Paint(64, 64, "Paving", [](float u, float v, int, int) {
    const int cx = static_cast<int>(u * 4), cy = static_cast<int>(v * 4);
    const float fu = u * 4 - cx, fv = v * 4 - cy;
    // Grout is drawn on the low edges only, one pixel of each 16-pixel cell; the next slab or the
    // repeated texture closes the far side.
    if (fu < 0.06f || fv < 0.06f) return Color{0.78f, 0.74f, 0.70f, 1};
    return Mix({0.97f, 0.94f, 0.88f, 1}, {0.90f, 0.86f, 0.80f, 1}, Hash(cx, cy, 5));
  });
}

eng::TexturePtr TrackTexture() {
  return Paint(64, 64, "Track", [](float u, float v, int, int) {
    if (u < 0.035f || u > 0.965f) return Color{1, 1, 1, 1};
    if (u < 0.06f || u > 0.94f) return Color{0.95f, 0.35f, 0.35f, 1};
    // Soft bands across the course show speed.
    const bool band = static_cast<int>(v * 4) % 2 == 0;
    return band ? Color{0.50f, 0.74f, 0.98f, 1} : Color{0.44f, 0.68f, 0.95f, 1};
  });
}

eng::TexturePtr ArenaTileTexture() {
  static const Color palette[] = {{1.0f, 0.50f, 0.50f, 1}, {1.0f, 0.80f, 0.30f, 1}, {0.45f, 0.82f, 0.50f, 1},
                                  {0.42f, 0.68f, 1.0f, 1}, {0.74f, 0.54f, 1.0f, 1}, {1.0f, 0.60f, 0.82f, 1}};
  return Paint(128, 128, "ArenaTiles", [](float u, float v, int, int) {
    const int cx = static_cast<int>(u * 4), cy = static_cast<int>(v * 4);
    const float fu = u * 4 - cx, fv = v * 4 - cy;
    // Grout on all four edges, two pixels each in a 32-pixel cell, makes four-pixel lines between
    // tiles.
    if (fu < 0.05f || fv < 0.05f || fu > 0.95f || fv > 0.95f) return Color{0.98f, 0.98f, 0.98f, 1};
    // Hash can return exactly 1, which gives index 6; the remainder wraps it to 0 and keeps it
    // inside the palette.
    const int k = static_cast<int>(Hash(cx, cy, 9) * 6) % 6;
    // A light corner highlight gives each tile a glazed look.
    return Mix(palette[k], {1, 1, 1, 1}, (fu + fv < 0.35f) ? 0.25f : 0.0f);
  });
}

eng::TexturePtr CheckerLineTexture() {
  auto t = eng::MakeCheckerTexture(64, 2, {0.1f, 0.1f, 0.12f, 1}, {1, 1, 1, 1});
  // Without smoothing the squares keep hard edges when seen close up.
  t->linearFilter = false;
  t->name = "CheckerLine";
  return t;
}

eng::TexturePtr MountainTexture(int variant) {
  const Color a = variant % 2 ? Color{0.55f, 0.62f, 0.78f, 1} : Color{0.50f, 0.66f, 0.62f, 1};
  auto t = eng::MakeNoiseTexture(64, 4, a, Mix(a, {1, 1, 1, 1}, 0.3f), 20 + variant);
  t->name = "Mountain";
  return t;
}

}  // namespace content::maps
