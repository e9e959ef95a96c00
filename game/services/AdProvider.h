#pragma once
// What the ad controller needs of an advert network: whether each video
// format is ready, showing it, and the events it answers with. The desktop
// game's network is HouseAds (the game's own full-screen adverts); tests
// bring one that answers as they tell it.
#include <functional>

// The network's answers, set by the ad controller. Each may be empty.
struct AdEvents {
  std::function<void()> interstitialDisplayed;
  std::function<void()> interstitialHidden;  // the user closed it
  std::function<void()> rewardedDisplayed;
  std::function<void()> rewardReceived;  // the video played to its end
  std::function<void()> rewardedHidden;  // closed, with or without the reward
};

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  virtual bool InterstitialReady() const = 0;
  virtual bool RewardedReady() const = 0;
  // Call only when ready; the answers come through `events`.
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewarded() = 0;

  AdEvents events;
};
