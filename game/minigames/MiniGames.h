#pragma once
// The station puzzles seen from outside: closing them all when the match is
// lost, and which button a tap should hit next (for taps made by code, such
// as the autoplay's thumb). Monsters ask minigames::AnyOpen (MiniGameKit.h).
#include <optional>

#include "engine/core/Math.h"

namespace eng {
class Node;
}
class MngUI;

namespace minigames {

// Closes every panel, the hint and the completion overlay without ticking
// anything, and drops the overlay's pending ends (the player died).
void CloseAll(MngUI& ui);
// The button whose tap moves the open puzzle on: the lever, the first tube
// without its tick, the blinking key. nullptr when no panel is open or the
// open one is solved and its overlay plays.
eng::Node* NextTap(const MngUI& ui);
// The centre of that button in screen pixels (origin bottom left, y up), as a
// touch is given to the engine.
std::optional<eng::Vec2> NextTapPoint(const MngUI& ui);

}  // namespace minigames
