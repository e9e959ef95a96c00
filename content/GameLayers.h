#pragma once
// The engine's layer table set up with the game's layers (game/match/Tags.h),
// for every scene builder.
#include "game/match/Tags.h"

namespace content {

// Names the game's layers in the engine's table (idempotent).
void SetUpLayers();

}  // namespace content
