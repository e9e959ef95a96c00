#pragma once
// The one gateway between the game and its advert network: interstitials at
// the game's natural breaks, at most one per interval of unpaused play, and
// rewarded videos whose caller's action runs only once the network confirms
// the reward. A build setting, no_ads, turns adverts off and grants every
// rewarded action at once. Lives for the whole process (the first instance
// wins; a later copy destroys itself).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"

class AdProvider;

class MaxController : public eng::Component {
 public:
  int ads_interval = 30;  // game seconds after an interstitial closes before the next may show
  bool resume_ads = true;
  bool no_ads = false;
  bool isHome = false;             // set by the home screen's buttons
  bool isShowIntertitial = true;   // the interval since the last interstitial has passed
  float timer = 0.0f;              // game seconds counted by the interval wait
  bool isReward = true;            // false while a rewarded video has not granted its reward
  AdProvider* provider = nullptr;  // the advert network, on this node; none: no advert is ever ready

  static MaxController* ins;  // the surviving instance

  void Awake() override;
  void OnDestroy() override;

  // Shows an interstitial if the "NoAds" purchase allows it, the interval has
  // passed and one is ready; otherwise nothing (the call is not remembered).
  void ShowInterstitial();
  // Shows a rewarded video and runs `callback` once its reward is granted.
  // Nothing tells the caller when no video was ready: the callback never runs.
  // The callback belongs to `owner` and is dropped if the owner is destroyed
  // first (its scene may be gone by the time a reward arrives). Only the last
  // video's reward pays: showing a new one drops the earlier pending callback.
  void ShowRewardedAd(eng::Component& owner, std::function<void()> callback);
  bool IsInterstitialLoaded() const;
  bool IsRewardedAdLoaded() const;
  // Whether a rewarded callback is waiting for its reward.
  bool RewardPending() const { return rewardPending_; }
  // A full-screen advert shows: the game under it should stand still.
  bool Showing() const { return showing_; }

  // An advert takes the screen (true) or gives it back (false).
  eng::Signal<bool> screenTaken;
  // An interstitial closed with no finger on the screen: a thumb held when it opened never lifted.
  eng::Signal<> touchesLost;

 private:
  friend struct MaxControllerWaits;
  // Points the network's answers at this controller (also when it was set after Awake).
  void Connect();
  void OnInterstitialHidden();
  void OnRewardReceived();
  unsigned rewardTicket_ = 0;  // names the newest reward wait
  bool rewardPending_ = false;
  bool showing_ = false;
  void SetShowing(bool on);
};

// The panels' way to the controller: through the surviving instance, with an
// error line (and nothing shown or granted) in a run that has none.
namespace ads {
void ShowRewardedAd(eng::Component& owner, std::function<void()> callback);
void ShowInterstitial();
}  // namespace ads
