#pragma once
// The surfaces of the maps, made in code. Each call makes a fresh texture;
// a build keeps one of each through MapKit materials.
#include "engine/render/Texture.h"

namespace content::maps {

eng::TexturePtr GrassTexture();
eng::TexturePtr SandTexture();
// Light paving slabs with grout lines, for plazas.
eng::TexturePtr PavingTexture();
// Bright lava with dark crust veins; tiles both ways, it scrolls.
eng::TexturePtr LavaTexture();
// Race course: u runs across the course (white edges), v along it (tiles).
eng::TexturePtr TrackTexture();
// Pastel floor tiles with white grout, for the fight arena.
eng::TexturePtr ArenaTileTexture();
// An orange chevron on transparent pointing along +v; tiles along v.
eng::TexturePtr ArrowTexture();
// Two rows of black and white squares: the finish and checkpoint lines.
eng::TexturePtr CheckerLineTexture();
// Rock faces of the far mountains.
eng::TexturePtr MountainTexture(int variant);

}  // namespace content::maps
