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
  // Right mouse button drag (desktop camera control), pixels.
  bool SecondaryHeld() const { return secondaryHeld_; }
  Vec2 SecondaryPosition() const { return secondaryPos_; }

  // --- fed by the platform or tests; applied at the next BeginFrame ---
  void QueueTouchDown(int fingerId, Vec2 pos);
  void QueueTouchMove(int fingerId, Vec2 pos);
  void QueueTouchUp(int fingerId, Vec2 pos);
  void QueueKey(Key k, bool down);
  void QueueText(const std::string& utf8);
  void QueueSecondary(bool held, Vec2 pos);
  // Drops every touch and held key (focus lost).
  void QueueReset();

  // Engine: applies the queued events for the frame that begins.
  void BeginFrame();

  struct Event {
    enum class Type { Down, Move, Up, Key, Text, Secondary, Reset } type;
    int id = 0;
    Vec2 pos{0.0f};
    Key key = Key::Unknown;
    bool down = false;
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
};

}  // namespace eng
