#pragma once
// Every scene of the game, registered by name.
#include "engine/core/SceneManager.h"

namespace content {

void RegisterScenes(eng::SceneManager& scenes);
// The scene the game opens with.
const char* FirstScene();

}  // namespace content
