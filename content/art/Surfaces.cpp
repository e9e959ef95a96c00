// Tiling surfaces of the maps and the soft or cut-out pictures of the props.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/Canvas.h"
#include "content/art/Textures.h"

namespace art {

using namespace pal;

namespace {

// Side in pixels of the square surfaces here; the arrow uses its own 64. The layouts below are
// written for 128 (four planks of 32, eight brick rows of 16, a 4 x 4 grid of leaf clusters), so
// changing this number alone would leave gaps or push shapes over the edge. Pixel formulas go
// through Shade, and separate shapes are then painted on top in call order.
constexpr int kN = 128;

// Noise over the texture with `cells` lattice cells per side.
float N(float x, float y, int cells, uint32_t seed, int octaves = 4) {
  // Scales 128 pixels to exactly `cells` lattice cells, so the noise completes its period at the
  // texture edge. With 4 cells, x = 64 samples at 2.0.
  return TileNoise(x / kN * cells, y / kN * cells, cells, seed, octaves);
}

// Colour ramp through three stops at 0, 0.5 and 1.
Color Ramp(Color a, Color b, Color c, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Each half is stretched back to 0..1: t = 0.25 is midway from a to b, t = 0.75 midway from b to
  // c, and both halves meet in b at 0.5.
  return t < 0.5f ? Mix(a, b, t * 2) : Mix(b, c, t * 2 - 1);
}

// The `true` asks for a repeating texture; CloudTexture passes false and so calls ToTexture
// itself.
eng::TexturePtr Tiled(const char* name, Canvas& c) { return c.ToTexture(name, true); }

}  // namespace

eng::TexturePtr LavaTexture() {
  return CachedTexture("lava", [] {
    Canvas c(kN, kN);
    c.Shade([](float x, float y) {
      const float heat = N(x, y, 4, 11);
      // Ridges of a second noise are the cooled crust between the flows.
      const float ridge = 1.0f - std::fabs(N(x, y, 6, 23) * 2 - 1);
      // The stretch runs past both ends of the ramp, and Ramp clamps it: heat below about 0.08 is
      // plain red, above about 0.85 plain yellow.
      Color col = Ramp({0.85f, 0.08f, 0.02f, 1}, {1.0f, 0.42f, 0.02f, 1}, {1.0f, 0.86f, 0.2f, 1}, heat * 1.3f - 0.1f);
      // `ridge` is 1 where the noise is 0.5, so the crust follows that contour as thin lines.
      // Noise 0.475 gives ridge 0.95 and crust 0.6; below ridge 0.9 there is none.
      const float crust = std::clamp((ridge - 0.9f) * 12.0f, 0.0f, 1.0f);
      return Mix(col, {0.25f, 0.04f, 0.03f, 1}, crust);
    });
    return Tiled("Lava", c);
  });
}

eng::TexturePtr GrassTexture() {
  return CachedTexture("grass", [] {
    Canvas c(kN, kN);
    // Blades and petals may start near an edge and cross it. Wrapping paints the rest on the
    // opposite side, where it would otherwise be cut off at the seam.
    c.wrapX = c.wrapY = true;
    c.Shade([](float x, float y) { return Mix({0.36f, 0.72f, 0.26f, 1}, {0.50f, 0.83f, 0.32f, 1}, N(x, y, 4, 5)); });
    // The fixed seed gives the same sequence of draws on each build. Adding or removing a draw
    // shifts the ones after it, so the whole meadow changes.
    Dice d(31);
    for (int i = 0; i < 150; ++i) {
      const Vec2 p(d.Range(0.0f, float(kN)), d.Range(0.0f, float(kN)));
      const Color col = i % 3 ? Color{0.30f, 0.62f, 0.22f, 1} : Color{0.62f, 0.90f, 0.40f, 1};
      c.Line(p, p + Vec2(d.Range(-2.0f, 2.0f), d.Range(4.0f, 7.0f)), 1.6f, col);
    }
    for (int i = 0; i < 6; ++i) {
      const Vec2 p(d.Range(0.0f, float(kN)), d.Range(0.0f, float(kN)));
      // Five petals, 1.2566 radians or a fifth of a turn apart. They overlap, and the orange
      // centre goes on last to cover the middle.
      for (int k = 0; k < 5; ++k)
        c.Circle(p + Vec2(std::cos(k * 1.2566f), std::sin(k * 1.2566f)) * 2.2f, 1.8f, i % 2 ? kWhite : kYellow);
      c.Circle(p, 1.4f, kOrange);
    }
    return Tiled("Grass", c);
  });
}

eng::TexturePtr SandTexture() {
  return CachedTexture("sand", [] {
    Canvas c(kN, kN);
    c.wrapX = c.wrapY = true;
    c.Shade([](float x, float y) { return Mix({0.90f, 0.76f, 0.50f, 1}, {0.98f, 0.88f, 0.64f, 1}, N(x, y, 8, 7, 3)); });
    Dice d(43);
    for (int i = 0; i < 40; ++i) {
      const Vec2 p(d.Range(0.0f, float(kN)), d.Range(0.0f, float(kN)));
      c.Ellipse(p, {d.Range(1.5f, 3.5f), d.Range(1.2f, 2.5f)}, i % 2 ? Color{0.78f, 0.62f, 0.40f, 1} : kWhite);
    }
    return Tiled("Sand", c);
  });
}

eng::TexturePtr WoodTexture() {
  return CachedTexture("wood", [] {
    Canvas c(kN, kN);
    c.wrapX = c.wrapY = true;
    c.Shade([](float x, float y) {
      const int plank = static_cast<int>(y) / 32;
      // Scrambles the plank number into a brightness: planks 0 to 3 get 0.85, 0.925, 1.0 and
      // 0.8875, so neighbours differ.
      const float tone = 0.85f + 0.15f * ((plank * 37) % 5) / 4.0f;
      // Noise bends the sine stripes by up to 6 pixels. The seed depends on the plank, so the
      // grain breaks at each joint, as between separate boards.
      const float grain = std::sin((y + 6.0f * N(x, y, 4, 3 + plank)) * 1.6f) * 0.5f + 0.5f;
      Color col = Mix({0.62f, 0.40f, 0.22f, 1}, {0.78f, 0.54f, 0.30f, 1}, grain * 0.6f + 0.2f);
      col = Shade(col, tone);
      // Runs after the toning so the joint has one colour on each plank: the lowest 2 of its 32
      // rows.
      if (static_cast<int>(y) % 32 < 2) col = {0.36f, 0.22f, 0.12f, 1};
      return col;
    });
    for (int row = 0; row < 4; ++row)
      for (float x : {10.0f, 74.0f}) {
        // Odd rows shift the nail pairs by 32, half their spacing of 64: x is 10 and 74, then 42
        // and 106.
        const float px = x + (row % 2) * 32;
        c.Circle({px, row * 32 + 16.0f - 9}, 1.8f, {0.3f, 0.2f, 0.14f, 1});
        c.Circle({px, row * 32 + 16.0f + 9}, 1.8f, {0.3f, 0.2f, 0.14f, 1});
      }
    return Tiled("Wood", c);
  });
}

eng::TexturePtr BrickTexture() {
  return CachedTexture("brick", [] {
    Canvas c(kN, kN, {0.86f, 0.82f, 0.76f, 1});
    c.wrapX = c.wrapY = true;
    Dice d(59);
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 4; ++col) {
        // Odd rows move half a brick to the right, so their last brick is centred on x = 128 and
        // its right half must wrap round to the left edge.
        const float x = col * 32 + (row % 2) * 16 + 16, y = row * 16 + 8.0f;
        const Color base = Mix({0.72f, 0.30f, 0.22f, 1}, {0.86f, 0.46f, 0.30f, 1}, d.Value());
        // Half extents: a 29 x 13 brick in a 32 x 16 cell leaves 3 pixels of the background
        // showing as mortar.
        c.Box({x, y}, {14.5f, 6.5f}, base, 2);
        c.Box({x, y + 4}, {12, 1.2f}, Shade(base, 1.18f), 1);
      }
    return Tiled("Brick", c);
  });
}

