#pragma once
// The settings panel's pictures: a music note and a speaker, each drawn lit
// (the setting on) or dimmed and struck through (off), 128 x 128.
#include "engine/render/Texture.h"

namespace art {

eng::TexturePtr MusicIcon(bool on);
eng::TexturePtr SoundIcon(bool on);

}  // namespace art
