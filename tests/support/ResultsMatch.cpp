#include "support/ResultsMatch.h"

#include "engine/core/Node.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/results/ClaimReward.h"
#include "game/results/Revive.h"
#include "game/results/Win.h"
#include "game/services/MaxController.h"

namespace testing_support {

void ScriptedAds::ShowInterstitial() {
  showing_ = true;
  rewarded_ = false;
  ++interstitialsShown;
  if (events.interstitialDisplayed) events.interstitialDisplayed();
}

void ScriptedAds::ShowRewarded() {
  showing_ = true;
  rewarded_ = true;
  ++rewardedShown;
  if (events.rewardedDisplayed) events.rewardedDisplayed();
}

void ScriptedAds::Update() {
  if (!deliver_) return;
  deliver_ = false;
  if (!showing_ || !rewarded_) return;
  showing_ = false;
  if (events.rewardReceived) events.rewardReceived();
  if (events.rewardedHidden) events.rewardedHidden();
}

void ScriptedAds::Close() {
  if (!showing_) return;
  showing_ = false;
  if (rewarded_) {
    if (events.rewardedHidden) events.rewardedHidden();
  } else if (events.interstitialHidden) {
    events.interstitialHidden();
  }
}

namespace {
HarnessOptions Options(const std::string& userDir) {
  HarnessOptions o;
  o.userDir = userDir;
  return o;
}

// The controller lives across loads, as the game's does, and is there before
// the match is built, as the loading scene makes it in the game.
Harness& WithAds(Harness& h, ScriptedAds*& network, MaxController*& ads) {
  eng::Node& n = h.engine().scenes.Persistent().CreateNode("Ads", false);
  network = &n.AddComponent<ScriptedAds>();
  ads = &n.AddComponent<MaxController>();
  ads->provider = network;
  n.SetActive(true);
  return h;
}
}  // namespace

ResultsMatch::ResultsMatch(int mode, const std::string& userDir, int skins)
    : hp(std::make_unique<Harness>(Options(userDir))),
      h(*hp),
      f(WithAds(h, network, ads), mode, skins, false, {.resultPanels = true}) {
  h.engine().scenes.Register("Gameplay", [this](eng::Scene& s) {
    ++replays;
    if (const auto* c = std::any_cast<MatchConfig>(&s.LoadArgs())) replayMode = c->mode;
  });
  win = f.win;
  revive = f.revivePanel;
  claim = f.claim;
  f.match->state->PlayWithoutClock();
}

}  // namespace testing_support
