#pragma once
// The surfaces only the maps use, made in code (grass, sand, lava and the
// arrow come from the game's shared art). Each call makes a fresh texture; a
// build keeps one of each through MapKit materials.
#include "engine/render/Texture.h"

namespace content::maps {

// Light paving slabs with grout lines, for plazas.
eng::TexturePtr PavingTexture();
// Race course: u runs across the course (white edges), v along it (tiles).
eng::TexturePtr TrackTexture();
// Pastel floor tiles with white grout, for the fight arena.
eng::TexturePtr ArenaTileTexture();
// Two rows of black and white squares: the finish and checkpoint lines.
eng::TexturePtr CheckerLineTexture();
// Rock faces of the far mountains.
eng::TexturePtr MountainTexture(int variant);

}  // namespace content::maps
