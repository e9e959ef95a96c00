#pragma once
// Scenes for looking at the characters' looks: the wardrobe (every hat, skin
// and weapon of the shop, a page at a time) and the line-up (the player and
// nine rivals of a fight dressed as a match dresses them, side by side).
#include "engine/core/Scene.h"

namespace content {

// "Wardrobe": pages of hats (15), skins 0-19, skins 20-39 and weapons (10),
// each item on a character with its number below. The "Next" button at the
// bottom right (or a tap on it in a script) turns to the next page.
void BuildWardrobe(eng::Scene& scene);
// "LineUp": the player, dressed from the saved shop choices, between nine
// rivals with distinct drawn skins, drawn hats and weapons and drawn
// nicknames, all with their name tags (repeatable with --seed).
void BuildLineUp(eng::Scene& scene);

}  // namespace content
