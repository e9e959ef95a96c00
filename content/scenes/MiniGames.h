#pragma once
// The five station puzzles of mode 3, the hint shown over them and the
// completion overlay, on a canvas of their own above the match HUD.
#include "engine/core/Scene.h"

class MngUI;

namespace content {

// Draws above the HUD (sort order 0), so an open panel takes every touch;
// result panels that must cover an open puzzle (the time-out offer) need a
// higher order.
inline constexpr int kMiniGamesSortOrder = 5;

// In a match with stations (the scene's match context says which), builds
// everything hidden and sets the panels (recycleBin ... clickNumber),
// tutorialMiniGame and completeMini on `ui`.
void BuildMiniGames(eng::Scene& scene, MngUI& ui);

}  // namespace content
