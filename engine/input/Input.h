#pragma once
// Touches in the engine's order (order of first contact), the mouse as touch 0,
// and keyboard state. The platform (or a test) queues events; the engine applies
// them at the start of each frame, so one frame sees one consistent picture.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.0f};       // pixels, origin bottom left, y up
  Vec2 deltaPosition{0.0f};  // since the previous frame
  Vec2 startPosition{0.0f};  // where the finger landed (kept while it moves)
};

// Keys the game and the tools use; platform backends map their codes to these.
enum class Key {
  Unknown,
  W,
  A,
  S,
  D,
  Up,
  Down,
  Left,
  Right,
  Space,
  Escape,
  Return,
  Backspace,
  Delete,
  Home,
  End,
  Tab,
  P,
  M,
  F1,
  F12,
  F3,
  Count
};

// A game controller's sticks and triggers. Sticks read -1..1 with y positive
// when pushed up (away from the player), as the screen's y; triggers 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
// Buttons by their place on the pad (A the bottom face button, B the right one).
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
// What the player last used: the screen or mouse, the keyboard, a controller.
enum class InputSource { Pointer, Keyboard, Pad };

class Input {
 public:
  // --- read by game code ---
  const std::vector<Touch>& Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
  const Touch* FindTouch(int fingerId) const;
  // True while any touch (or the left mouse button) is down.
  bool PrimaryHeld() const;
  bool KeyHeld(Key k) const { return keys_[static_cast<int>(k)]; }
  bool KeyPressed(Key k) const { return pressed_[static_cast<int>(k)]; }    // went down this frame
  bool KeyReleased(Key k) const { return released_[static_cast<int>(k)]; }  // went up this frame
  // Text typed this frame (UTF-8), for text fields.
  const std::string& TextTyped() const { return text_; }
  // Game controllers: every connected one feeds one shared state (a second
  // pad in hand simply plays too). Nothing is held while none is connected.
  int PadCount() const { return static_cast<int>(pads_.size()); }
  float PadAxisValue(PadAxis a) const { return axes_[static_cast<int>(a)]; }
  bool PadHeld(PadButton b) const { return padKeys_[static_cast<int>(b)]; }
  bool PadPressed(PadButton b) const { return padPressed_[static_cast<int>(b)]; }    // went down this frame
  bool PadReleased(PadButton b) const { return padReleased_[static_cast<int>(b)]; }  // went up this frame
  // The source of the last deliberate input (a press, a touch, a stick pushed
  // past half way): which button hints to show.
  InputSource LastSource() const { return lastSource_; }
  // Right mouse button drag (desktop camera control), pixels.
  bool SecondaryHeld() const { return secondaryHeld_; }
  Vec2 SecondaryPosition() const { return secondaryPos_; }

  // --- fed by the platform or tests; applied at the next BeginFrame ---
  // `source`: what the touch stands for (a controller's confirm taps as a finger does).
  void QueueTouchDown(int fingerId, Vec2 pos, InputSource source = InputSource::Pointer);
  void QueueTouchMove(int fingerId, Vec2 pos);
  void QueueTouchUp(int fingerId, Vec2 pos);
  void QueueKey(Key k, bool down, InputSource source = InputSource::Keyboard);
  void QueueText(const std::string& utf8);
  void QueueSecondary(bool held, Vec2 pos);
  // A controller with the platform's id was connected / disconnected.
  void QueuePadAdded(int padId);
  void QueuePadRemoved(int padId);
  void QueuePadAxis(PadAxis a, float value);
  void QueuePadButton(PadButton b, bool down);
  // Drops every touch, held key and controller button (focus lost).
  void QueueReset();

  // Engine: applies the queued events for the frame that begins.
  void BeginFrame();

  struct Event {
    enum class Type { Down, Move, Up, Key, Text, Secondary, Reset, PadAdded, PadRemoved, PadAxis, PadButton } type;
    int id = 0;  // a touch's finger, a controller's id
    Vec2 pos{0.0f};
    Key key = Key::Unknown;
    bool down = false;
    int padControl = 0;                         // PadAxis or PadButton, as a number
    float value = 0.0f;                         // an axis's value
    InputSource source = InputSource::Pointer;  // a touch's or a key's
    std::string text;
  };
  // Sees every event queued while it is open (a recording of the run's input:
  // the engine opens it between frames, so what game code queues during a
  // frame, which a replay queues again by itself, is left out).
  std::function<void(const Event&)> observer;
  bool observerOpen = false;

 private:
  void Push(Event e);
  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  std::vector<Vec2> framePrev_;
  bool keys_[static_cast<int>(Key::Count)] = {};
  bool pressed_[static_cast<int>(Key::Count)] = {};
  bool released_[static_cast<int>(Key::Count)] = {};
  std::string text_;
  bool secondaryHeld_ = false;
  Vec2 secondaryPos_{0.0f};
  std::vector<int> pads_;
  float axes_[static_cast<int>(PadAxis::Count)] = {};
  bool padKeys_[static_cast<int>(PadButton::Count)] = {};
  bool padPressed_[static_cast<int>(PadButton::Count)] = {};
  bool padReleased_[static_cast<int>(PadButton::Count)] = {};
  InputSource lastSource_ = InputSource::Pointer;
  void ReleasePad();
};

}  // namespace eng
