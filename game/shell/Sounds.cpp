/*
 * Passes a sound on to MngSound's current instance, if there is one.
 */
#include "game/shell/Sounds.h"

#include "game/shell/MngSound.h"

namespace sound {

void Play(Sfx s) {
  if (MngSound::ins) MngSound::ins->PlaySound(s);
}

}  // namespace sound
