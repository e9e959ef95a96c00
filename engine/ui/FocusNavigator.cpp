/*
 * Rebuilds the list of pressable buttons from the running scenes on every call instead of caching
 * it, so the focus follows whatever the screen shows at that moment. Targets gathers and hit-tests
 * the candidates, Nearest scores them, and Refresh checks the stored handle against them. Move and
 * Confirm both start with Refresh, because they then work from the centre of rect_, which it
 * brings up to date.
 */
#include "engine/ui/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiModule.h"

namespace eng {
namespace {

// An inactive node ends the walk for its whole subtree; a node without a usable button does not,
// so its children are still searched.
void Collect(Node& node, std::vector<Button*>& out) {
  if (!node.ActiveSelf()) return;
  if (auto* b = node.GetComponent<Button>(); b && b->IsActiveAndEnabled() && b->IsInteractable()) out.push_back(b);
  for (size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), out);
}

// Axis-aligned bounds of the four corners, so a rotated button gets a box larger than itself.
// Without a RectTransform the rect is empty, and the size test in Targets drops it.
UiRect ScreenRect(const Button& b) {
  const auto* rt = b.node().GetComponent<RectTransform>();
  if (!rt) return {};
  Vec2 c[4];
  rt->WorldCorners(c);
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& v : c) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  return {lo, hi - lo};
}

}  // namespace

std::vector<FocusNavigator::Target> FocusNavigator::Targets(Loop& loop) {
  std::vector<Target> out;
  if (!loop.scenes || !loop.screen) return out;
  std::vector<Button*> buttons;
  loop.scenes->ForEachRunning([&](Scene& s) {
    for (size_t i = 0; i < s.RootCount(); ++i) Collect(*s.Root(i), buttons);
  });
  if (buttons.empty()) return out;
  UiModule::TopmostAt(loop, Vec2(-1e6f));  // lays every canvas out for the rects below
  const float w = static_cast<float>(loop.screen->width), h = static_cast<float>(loop.screen->height);
  for (Button* b : buttons) {
    const UiRect r = ScreenRect(*b);
    const Vec2 c = r.Center();
    // Only the centre has to be on screen: a button partly past the edge still counts.
    if (r.size.x <= 0 || r.size.y <= 0 || c.x < 0 || c.y < 0 || c.x > w || c.y > h) continue;
    if (UiModule::TopmostAt(loop, c) == b) out.push_back({b, r});
  }
  return out;
}

int FocusNavigator::Nearest(const std::vector<Target>& targets, Vec2 from, Vec2 dir) {
  // Within the cone first; a button off to the side (a panel's close button
  // in its corner) is still reached by the direction that leans its way.
  for (const float degrees : {60.0f, 89.0f}) {
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    const float cone = std::cos(glm::radians(degrees));
    for (size_t i = 0; i < targets.size(); ++i) {
      const Vec2 d = targets[i].rect.Center() - from;
      const float dist = glm::length(d);
      if (dist < 1.0f) continue;  // the focus itself
      const float along = glm::dot(d, dir);
      // Holds only for a unit dir. With d = (30, 40) and dir = (1, 0), along is 30 and the 60
      // degree limit is 50 * 0.5 = 25, so it passes; across is 40 and the score 110. A button
      // straight ahead at 100 scores 100 and wins, though it is farther away.
      if (along < dist * cone) continue;
      // Rounding can push the difference just below zero, which would make the root NaN.
      const float across = std::sqrt(std::max(0.0f, dist * dist - along * along));
      const float score = along + 2.0f * across;
      if (score < bestScore) {
        bestScore = score;
        best = static_cast<int>(i);
      }
    }
    if (best >= 0) return best;
  }
  return -1;
}

Button* FocusNavigator::Focused() const { return dynamic_cast<Button*>(focused_.Get()); }

bool FocusNavigator::Refresh(Loop& loop) {
  const std::vector<Target> targets = Targets(loop);
  Button* current = Focused();
  for (const Target& t : targets)
    if (t.button == current) {
      rect_ = t.rect;
      last_ = t.rect.Center();
      return true;
    }
  // last_ stays as it was, so when targets return after an empty screen the focus lands near its
  // old place.
  focused_ = {};
  if (targets.empty()) return false;
  const Vec2 from = last_.x >= 0 ? last_ : Vec2(loop.screen->width * 0.5f, loop.screen->height * 0.5f);
  size_t best = 0;
  for (size_t i = 1; i < targets.size(); ++i)
    if (glm::length(targets[i].rect.Center() - from) < glm::length(targets[best].rect.Center() - from)) best = i;
  focused_ = Handle<Component>(targets[best].button);
  rect_ = targets[best].rect;
  last_ = rect_.Center();
  return true;
}

// Refresh may already have moved the focus to a replacement, so the step starts there, and the
// focus can have changed even when this returns false. dir may have any length but zero.
bool FocusNavigator::Move(Loop& loop, Vec2 dir) {
  if (!Refresh(loop)) return false;
  const std::vector<Target> targets = Targets(loop);
  const int next = Nearest(targets, rect_.Center(), glm::normalize(dir));
  if (next < 0) return false;
  focused_ = Handle<Component>(targets[static_cast<size_t>(next)].button);
  rect_ = targets[static_cast<size_t>(next)].rect;
  last_ = rect_.Center();
  return true;
}

bool FocusNavigator::Confirm(Loop& loop) {
  if (!Refresh(loop) || !loop.input) return false;
  // Queued together: the input holds a release back a frame behind its press.
  loop.input->QueueTouchDown(kConfirmFinger, rect_.Center(), InputSource::Pad);
  loop.input->QueueTouchUp(kConfirmFinger, rect_.Center());
  return true;
}

}  // namespace eng
