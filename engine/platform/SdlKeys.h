#pragma once
// Desktop key codes (SDL keycodes, passed as plain integers so no SDL type
// leaks out) to the engine's keys; Key::Unknown for keys the game ignores.
#include <cstdint>

#include "engine/input/Input.h"

namespace eng {

Key MapSdlKey(int32_t sdlKeycode);

}  // namespace eng