eng::TexturePtr RoofTexture() {
  return CachedTexture("roof", [] {
    Canvas c(kN, kN, {0.55f, 0.14f, 0.12f, 1});
    c.wrapX = c.wrapY = true;
    // Scalloped rows laid from the top down so each row overlaps the one below.
    for (int row = 7; row >= 0; --row)
      for (int col = 0; col < 8; ++col) {
        // The last tile of row 7 is centred at (128, 124) and crosses both the right and the top
        // edge, so both wraps are needed.
        const float x = col * 16 + (row % 2) * 8 + 8, y = row * 16 + 12.0f;
        const Color base = row % 2 ? Color{0.88f, 0.32f, 0.22f, 1} : Color{0.94f, 0.40f, 0.26f, 1};
        c.Box({x, y}, {7.5f, 8}, Shade(base, 0.75f), 7);
        // Raised by 1.5 inside the darker tile, this leaves 2.5 pixels of shade along the bottom
        // and 1 at each side.
        c.Box({x, y + 1.5f}, {6.5f, 7}, base, 6.5f);
      }
    return Tiled("Roof", c);
  });
}

eng::TexturePtr WaterTexture() {
  return CachedTexture("water", [] {
    Canvas c(kN, kN);
    c.Shade([](float x, float y) {
      const float n = N(x, y, 4, 77);
      const float wave = std::sin((x + y * 0.5f) / kN * 2 * eng::kPi * 3 + n * 6);
      Color col = Mix({0.12f, 0.50f, 0.86f, 1}, {0.22f, 0.68f, 0.96f, 1}, n);
      // Whitens the crests only, by at most (1 - 0.86) * 5 = 0.7, so some blue remains.
      if (wave > 0.86f) col = Mix(col, kWhite, (wave - 0.86f) * 5);
      return col;
    });
    return Tiled("Water", c);
  });
}

