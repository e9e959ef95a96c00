#include "game/results/ClaimReward.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Tasks.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/base/PrefKeys.h"
#include "game/base/ScreenFit.h"
#include "game/match/PauseReasons.h"
#include "game/services/MaxController.h"
#include "game/shell/Sounds.h"
#include "game/shop/DataShop.h"

namespace {

constexpr float kBox = 267.0f;  // the picture fits this square, keeping its aspect
constexpr float kFly = 0.5f;

// Each wait counts its own real seconds, so two running at once (the
// wobble's and the lose button's) each take their own time.
eng::Task RealWait(float period, std::function<void()> action) {
  float elapsed = 0.0f;
  while (true) {
    co_await eng::EndOfFrame();
    elapsed += eng::Engine::Current().time.unscaledDeltaTime;
    if (elapsed >= period) break;
  }
  action();
}

}  // namespace

void ClaimReward::Start() {
  if (popup) FitToScreen(*popup);
}

void ClaimReward::Wait(float period, std::function<void()> action) { StartTask(RealWait(period, std::move(action))); }

void ClaimReward::Present(const eng::TexturePtr& sp, const eng::RectTransform& reward) {
  sound::Play(Sfx::RewardShown);
  PauseReasons::Of(node()).Hold(PauseReason::Claim);
  // Shown first, so the canvas is placed on the screen and the frame has its
  // fit before the start position is worked out in the frame's space.
  node().SetActive(true);
  if (popup) FitToScreen(*popup);
  if (!iconReward) return;
  eng::Node& icon = iconReward->node();
  const eng::Vec3 from = reward.node().Position();
  icon.SetPosition({from.x, from.y, icon.Position().z});
  iconReward->SetSprite(sp);
  float width = kBox, height = kBox;
  if (sp && sp->Width() > 0 && sp->Height() > 0) {
    const float w = static_cast<float>(sp->Width()), h = static_cast<float>(sp->Height());
    height = kBox / w * h;
    if (height >= kBox) {
      width = kBox / h * w;
      height = kBox;
    }
  }
  if (auto* rect = icon.GetComponent<eng::RectTransform>()) rect->sizeDelta = {width, height};
  // It starts as large as the picture it flies from.
  const float start = reward.Size().x / width;
  icon.SetLocalScale({start, start, 1.0f});
  eng::Tweens::LocalMove(icon, {0.0f, 8.0f, 0.0f}, kFly)->SetEase(eng::Ease::Linear)->SetUpdate(true)->SetTarget(&icon);
  eng::Tweens::Scale(icon, eng::Vec3(1.0f), kFly)->SetEase(eng::Ease::Linear)->SetUpdate(true)->SetTarget(&icon);
}

void ClaimReward::Wobble() {
  if (!iconReward || !iconReward->node().Parent()) return;
  eng::Node* holder = iconReward->node().Parent();
  eng::Tweens::ShakeRotation(*holder, 5.0f, 20.0f, 10, 90.0f, true)
      ->SetEase(eng::Ease::Linear)
      ->SetUpdate(true)
      ->SetTarget(holder)
      ->OnComplete([holder] {
        holder->SetLocalEulerAngles({0, 0, 0});
      });
}

void ClaimReward::Init(eng::TexturePtr sp, const eng::RectTransform& reward, std::function<void()> action) {
  if (sp != spLast) {
    Present(sp, reward);
    callback = std::move(action);
    Wait(0.5f, [this] { Wobble(); });
    spLast = sp;
  }
  if (claimIt) claimIt->SetActive(true);
  if (getIt) getIt->SetActive(false);
  if (loseIt) loseIt->SetActive(false);
}

void ClaimReward::Init(const eng::RectTransform& reward) {
  const auto* shown = reward.node().GetComponent<eng::Image>();
  Present(shown ? shown->sprite : nullptr, reward);
  Wobble();
  if (claimIt) claimIt->SetActive(false);
  if (getIt) getIt->SetActive(true);
  Wait(3.0f, [this] {
    if (loseIt) loseIt->SetActive(true);
  });
}

void ClaimReward::Claim() {
  sound::Play(Sfx::Click);
  if (iconReward && iconReward->node().Parent()) iconReward->node().Parent()->SetLocalEulerAngles({0, 0, 0});
  node().SetActive(false);
  PauseReasons::Of(node()).Release(PauseReason::Claim);
  if (callback) callback();
}

void ClaimReward::GetIt() {
  sound::Play(Sfx::Click);
  ads::ShowRewardedAd(*this, [this] {
    const eng::TexturePtr shown = iconReward ? iconReward->sprite : nullptr;
    int skin = -1;
    if (dataShop && shown) {
      const auto& table = dataShop->skinIcon;
      if (auto it = std::find(table.begin(), table.end(), shown); it != table.end())
        skin = static_cast<int>(it - table.begin());
    }
    // The skin, the emptied reward bar and the diamond land together: a kill
    // between them must not leave a full bar to claim the skin again.
    const prefs::Batch together;
    if (skin >= 0) {
      prefs::Buy(prefs::kSkin, skin).Set(1);
      prefs::Use(prefs::kSkin, 0).Set(skin);
    } else {
      eng::Log::Error("reward popup: the presented picture is no skin of the shop; no skin granted");
    }
    node().SetActive(false);
    PauseReasons::Of(node()).Release(PauseReason::Claim);
    prefs::WinReward().Set(0.0f);
    prefs::Diamond().Add(1);
    if (callbackRewardWin) callbackRewardWin();
  });
}

void ClaimReward::LoseIt() {
  sound::Play(Sfx::Click);
  node().SetActive(false);
  PauseReasons::Of(node()).Release(PauseReason::Claim);
  prefs::WinReward().Set(0.0f);
  if (callbackRewardWin) callbackRewardWin();
}
