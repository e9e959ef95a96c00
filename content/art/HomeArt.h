#pragma once
// Pictures of the home screen: its backdrop, the mode cards' faces and
// their illustrations, all painted in code and shared once painted.
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace art {

// A sky over rolling hills with soft light, painted small: it is stretched over the screen.
eng::TexturePtr HomeBackdrop();
// The illustration of mode 0..4 (eggs, swords, a battery, a puzzle gear, a
// chequered flag), 256 x 256 on transparent; another index gives a question mark.
eng::TexturePtr ModeArt(int mode);
// The face of a mode card of `width` x `height` pixels: a rounded card in
// `face` fading darker downwards, with a lighter window for the illustration.
eng::TexturePtr CardFace(int width, int height, eng::Color face);

}  // namespace art
