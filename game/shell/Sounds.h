#pragma once
// The one way game code plays a short sound.
#include "game/shell/Sfx.h"

namespace sound {
// Plays `s` once through the sound manager; nothing when no sound manager runs
// (a test scene without one, or before the loading scene made it).
void Play(Sfx s);
}  // namespace sound
