/*
 * Runs a match whose adverts are scripted by the test. MaxController talks to ScriptedAds as its
 * provider; loads answer inside the call, while a shown video stays open until Deliver or Close
 * ends it and the events flow back to the controller. ResultsMatch puts this pair in the
 * persistent scene, builds the match, and records replays instead of loading them.
 */
#include "support/ResultsMatch.h"

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/results/ClaimReward.h"
#include "game/results/Revive.h"
#include "game/results/Win.h"
#include "game/services/MaxController.h"

namespace testing_support {

void ScriptedAds::Initialise(const AdConsent& c, std::function<void()> done) {
  consent = c;
  initialised = true;
  if (done) done();
}

void ScriptedAds::Load(AdFormat f, const std::string&) {
  const auto i = static_cast<size_t>(f);
  ++loads[i];
  // Failed requests are counted and timed too, so tests can measure the gaps between retries.
  loadTimes[i].push_back(E().time.RealtimeSinceStartup());
  const bool fills = f == AdFormat::Interstitial ? interstitialReady
                     : f == AdFormat::Rewarded   ? rewardedReady
                                                 : bannerReady;
  if (!fills) {
    if (events.loadFailed) events.loadFailed(f, "NO_FILL");
    return;
  }
  loaded_[i] = true;
  if (events.loaded) events.loaded(f);
}

// No full-screen advert is ready while another is showing; a banner is not held back by that.
bool ScriptedAds::IsReady(AdFormat f) const {
  const bool ready = f == AdFormat::Interstitial ? interstitialReady
                     : f == AdFormat::Rewarded   ? rewardedReady
                                                 : bannerReady;
  // A test that sets a format ready means one is loaded.
  return ready && (f == AdFormat::Banner || !showing_);
}

void ScriptedAds::Show(AdFormat f) {
  if (f == AdFormat::Banner) {
    bannerShown = true;
    return;
  }
  showing_ = true;
  rewarded_ = f == AdFormat::Rewarded;
  loaded_[static_cast<size_t>(f)] = false;
  ++(rewarded_ ? rewardedShown : interstitialsShown);
  if (events.displayed) events.displayed(f);
}

void ScriptedAds::Hide(AdFormat f) {
  if (f == AdFormat::Banner) bannerShown = false;
}

void ScriptedAds::Update() {
  if (!deliver_) return;
  // The request is used up even when no rewarded video is showing, so it cannot reward a later
  // one.
  deliver_ = false;
  if (!showing_ || !rewarded_) return;
  showing_ = false;
  if (events.rewardReceived) events.rewardReceived();
  if (events.hidden) events.hidden(AdFormat::Rewarded);
}

void ScriptedAds::Close() {
  if (!showing_) return;
  // Cleared before the event, so a handler that asks IsReady no longer finds this advert in the
  // way.
  showing_ = false;
  if (events.hidden) events.hidden(rewarded_ ? AdFormat::Rewarded : AdFormat::Interstitial);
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
  // The node stays inactive until the provider is set, so the controller has its network when it
  // wakes.
  eng::Node& n = h.engine().scenes.Persistent().CreateNode("Ads", false);
  network = &n.AddComponent<ScriptedAds>();
  ads = &n.AddComponent<MaxController>();
  ads->provider = network;
  n.SetActive(true);
  return h;
}
}  // namespace

// Member order matters: `ads` and `network` are declared before `f`, so their null defaults are
// applied before WithAds fills them.
ResultsMatch::ResultsMatch(int mode, const std::string& userDir, int skins)
    : hp(std::make_unique<Harness>(Options(userDir))),
      h(*hp),
      f(WithAds(h, network, ads), mode, skins, false, {.resultPanels = true}) {
  h.engine().scenes.Register("Gameplay", [this](eng::Scene& s) {
    ++replays;
    // Load arguments of another type leave `replayMode` as it was.
    if (const auto* c = std::any_cast<MatchConfig>(&s.LoadArgs())) replayMode = c->mode;
  });
  win = f.win;
  revive = f.revivePanel;
  claim = f.claim;
  f.match->state->PlayWithoutClock();
}

}  // namespace testing_support
