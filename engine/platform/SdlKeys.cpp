/*
 * Turns SDL keycodes into the engine's keys with one stateless switch; a code without a case comes
 * back as Key::Unknown.
 */
#include "engine/platform/SdlKeys.h"

#include <SDL.h>

namespace eng {

// Keycodes follow the keyboard layout, not the key's position, so W is the key that types w.
Key MapSdlKey(int32_t code) {
  switch (code) {
    case SDLK_w:
      return Key::W;
    case SDLK_a:
      return Key::A;
    case SDLK_s:
      return Key::S;
    case SDLK_d:
      return Key::D;
    case SDLK_p:
      return Key::P;
    case SDLK_m:
      return Key::M;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Escape;  // the phone's back button
    case SDLK_RETURN:
      return Key::Return;
    // The keypad's Enter has a keycode of its own and would be Unknown without this case.
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_F1:
      return Key::F1;
    case SDLK_F12:
      return Key::F12;
    case SDLK_F3:
      return Key::F3;
    default:
      return Key::Unknown;
  }
}

}  // namespace eng
