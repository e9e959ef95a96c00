/*
 * Starts the bin's "Run" state from the lever-down hook.
 */
#include "game/minigames/RecycleBin.h"

#include "engine/anim/Animator.h"

void RecycleBin::LeverDown() {
  if (anim) anim->Play("Run");
}