eng::TexturePtr RockTexture() {
  return CachedTexture("rock", [] {
    Canvas c(kN, kN);
    c.Shade([](float x, float y) {
      const float n = N(x, y, 4, 91);
      // The same contour method as the lava crust: with the 0.92 threshold, cracks appear where
      // this noise lies between 0.46 and 0.54.
      const float crack = 1.0f - std::fabs(N(x, y, 3, 97) * 2 - 1);
      Color col = Mix({0.50f, 0.50f, 0.56f, 1}, {0.74f, 0.74f, 0.78f, 1}, n);
      return Mix(col, {0.32f, 0.32f, 0.38f, 1}, std::clamp((crack - 0.92f) * 12, 0.0f, 1.0f));
    });
    return Tiled("Rock", c);
  });
}

eng::TexturePtr MetalTexture() {
  return CachedTexture("metal", [] {
    // No wrapping is needed, as each panel stays inside its 64 pixel cell (2 to 62, 66 to 126).
    // The background shows as 4 pixel seams, also across the edge.
    Canvas c(kN, kN, {0.36f, 0.40f, 0.48f, 1});
    for (int py = 0; py < 2; ++py)
      for (int px = 0; px < 2; ++px) {
        const Vec2 centre(px * 64 + 32.0f, py * 64 + 32.0f);
        c.Box(centre, {30, 30}, {0.62f, 0.67f, 0.74f, 1}, 4);
        c.Box(centre + Vec2(0, 2), {27, 26}, {0.70f, 0.75f, 0.82f, 1}, 3);
        for (float sx : {-24.0f, 24.0f})
          for (float sy : {-24.0f, 24.0f}) c.Circle(centre + Vec2(sx, sy), 2.4f, {0.45f, 0.5f, 0.58f, 1});
      }
    return Tiled("Metal", c);
  });
}

