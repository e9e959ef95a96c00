#pragma once
// A bare running match (MatchFixture) with the real result panels and an ad
// controller whose advert network the test drives: it is always ready unless
// told otherwise, and shows nothing until the test delivers or closes.
#include <memory>

#include "engine/core/Component.h"
#include "game/match/MatchMode.h"
#include "game/services/AdProvider.h"
#include "support/MatchFixture.h"

class MaxController;
class ClaimReward;

namespace testing_support {

class ScriptedAds : public eng::Component, public AdProvider {
 public:
  bool interstitialReady = true;
  bool rewardedReady = true;
  int interstitialsShown = 0;
  int rewardedShown = 0;
  bool InterstitialReady() const override { return interstitialReady && !showing_; }
  bool RewardedReady() const override { return rewardedReady && !showing_; }
  void ShowInterstitial() override;
  void ShowRewarded() override;
  // The video plays to its end: the reward, then the close, answered in the
  // network's next update (as a network's answers come during a frame).
  void Deliver() { deliver_ = true; }
  void Update() override;
  // Closed without a reward (a rewarded video) or simply closed (an interstitial).
  void Close();
  bool Showing() const { return showing_; }

 private:
  bool showing_ = false;
  bool rewarded_ = false;
  bool deliver_ = false;
};

struct ResultsMatch {
  // `userDir` empty: the store lives in memory for this match only.
  explicit ResultsMatch(int mode, const std::string& userDir = "", int skins = 40);
  std::unique_ptr<Harness> hp;
  Harness& h;
  // Made before the match (declared before it), as the game makes its controller first.
  MaxController* ads = nullptr;
  ScriptedAds* network = nullptr;
  MatchFixture f;
  Win* win = nullptr;
  Revive* revive = nullptr;
  ClaimReward* claim = nullptr;
  MatchContext& match() { return *f.match; }
  // Loads of "Gameplay" the panels made (a recording builder stands in for the
  // real scene), and the mode the last one carried.
  int replays = 0;
  MatchMode replayMode = kDefaultMode;
};

}  // namespace testing_support
