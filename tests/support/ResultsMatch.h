#pragma once
// A bare running match (MatchFixture) with the real result panels and an ad
// controller whose advert network the test drives: it is always ready unless
// told otherwise, and shows nothing until the test delivers or closes.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/match/MatchMode.h"
#include "game/services/AdProvider.h"
#include "support/MatchFixture.h"

class MaxController;
class ClaimReward;

namespace testing_support {

class ScriptedAds : public eng::Component, public AdProvider {
 public:
  // Loads answer at once: filled while these hold, NO_FILL otherwise.
  bool interstitialReady = true;
  bool rewardedReady = true;
  bool bannerReady = true;
  int interstitialsShown = 0;
  int rewardedShown = 0;
  int loads[kAdFormatCount] = {0, 0, 0};          // load requests per format
  std::vector<double> loadTimes[kAdFormatCount];  // real seconds since start-up of each request
  bool bannerShown = false;
  AdConsent consent;  // as the controller initialised the network
  bool initialised = false;
  void Initialise(const AdConsent& c, std::function<void()> done) override;
  void Load(AdFormat format, const std::string& unit) override;
  bool IsReady(AdFormat format) const override;
  void Show(AdFormat format) override;
  void Hide(AdFormat format) override;
  // The video plays to its end: the reward, then the close, answered in the
  // network's next update (as a network's answers come during a frame).
  void Deliver() { deliver_ = true; }
  void Update() override;
  // Closed without a reward (a rewarded video) or simply closed (an interstitial).
  void Close();
  bool Showing() const { return showing_; }

 private:
  bool loaded_[kAdFormatCount] = {false, false, false};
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