eng::TexturePtr CloudTexture() {
  return CachedTexture("cloud", [] {
    Canvas c(kN, kN);
    // Centres and radii pair up by index, and the 7 in the loop must match both. The outer puffs
    // just touch x = 0 and x = 128, so alpha is 0 at the border.
    const Vec2 puffs[] = {{64, 62}, {38, 56}, {90, 56}, {52, 80}, {80, 78}, {20, 52}, {108, 52}};
    const float radius[] = {44, 34, 34, 32, 30, 20, 20};
    c.Shade([&](float x, float y) {
      float a = 0.0f;
      for (size_t i = 0; i < 7; ++i) {
        const float d = glm::length(Vec2(x, y) - puffs[i]) / radius[i];
        // A puff is solid up to 0.75 of its radius and fades to 0 at the rim. Taking the maximum
        // keeps overlapping rims from adding up.
        a = std::max(a, std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f));
      }
      const float shade = std::clamp((y - 36.0f) / 60.0f, 0.0f, 1.0f);
      return Color{0.86f + 0.14f * shade, 0.9f + 0.1f * shade, 0.98f, std::min(1.0f, a)};
    });
    return c.ToTexture("Cloud", false);
  });
}

eng::TexturePtr ArrowTexture() {
  return CachedTexture("arrow", [] {
    Canvas c(64, 64);
    c.wrapY = true;
    const Color orange{1.0f, 0.5f, 0.05f, 1};
    // The tip is at the larger y, which makes the chevron point along +v. The lighter stripe
    // covers 4 of its 16 pixels, along the trailing edge.
    c.Polygon({{6, 14}, {32, 40}, {58, 14}, {58, 30}, {32, 56}, {6, 30}}, orange);
    c.Polygon({{14, 22}, {32, 40}, {50, 22}, {50, 26}, {32, 44}, {14, 26}}, {1.0f, 0.75f, 0.3f, 1});
    return c.ToTexture("ArrowOrange", true);
  });
}

eng::TexturePtr FoliageTexture(int variant) {
  variant = ValidIndex("foliage", variant, kFoliageCount);
  return CachedTexture("foliage/" + std::to_string(variant), [variant] {
    const Color tones[kFoliageCount][2] = {{{0.18f, 0.58f, 0.22f, 1}, {0.40f, 0.80f, 0.30f, 1}},
                                           {{0.10f, 0.42f, 0.26f, 1}, {0.22f, 0.64f, 0.36f, 1}},
                                           {{0.86f, 0.42f, 0.10f, 1}, {1.0f, 0.74f, 0.22f, 1}}};
    Canvas c(kN, kN);
    c.wrapX = c.wrapY = true;
    Dice d(static_cast<uint32_t>(variant) * 131u + 7u);
    // Leaves in clusters with gaps between them, which the cut-out shows as holes.
    for (int cluster = 0; cluster < 16; ++cluster) {
      // One cluster per 32 pixel cell, kept 8 pixels from the cell's sides: cluster 5 lands in
      // 40..56 on both axes. Leaves scatter up to 17 pixels from it, so they can cross the texture
      // edge and wrap.
      const Vec2 at((cluster % 4) * 32 + d.Range(8.0f, 24.0f), (cluster / 4) * 32 + d.Range(8.0f, 24.0f));
      for (int i = 0; i < 22; ++i) {
        const Vec2 p = at + Vec2(d.Range(-17.0f, 17.0f), d.Range(-17.0f, 17.0f));
        // Half a turn covers each possible look, since a rounded box is unchanged by 180 degrees.
        const float a = d.Range(0.0f, 180.0f);
        const Color col = Mix(tones[variant][0], tones[variant][1], d.Value());
        c.Box(p, {d.Range(5.0f, 8.0f), d.Range(2.5f, 4.0f)}, col, 3.0f, a);
      }
    }
    return c.ToTexture("Foliage" + std::to_string(variant), true);
  });
}

}  // namespace art
