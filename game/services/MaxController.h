#pragma once
// The one gateway between the game and its advert network. It starts the
// network once per process, with the player's consent once that is known;
// keeps one interstitial and one rewarded video loaded (reloading after every
// show, retrying a failed load after 2, 4 ... 12 s of real time); shows
// interstitials at the game's natural breaks, at most one per interval of
// unpaused play, and one when the app comes back to the home screen; runs a
// rewarded caller's action only once the network confirms the reward; keeps
// the banner on the home screen; and reports every paid impression. A build
// setting, no_ads, turns adverts off and grants every rewarded action at once.
// Lives for the whole process (the first instance wins; a later copy destroys
// itself).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/services/AdProvider.h"

class MaxController : public eng::Component {
 public:
  int interstitialRetryAttempt = 0;  // consecutive failed interstitial loads
  bool no_ads = false;
  bool isHome = false;      // set by the home screen's buttons
  bool isBannerAd = false;  // the banner was clicked (the app left through it)
  bool isShowingInterOpenApp = false;
  bool isShowIntertitial = true;  // the interval since the last interstitial has passed
  float timer = 0.0f;             // game seconds counted by the interval wait
  int rewardedRetryAttempt = 0;
  bool isReward = true;     // false while a rewarded video has not granted its reward
  bool isFirstLoad = true;  // the first interstitial has not loaded yet
  int bannerRetryAttempt = 0;
  AdProvider* provider = nullptr;  // the advert network, on this node; none: no advert is ever ready
  // The ad units this game's adverts are asked for (build settings).
  std::string interstitialUnit = "6f3a1c9e2b7d4a58";
  std::string rewardedUnit = "b94e07d2a1c65f3e";
  std::string bannerUnit = "2d8c5b1f7e094a6c";
  float returnDelay = 0.1f;  // real seconds between the app's return and its advert

  static MaxController* ins;  // the surviving instance

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // Shows an interstitial if the "NoAds" purchase allows it, the interval has
  // passed and one is ready; otherwise nothing (the call is not remembered).
  void ShowInterstitial();
  // Shows a rewarded video and runs `callback` once its reward is granted.
  // Nothing tells the caller when no video was ready: the callback never runs.
  // The callback belongs to `owner` and is dropped if the owner is destroyed
  // first (its scene may be gone by the time a reward arrives). Only the last
  // video's reward pays: showing a new one drops the earlier pending callback.
  void ShowRewardedAd(eng::Component& owner, std::function<void()> callback);
  // The home screen asks for the banner when it starts and takes it away when it goes.
  void ShowBanner();
  void HideBanner();
  // The home screen is on show (the return advert's side of the app).
  void SetHomeScreen(bool on);
  bool IsInterstitialLoaded() const;
  bool IsRewardedAdLoaded() const;
  bool Initialised() const { return initialised_; }
  // Whether a rewarded callback is waiting for its reward.
  bool RewardPending() const { return rewardPending_; }
  // A full-screen advert shows: the game under it should stand still.
  bool Showing() const { return showing_; }
  // Real seconds until the format's failed load is tried again; negative: none waits.
  double RetryIn(AdFormat format) const;

  // An advert takes the screen (true) or gives it back (false).
  eng::Signal<bool> screenTaken;
  // An interstitial closed with no finger on the screen: a thumb held when it opened never lifted.
  eng::Signal<> touchesLost;

 private:
  friend struct MaxControllerWaits;
  void Initialise();
  void Connect();
  const std::string& UnitOf(AdFormat format) const;
  void Load(AdFormat format);
  void OnLoaded(AdFormat format);
  void OnLoadFailed(AdFormat format, const std::string& error);
  void OnHidden(AdFormat format);
  void OnInterstitialHidden();
  void OnRewardReceived();
  void OnRevenue(const AdImpression& paid);
  void ShowInterOpenApp();
  bool ReturnAdvertAllowed() const;
  void SetShowing(bool on);

  bool initialised_ = false;
  AdConsent told_;        // what the network was started with
  bool started_ = false;  // the network answered its initialisation
  bool bannerWanted_ = false;
  bool homeScreen_ = false;
  unsigned rewardTicket_ = 0;  // names the newest reward wait
  unsigned intervalTicket_ = 0;
  bool rewardPending_ = false;
  bool showing_ = false;
  // Real-time deadlines (seconds since start-up); negative: nothing waits.
  double retryAt_[kAdFormatCount] = {-1.0, -1.0, -1.0};
  double returnAt_ = -1.0;
};

// The panels' way to the controller: through the surviving instance, with an
// error line (and nothing shown or granted) in a run that has none.
namespace ads {
void ShowRewardedAd(eng::Component& owner, std::function<void()> callback);
void ShowInterstitial();
}  // namespace ads
