/*
 * Fills textures pixel by pixel from simple formulas, so equal arguments give equal pixels. Each
 * maker gets its texture from Make, clamps its parameters to a usable range and loops over the
 * real width and height, because Make may have raised a size below 1. Noise gets its values from
 * Lattice, and Mix blends colours for noise and gradients.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

TexturePtr Make(int w, int h, const char* name) {
  auto t = std::make_shared<Texture>(std::max(1, w), std::max(1, h));
  t->name = name;
  return t;
}

// Integer hash of a lattice point: repeatable, no generator state.
float Lattice(int x, int y, uint32_t seed) {
  // Casting to unsigned first makes the multiplications wrap in a defined way; signed overflow
  // would be undefined.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // A float holds 24-bit integers exactly, so the result covers 0 to 1 with both ends included.
  return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

TexturePtr MakeCheckerTexture(int size, int cells, Color a, Color b) {
  auto t = Make(size, size, "Checker");
  cells = std::max(1, cells);
  for (int y = 0; y < t->Height(); ++y)
    for (int x = 0; x < t->Width(); ++x) {
      // Multiplying before the integer division keeps cells even: at size 64 with 8 cells, pixels
      // 0 to 7 give 0 and pixel 8 gives 1.
      const int cx = x * cells / t->Width(), cy = y * cells / t->Height();
      t->SetPixel(x, y, (cx + cy) % 2 == 0 ? a : b);
    }
  return t;
}

TexturePtr MakeStripesTexture(int size, int stripes, Color a, Color b, bool vertical) {
  auto t = Make(size, size, "Stripes");
  stripes = std::max(1, stripes);
  for (int y = 0; y < t->Height(); ++y)
    for (int x = 0; x < t->Width(); ++x) {
      // Each stripe counts as a pair of a and b: 64 pixels with 4 stripes make 8 bands of 8
      // pixels.
      const int k = (vertical ? x : y) * stripes * 2 / t->Width();
      t->SetPixel(x, y, k % 2 == 0 ? a : b);
    }
  return t;
}

TexturePtr MakeNoiseTexture(int size, int cells, Color a, Color b, uint32_t seed) {
  auto t = Make(size, size, "Noise");
  cells = std::max(1, cells);
  for (int y = 0; y < t->Height(); ++y)
    for (int x = 0; x < t->Width(); ++x) {
      const float fx = static_cast<float>(x) * cells / t->Width(), fy = static_cast<float>(y) * cells / t->Height();
      const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
      float tx = fx - ix, ty = fy - iy;
      // Smoothstep flattens the blend at both ends, hiding creases along cell borders: 0.25
      // becomes about 0.156.
      tx = tx * tx * (3 - 2 * tx);
      ty = ty * ty * (3 - 2 * ty);
      // Wrapping the lattice makes the noise tile.
      auto at = [&](int px, int py) { return Lattice(px % cells, py % cells, seed); };
      // Blends along x on the cell's two y edges, then between those results along y.
      const float v0 = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
      const float v1 = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
      t->SetPixel(x, y, Mix(a, b, v0 + (v1 - v0) * ty));
    }
  return t;
}

TexturePtr MakeGradientTexture(int width, int height, Color bottom, Color top) {
  auto t = Make(width, height, "Gradient");
  t->repeat = false;
  for (int y = 0; y < t->Height(); ++y) {
    // Dividing by height - 1 lets the last row reach top exactly: 5 rows give 0, 0.25, 0.5, 0.75
    // and 1. A single row would divide by zero and takes bottom.
    const float k = t->Height() > 1 ? static_cast<float>(y) / (t->Height() - 1) : 0.0f;
    for (int x = 0; x < t->Width(); ++x) t->SetPixel(x, y, Mix(bottom, top, k));
  }
  return t;
}

TexturePtr MakeDiscTexture(int size, Color c, float softness) {
  auto t = Make(size, size, "Disc");
  t->repeat = false;
  softness = std::clamp(softness, 0.0f, 1.0f);
  const float r = t->Width() * 0.5f;
  for (int y = 0; y < t->Height(); ++y)
    for (int x = 0; x < t->Width(); ++x) {
      // Adding 0.5 measures from pixel centres, which keeps the disc symmetric.
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;  // 0 centre, 1 rim
      float alpha = d >= 1.0f ? 0.0f : 1.0f;
      if (softness > 0.0f && d < 1.0f) {
        // With softness 0.5 the fade starts at d = 0.5, and d = 0.75 gives k = 0.5 and alpha 0.5.
        // Zero softness skips this division.
        const float k = std::clamp((1.0f - d) / softness, 0.0f, 1.0f);
        alpha = k * k * (3 - 2 * k);
      }
      // Transparent pixels keep the disc's colour, so filtering at the rim blends in no foreign
      // tint.
      t->SetPixel(x, y, {c.r, c.g, c.b, c.a * alpha});
    }
  return t;
}

TexturePtr MakeHolesTexture(int size, int cells, float holeRadius, Color c) {
  auto t = Make(size, size, "Holes");
  cells = std::max(1, cells);
  // At 0.5 a hole just touches its cell's borders; a larger one would be cut off there.
  holeRadius = std::clamp(holeRadius, 0.0f, 0.5f);
  const float cell = static_cast<float>(t->Width()) / cells;
  for (int y = 0; y < t->Height(); ++y)
    for (int x = 0; x < t->Width(); ++x) {
      // Position within the cell, measured from its middle in cell units: with 8-pixel cells, x =
      // 3 gives 3.5 / 8 - 0.5 = -0.0625.
      const float fx = std::fmod(x + 0.5f, cell) / cell - 0.5f, fy = std::fmod(y + 0.5f, cell) / cell - 0.5f;
      const bool hole = std::hypot(fx, fy) < holeRadius;
      t->SetPixel(x, y, hole ? Color{c.r, c.g, c.b, 0.0f} : c);
    }
  return t;
}

}  // namespace eng
