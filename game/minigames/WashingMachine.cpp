/*
 * Starts the machine's clip from the tap hook, if set.
 */
#include "game/minigames/WashingMachine.h"

#include "engine/anim/LegacyClip.h"

void WashingMachine::Tapped() {
  if (anim) anim->Play();
}
