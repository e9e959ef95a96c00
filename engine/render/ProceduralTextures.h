#pragma once
// Textures made in code (the game ships no image files). Sizes in pixels;
// every pattern tiles seamlessly unless noted.
#include <cstdint>

#include "engine/render/Texture.h"

namespace eng {

// cells x cells squares alternating a and b.
TexturePtr MakeCheckerTexture(int size, int cells, Color a, Color b);
// `stripes` bands alternating a and b; vertical bands run along v.
TexturePtr MakeStripesTexture(int size, int stripes, Color a, Color b, bool vertical = false);
// Smooth value noise blending a and b; `cells` noise cells per side; the same
// seed gives the same pixels.
TexturePtr MakeNoiseTexture(int size, int cells, Color a, Color b, uint32_t seed = 1);
// Vertical blend from bottom to top (clamped, not tiling).
TexturePtr MakeGradientTexture(int width, int height, Color bottom, Color top);
// A disc of colour c on transparent; `softness` is the fraction of the
// radius over which alpha fades to 0 at the rim (0: hard edge). Clamped.
TexturePtr MakeDiscTexture(int size, Color c, float softness = 0.5f);
// Colour c with round transparent holes, cells x cells of them, each of
// `holeRadius` (fraction of a cell, 0..0.5): a cut-out pattern (fence, grate).
TexturePtr MakeHolesTexture(int size, int cells, float holeRadius, Color c);

}  // namespace eng
