#include "game/shell/PadFocus.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
// The stick counts as pushed past this share of its travel, and as back at rest below the second.
constexpr float kStickPush = 0.6f, kStickRest = 0.35f;
}  // namespace

eng::Vec2 PadFocus::Direction() const {
  const eng::Input& in = E().input;
  eng::Vec2 d(0.0f);
  if (in.PadHeld(eng::PadButton::DpadUp)) d.y += 1;
  if (in.PadHeld(eng::PadButton::DpadDown)) d.y -= 1;
  if (in.PadHeld(eng::PadButton::DpadRight)) d.x += 1;
  if (in.PadHeld(eng::PadButton::DpadLeft)) d.x -= 1;
  if (d != eng::Vec2(0.0f)) return d;
  if (!stickOut_) return d;
  // The stick snaps to the nearer of its four directions: a diagonal wobble
  // must not skip a row.
  const eng::Vec2 s(in.PadAxisValue(eng::PadAxis::LeftX), in.PadAxisValue(eng::PadAxis::LeftY));
  return std::abs(s.x) >= std::abs(s.y) ? eng::Vec2(s.x > 0 ? 1.0f : -1.0f, 0.0f)
                                        : eng::Vec2(0.0f, s.y > 0 ? 1.0f : -1.0f);
}

void PadFocus::Update() {
  eng::Engine& e = E();
  eng::Input& in = e.input;
  if (in.PadCount() == 0 || (allowed && !allowed())) {
    ShowRing(false);
    nav_.Clear();  // the next screen's focus starts from its middle
    heldDir_ = eng::Vec2(0.0f);
    return;
  }
  const float stick =
      glm::length(eng::Vec2(in.PadAxisValue(eng::PadAxis::LeftX), in.PadAxisValue(eng::PadAxis::LeftY)));
  stickOut_ = stickOut_ ? stick > kStickRest : stick > kStickPush;

  const bool padLast = in.LastSource() == eng::InputSource::Pad;
  const eng::Vec2 dir = Direction();
  bool step = false;
  if (dir != heldDir_) {
    heldDir_ = dir;
    heldFor_ = 0.0f;
    nextRepeat_ = firstRepeat;
    step = dir != eng::Vec2(0.0f);
  } else if (dir != eng::Vec2(0.0f)) {
    heldFor_ += e.time.unscaledDeltaTime;  // panels stop the match's time, never the focus
    if (heldFor_ >= nextRepeat_) {
      nextRepeat_ += repeatEvery;
      step = true;
    }
  }
  eng::Loop& loop = eng::Loop::Current();
  const bool wasShown = shown_;
  if (step && wasShown) nav_.Move(loop, dir);
  if (in.PadPressed(eng::PadButton::A) && wasShown) nav_.Confirm(loop);
  if (in.PadPressed(eng::PadButton::B)) {
    // Back is Escape's job on every screen: the same key, the same rules.
    in.QueueKey(eng::Key::Escape, true, eng::InputSource::Pad);
    in.QueueKey(eng::Key::Escape, false, eng::InputSource::Pad);
  }
  ShowRing(padLast && nav_.Refresh(loop));
}

void PadFocus::ShowRing(bool show) {
  shown_ = show;
  if (!ring) return;
  if (ring->ActiveSelf() != show) ring->SetActive(show);
  if (!show) return;
  auto* rt = ring->GetComponent<eng::RectTransform>();
  const eng::Canvas* canvas = ring->Parent() ? ring->Parent()->GetComponent<eng::Canvas>() : nullptr;
  if (!rt || !canvas) return;
  // The ring's canvas holds it at its bottom-left corner, in reference pixels.
  const float scale = canvas->ScaleFactor(E().screen.width);
  const eng::UiRect r = nav_.FocusRect();
  rt->anchorMin = rt->anchorMax = rt->pivot = eng::Vec2(0.0f);
  rt->SetAnchoredPosition(r.min / scale);
  rt->sizeDelta = r.size / scale;
}

void PadFocus::OnDisable() { ShowRing(false); }
