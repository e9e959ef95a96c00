#include "game/base/Palette.h"

#include <string>

#include "engine/core/Log.h"
#include "game/base/PrefKeys.h"

namespace {

// The standard look: yellow, pink and cyan on the podium, the player green.
// Under a red-green deficiency yellow and green, and cyan and white, meet.
const PaletteColours kStandard{
    {{1, 1, 0, 1}, {1, 0, 0.72f, 1}, {0, 1, 1, 1}},
    {0, 1, 0, 1},
    {1, 1, 1, 1},
    {0.2f, 0.85f, 0.3f, 1},
    {0.95f, 0.95f, 1, 1},
};

// Built on hues that keep apart for deuteranopia and protanopia alike: a
// light yellow, a sky blue and a coral on the podium, a violet for
// the player. They differ in lightness as well as hue, so they also stay
// apart on the dark standings backdrop and against the white rival rows.
// The choice was checked by simulating both deficiencies (tests/tools/
// colour_vision): every pair, the backdrop included, stays at least 40 CIELAB
// units apart, where the standard palette's yellow and green come within 8.
const PaletteColours kColourBlindSafe{
    {{0.94f, 0.89f, 0.26f, 1}, {0.34f, 0.71f, 0.91f, 1}, {1.0f, 0.5f, 0.45f, 1}},
    {0.6f, 0.3f, 1.0f, 1},
    {1, 1, 1, 1},
    {0.6f, 0.3f, 1.0f, 1},
    {0.95f, 0.95f, 1, 1},
};

}  // namespace

const PaletteColours& ColoursOf(ColourPalette palette) {
  return palette == ColourPalette::ColourBlindSafe ? kColourBlindSafe : kStandard;
}

ColourPalette SavedPalette() {
  const int v = prefs::ColourPalette().Get();
  if (v == 0 || v == 1) return static_cast<ColourPalette>(v);
  eng::Log::Error("settings: ColourPalette " + std::to_string(v) + " is not a palette; the standard one is shown");
  return ColourPalette::Standard;
}

void SavePalette(ColourPalette palette) { prefs::ColourPalette().Set(static_cast<int>(palette)); }
