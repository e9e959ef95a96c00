/*
 * Runs a popup that holds one reward at a time. Init fills it, optionally takes a pause hold and
 * flies the picture in; Claim hides it, releases the hold and runs the stored action. The node's
 * active state marks the popup as taken, so both methods test it first.
 */
#include "game/home/HomeClaim.h"

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/ScreenFit.h"
#include "game/match/PauseReasons.h"
#include "game/shell/Sounds.h"

void HomeClaim::Start() {
  if (popup) FitToScreen(*popup);
}

bool HomeClaim::Showing() const { return node().ActiveSelf(); }

bool HomeClaim::Init(eng::TexturePtr sp, const eng::RectTransform& from, const std::string& heading,
                     std::function<void()> action, bool pause) {
  if (Showing()) return false;
  sound::Play(Sfx::RewardShown);
  callback_ = std::move(action);
  paused_ = pause;
  if (pause) PauseReasons::Of(node()).Hold(PauseReason::Claim);
  node().SetActive(true);
  if (popup) FitToScreen(*popup);
  if (title) title->SetText(heading);
  if (!iconReward) return true;
  eng::Node& icon = iconReward->node();
  eng::Tweens::Kill(icon);
  iconReward->SetSprite(sp);
  float width = kBox, height = kBox;
  // Fits the picture in the box with its proportions kept: 200x400 first gives 300x600, too tall,
  // so it becomes 150x300. A missing or empty sprite leaves the full square.
  if (sp && sp->Width() > 0 && sp->Height() > 0) {
    const float w = static_cast<float>(sp->Width()), h = static_cast<float>(sp->Height());
    height = kBox / w * h;
    if (height > kBox) {
      width = kBox / h * w;
      height = kBox;
    }
  }
  if (auto* rect = icon.GetComponent<eng::RectTransform>()) rect->sizeDelta = {width, height};
  const eng::Vec3 start = from.node().Position();
  icon.SetPosition({start.x, start.y, icon.Position().z});
  // Matches the source's width at the start: a 75-wide source and a 150-wide picture give 0.5,
  // which the tween grows to 1.
  const float scale = from.Size().x / width;
  icon.SetLocalScale({scale, scale, 1.0f});
  // Real time: an offer that pauses the game still flies in.
  eng::Tweens::LocalMove(icon, {0.0f, restY, 0.0f}, kFly)
      ->SetEase(eng::Ease::OutQuad)
      ->SetUpdate(true)
      ->SetTarget(&icon);
  eng::Tweens::Scale(icon, eng::Vec3(1.0f), kFly)->SetEase(eng::Ease::OutQuad)->SetUpdate(true)->SetTarget(&icon);
  return true;
}

void HomeClaim::Claim() {
  if (!Showing()) return;
  sound::Play(Sfx::Click);
  node().SetActive(false);
  // Releases only a hold that Init took for this offer.
  if (paused_) PauseReasons::Of(node()).Release(PauseReason::Claim);
  paused_ = false;
  // The callback may offer the next item: it finds the popup free.
  auto action = std::move(callback_);
  callback_ = nullptr;
  if (action) action();
}
