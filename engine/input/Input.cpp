/*
 * Collects input events in a queue and turns them into per-frame touch, key, text and controller
 * state. The Queue methods build an Event and hand it to Push; the state that game code reads
 * stays as it is until BeginFrame. That call first clears what lasts one frame, then applies the
 * queue in order, so a later event sees the effect of an earlier one.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The pointer goes into touches_, so it must not be kept past the next BeginFrame, which erases
// and appends there.
const Touch* Input::FindTouch(int id) const {
  for (auto& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

// Ended and canceled touches stay listed for a frame, so a non-empty list alone does not mean
// held.
bool Input::PrimaryHeld() const {
  for (auto& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return true;
  return false;
}

void Input::Push(Event e) {
  if (observerOpen && observer) observer(e);
  queue_.push_back(std::move(e));
}

void Input::QueueTouchDown(int id, Vec2 p, InputSource source) {
  Event e{Event::Type::Down, id, p};
  e.source = source;
  Push(e);
}
void Input::QueueTouchMove(int id, Vec2 p) { Push({Event::Type::Move, id, p}); }
void Input::QueueTouchUp(int id, Vec2 p) { Push({Event::Type::Up, id, p}); }
void Input::QueueKey(Key k, bool down, InputSource source) {
  Event e{Event::Type::Key};
  e.source = source;
  e.key = k;
  e.down = down;
  Push(e);
}
void Input::QueueText(const std::string& s) {
  Event e{Event::Type::Text};
  e.text = s;
  Push(e);
}
void Input::QueueSecondary(bool held, Vec2 p) {
  Event e{Event::Type::Secondary, 0, p};
  e.down = held;
  Push(e);
}
void Input::QueueReset() { Push({Event::Type::Reset}); }
void Input::QueuePadAdded(int id) { Push({Event::Type::PadAdded, id}); }
void Input::QueuePadRemoved(int id) { Push({Event::Type::PadRemoved, id}); }
void Input::QueuePadAxis(PadAxis a, float v) {
  Event e{Event::Type::PadAxis};
  e.padControl = static_cast<int>(a);
  // A NaN or infinite reading counts as a centred stick; clamp alone would let NaN through.
  e.value = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
  Push(e);
}
void Input::QueuePadButton(PadButton b, bool down) {
  Event e{Event::Type::PadButton};
  e.padControl = static_cast<int>(b);
  e.down = down;
  Push(e);
}

// Adds release flags for the buttons still held, so it has to run after BeginFrame has cleared
// last frame's flags.
void Input::ReleasePad() {
  for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
    if (padKeys_[b]) padReleased_[b] = true;
  std::fill(std::begin(padKeys_), std::end(padKeys_), false);
  std::fill(std::begin(axes_), std::end(axes_), 0.0f);
}

void Input::BeginFrame() {
  // Touches that ended last frame are gone now; the rest are stationary until moved.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.0f);
  }
  std::fill(std::begin(pressed_), std::end(pressed_), false);
  std::fill(std::begin(released_), std::end(released_), false);
  std::fill(std::begin(padPressed_), std::end(padPressed_), false);
  std::fill(std::begin(padReleased_), std::end(padReleased_), false);
  text_.clear();

  std::vector<Event> deferred;  // a release in the same frame as its press waits a frame
  for (auto& e : queue_) {
    Touch* t = nullptr;
    for (auto& x : touches_)
      if (x.fingerId == e.id) t = &x;
    switch (e.type) {
      case Event::Type::Down:
        lastSource_ = e.source;
        if (!t) touches_.push_back({e.id, TouchPhase::Began, e.pos, Vec2(0.0f), e.pos});
        break;
      case Event::Type::Move:
        if (t && t->phase != TouchPhase::Ended) {
          // Several moves in one frame add up: x going 10, 14, 20 gives a delta of 10. A touch
          // that began this frame stays Began, so its start is not missed.
          t->deltaPosition += e.pos - t->position;
          t->position = e.pos;
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
      case Event::Type::Up:
        if (t) {
          if (t->phase == TouchPhase::Began) {
            // A tap that lands and lifts within one frame shows as Began now. Its Up is applied
            // next frame, when the touch has become Stationary, and ends it there.
            deferred.push_back(e);
          } else {
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            t->phase = TouchPhase::Ended;
          }
        }
        break;
      case Event::Type::Key: {
        int k = static_cast<int>(e.key);
        if (e.down) lastSource_ = e.source;
        // Repeated downs of a held key set no new press. A down and an up in one frame set both
        // flags and leave the key not held.
        if (e.down && !keys_[k]) pressed_[k] = true;
        if (!e.down && keys_[k]) released_[k] = true;
        keys_[k] = e.down;
        break;
      }
      case Event::Type::Text:
        text_ += e.text;
        break;
      case Event::Type::Secondary:
        if (e.down) lastSource_ = InputSource::Pointer;
        secondaryHeld_ = e.down;
        secondaryPos_ = e.pos;
        break;
      case Event::Type::Reset:
        // Canceled touches stay readable for this frame. Keys are dropped without a release flag,
        // while ReleasePad sets one for each held button.
        for (auto& x : touches_) x.phase = TouchPhase::Canceled;
        std::fill(std::begin(keys_), std::end(keys_), false);
        secondaryHeld_ = false;
        ReleasePad();
        break;
      case Event::Type::PadAdded:
        if (std::find(pads_.begin(), pads_.end(), e.id) == pads_.end()) pads_.push_back(e.id);
        break;
      case Event::Type::PadRemoved:
        // What the pad held goes with it: a stick pulled out mid-run must not run on.
        std::erase(pads_, e.id);
        // The pads share one state, so this also clears what another connected pad holds, until
        // its next event.
        ReleasePad();
        if (pads_.empty() && lastSource_ == InputSource::Pad) lastSource_ = InputSource::Pointer;
        break;
      case Event::Type::PadAxis:
        if (pads_.empty()) break;  // a late event of a pad that is gone
        axes_[e.padControl] = e.value;
        if (std::abs(e.value) > 0.5f) lastSource_ = InputSource::Pad;
        break;
      case Event::Type::PadButton: {
        if (pads_.empty()) break;
        const int b = e.padControl;
        if (e.down) lastSource_ = InputSource::Pad;
        if (e.down && !padKeys_[b]) padPressed_[b] = true;
        if (!e.down && padKeys_[b]) padReleased_[b] = true;
        padKeys_[b] = e.down;
        break;
      }
    }
  }
  // Deferred releases come first in the next frame's queue. They bypass Push, so the observer does
  // not see them twice.
  queue_ = std::move(deferred);
}

}  // namespace eng
