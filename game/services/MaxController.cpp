#include "game/services/MaxController.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Tasks.h"
#include "engine/runtime/Engine.h"
#include "game/base/PrefKeys.h"
#include "game/services/AdProvider.h"
#include "game/services/Attribution.h"

MaxController* MaxController::ins = nullptr;

// The controller's two waiting tasks, as free coroutines so their frames hold
// only what they are given.
struct MaxControllerWaits {
  // Looks at the reward flag once a frame. The grant runs in the frame the
  // reward came, before the time scale the reward restored lets a single frame
  // of the match under a paused panel play on (a frame in which the player
  // killed under the defeat panel could still deliver and win).
  static eng::Task Reward(MaxController* c, unsigned ticket, eng::Handle<eng::Component> owner,
                          std::function<void()> callback) {
    while (true) {
      if (ticket != c->rewardTicket_) co_return;  // a newer video took over
      if (c->isReward) break;
      co_await eng::NextFrame();
    }
    c->rewardPending_ = false;
    if (!owner) {
      eng::Log::Info("ads: a reward arrived after the screen that asked for it had gone; nothing granted");
      co_return;
    }
    callback();
  }

  // Counts unpaused game time, only while no rewarded video is waiting for
  // its reward; stopping it keeps what it counted.
  static eng::Task Interval(MaxController* c, float period) {
    while (true) {
      co_await eng::EndOfFrame();
      if (c->isReward) c->timer += eng::Engine::Current().time.deltaTime;
      if (c->timer >= period) break;
    }
    c->timer = 0.0f;
    c->isShowIntertitial = true;
  }
};

void MaxController::Awake() {
  if (ins && ins != this) {
    node().Destroy();
    return;
  }
  ins = this;
  node().DontDestroyOnLoad();
  if (!provider) eng::Log::Error("ads: the ad controller has no advert network; no advert will show");
  Connect();
}

void MaxController::Connect() {
  if (!provider) return;
  provider->events.interstitialDisplayed = [this] {
    SetShowing(true);
    attribution::SendEvent("af_inters_displayed");
  };
  provider->events.interstitialHidden = [this] {
    SetShowing(false);
    OnInterstitialHidden();
  };
  provider->events.rewardedDisplayed = [this] {
    SetShowing(true);
    attribution::SendEvent("af_rewarded_ad_displayed");
  };
  provider->events.rewardReceived = [this] { OnRewardReceived(); };
  provider->events.rewardedHidden = [this] { SetShowing(false); };
}

void MaxController::OnDestroy() {
  if (ins == this) ins = nullptr;
  if (provider) provider->events = {};
}

bool MaxController::IsInterstitialLoaded() const { return provider && provider->InterstitialReady(); }
bool MaxController::IsRewardedAdLoaded() const { return provider && provider->RewardedReady(); }

void MaxController::ShowInterstitial() {
  if (prefs::NoAds().Get() != 0) return;
  if (no_ads) return;
  attribution::SendEvent("af_inters_ad_eligible");
  if (!isShowIntertitial || !IsInterstitialLoaded()) return;
  isShowIntertitial = false;
  Connect();
  provider->ShowInterstitial();
}

void MaxController::ShowRewardedAd(eng::Component& owner, std::function<void()> callback) {
  if (!callback) return;
  if (no_ads) {
    callback();
    return;
  }
  attribution::SendEvent("af_rewarded_ad_eligible");
  if (!IsRewardedAdLoaded()) {
    eng::Log::Info("ads: no rewarded video is ready");
    return;
  }
  isReward = false;
  rewardPending_ = true;
  StartTask(MaxControllerWaits::Reward(this, ++rewardTicket_, owner.GetHandle(), std::move(callback)));
  Connect();
  provider->ShowRewarded();
}

void MaxController::SetShowing(bool on) {
  if (showing_ == on) return;
  showing_ = on;
  screenTaken.Emit(on);
}

void MaxController::OnRewardReceived() {
  isReward = true;
  eng::Log::Info("Rewarded ad received reward");
}

void MaxController::OnInterstitialHidden() {
  // Every waiting task of the controller ends here, pending reward waits included.
  StopAllTasks();
  rewardPending_ = false;
  StartTask(MaxControllerWaits::Interval(this, static_cast<float>(ads_interval)));
  // A finger that was down when the advert opened never lifted on the stick.
  if (E().input.TouchCount() == 0) touchesLost.Emit();
  eng::Log::Info("ads: interstitial closed; the next may show after " + std::to_string(ads_interval) + " s");
}

namespace ads {
void ShowRewardedAd(eng::Component& owner, std::function<void()> callback) {
  if (!MaxController::ins) {
    eng::Log::Error("ads: no ad controller runs; the rewarded video is not shown");
    return;
  }
  MaxController::ins->ShowRewardedAd(owner, std::move(callback));
}

void ShowInterstitial() {
  if (!MaxController::ins) {
    eng::Log::Error("ads: no ad controller runs; the interstitial is not shown");
    return;
  }
  MaxController::ins->ShowInterstitial();
}
}  // namespace ads
