/*
 * Puts the real result panels and a scripted advert network into a fixture match, and records the
 * replays the panels ask for. The panels take the place of the fixture's bare ones, while the ad
 * controller sits on a persistent node. Showing an advert only changes state and raises an event;
 * the test then ends it with Deliver or Close.
 */
#include "support/ResultsMatch.h"

#include "content/scenes/ResultPanels.h"
#include "engine/core/Node.h"
#include "game/match/MatchContext.h"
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

// A delivery request is used up even when no rewarded video is showing, so it cannot leak into a
// later one. The showing flag drops before the events, so a handler already finds the network
// free, and the reward comes before the close.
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
}  // namespace

ResultsMatch::ResultsMatch(int mode, const std::string& userDir, int skins)
    : hp(std::make_unique<Harness>(Options(userDir))), h(*hp), f(h, mode, skins) {
  h.engine().scenes.Register("Gameplay", [this](eng::Scene& s) {
    ++replays;
    // The pointer form of any_cast gives null for other load arguments, so such a load is counted
    // but leaves the recorded mode as it was.
    if (const auto* c = std::any_cast<MatchConfig>(&s.LoadArgs())) replayMode = c->mode;
  });
  eng::Scene& scene = *h.engine().scenes.Active();
  const content::ResultPanels panels = content::BuildResultPanels(scene, f.shop);
  win = panels.win;
  revive = panels.revive;
  claim = panels.claimReward;
  MngUI& ui = *f.match->ui;
  // The UI manager, the fixture and the match callbacks are all repointed, or some paths would
  // still open the bare panels.
  ui.win = win;
  ui.revive = &revive->node();
  ui.claimReward = &claim->node();
  f.win = win;
  f.revive = &revive->node();
  f.revivePanel = revive;
  f.match->victory = [this] { win->Init(); };
  f.match->defeat = [this] { revive->InitLose(); };
  f.match->timeOut = [this] { revive->InitRevive(); };

  // The controller lives across loads, as the game's does.
  eng::Node& n = h.engine().scenes.Persistent().CreateNode("Ads", false);
  network = &n.AddComponent<ScriptedAds>();
  ads = &n.AddComponent<MaxController>();
  ads->provider = network;
  // Switched on only once the provider is set, so the controller is never active without one.
  n.SetActive(true);
  f.match->isPlay = true;
}

}  // namespace testing_support
