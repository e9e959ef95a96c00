#pragma once
// The colours that carry meaning in a match: the standings' podium, the
// player's own row and member disc. Two palettes: the standard one, and one
// whose colours stay apart for the two common red-green colour-vision
// deficiencies. Colour is never the only sign (the podium slots carry medals
// with their place, the player's row and disc their own marks); the palette
// makes the colours help too.
#include "engine/core/Math.h"

enum class ColourPalette { Standard = 0, ColourBlindSafe = 1 };

struct PaletteColours {
  eng::Color podium[3];     // places 1, 2 and 3: their rows' texts and medals
  eng::Color player;        // the player's own row below the podium
  eng::Color rival;         // every other row
  eng::Color playerMember;  // the player's member disc
  eng::Color rivalMember;   // a rival's member disc
};

const PaletteColours& ColoursOf(ColourPalette palette);

// The saved choice ("ColourPalette"); a stored value the game does not know
// reads as the standard palette, with a log line, and stays stored.
ColourPalette SavedPalette();
void SavePalette(ColourPalette palette);
inline const PaletteColours& SavedColours() { return ColoursOf(SavedPalette()); }
