#pragma once
// Every scene of the game, registered by name.
#include "engine/core/SceneManager.h"
#include "game/match/MatchMode.h"

namespace content {

void RegisterScenes(eng::SceneManager& scenes);
// The scene the game opens with.
const char* FirstScene();
// Loads the match scene ("Gameplay") for `mode` directly, as a mode card's
// load would end, with the managers the loading screen brings (sound, adverts)
// already in place.
bool LoadMatch(eng::SceneManager& scenes, MatchMode mode);

}  // namespace content
