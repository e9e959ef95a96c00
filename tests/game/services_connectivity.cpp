// The connectivity gate: the no-connection panel decided at every return to
// the foreground, over every screen, taking the taps; its button and the
// second-by-second re-check; the change signal that hides it; a match held
// still under it.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/scenes/LoadingScene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/home/Home.h"
#include "game/home/MngHome.h"
#include "game/home/ModeUI.h"
#include "game/match/PauseReasons.h"
#include "game/services/LostConnect.h"
#include "game/shell/Loading.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

struct Gate {
  Gate() {
    content::RegisterScenes(h.engine().scenes);
    h.engine().scenes.Register("Gameplay", [this](eng::Scene&) { ++matches; });
    content::ServiceSettings answered;
    answered.consent = UMPManager::Preset::Accept;  // as a scripted run's --consent
    content::BuildKeptManagers(h.engine().scenes.Persistent(), answered);
    Loading::Flow().begin = true;
    prefs::Nickname().Set("Ana");
    h.Load("Home");
    h.Step(2);
  }
  LostConnect& gate() { return *h.engine().scenes.Persistent().Find("LostConnect")->GetComponent<LostConnect>(); }
  bool Showing() { return gate().lost->ActiveInHierarchy(); }
  eng::Vec2 Middle(eng::Node& n) {
    eng::Vec2 c[4];
    n.GetComponent<eng::RectTransform>()->WorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
  }
  void Tap(eng::Vec2 p) {
    h.TouchDown(0, p.x, p.y);
    h.Step();
    h.TouchUp(0, p.x, p.y);
    h.Step();
  }
  void Offline() { h.engine().network.SetMode(eng::NetworkMode::Offline); }
  void Online() { h.engine().network.SetMode(eng::NetworkMode::Online); }

  Harness h;
  int matches = 0;
};

TEST(ConnectivityGate, DecidedAtEveryReturnToTheForeground) {
  Gate g;
  EXPECT_FALSE(g.Showing());
  g.Offline();
  g.h.Step(30);
  EXPECT_FALSE(g.Showing()) << "in the foreground the gate only judges at a return";
  g.h.engine().SendApplicationPause(true);
  g.h.engine().SendApplicationFocus(false);
  EXPECT_FALSE(g.Showing()) << "leaving does nothing";
  g.h.engine().SendApplicationPause(false);
  EXPECT_TRUE(g.Showing());

  // A panel left over from before goes at a focus gain with access.
  g.Online();  // (hides it too, through the change signal)
  g.gate().lost->SetActive(true);
  g.h.engine().SendApplicationFocus(true);
  EXPECT_FALSE(g.Showing());
  g.Offline();
  g.h.engine().SendApplicationFocus(true);
  EXPECT_TRUE(g.Showing());
}

TEST(ConnectivityGate, ThePanelCoversHomeAndTakesItsTaps) {
  Gate g;
  g.Offline();
  g.h.engine().SendApplicationFocus(true);
  ASSERT_TRUE(g.Showing());
  ModeUI& card = *MngHome::ins->home->modeUIs.at(0);
  g.Tap(g.Middle(card.node()));
  g.h.Step(30);
  EXPECT_EQ(g.matches, 0) << "a card under the panel cannot be played";
  EXPECT_EQ(g.h.engine().scenes.Active()->Name(), "Home");

  // The button: asks for help (a forced network opens nothing, so the hint shows) and checks every second.
  g.Tap(g.Middle(*g.h.engine().scenes.Persistent().Find("LostConnect/Lost/Popup/Connect")));
  EXPECT_TRUE(g.gate().Checking());
  EXPECT_FALSE(g.gate().hint->text.empty());
  g.h.StepSeconds(3.0f);
  EXPECT_TRUE(g.Showing());
  EXPECT_TRUE(g.gate().Checking());
  // The re-check runs on real seconds: a hidden panel comes back within one even with time stopped.
  g.h.engine().time.timeScale = 0.0f;
  g.gate().lost->SetActive(false);
  g.h.StepSeconds(1.05f);
  EXPECT_TRUE(g.Showing());
  g.h.engine().time.timeScale = 1.0f;

  // Access returns: the change signal hides it in the same frame, and the checking stops.
  g.Online();
  EXPECT_FALSE(g.Showing());
  EXPECT_FALSE(g.gate().Checking());
  EXPECT_TRUE(g.gate().hint->text.empty());
  g.Tap(g.Middle(card.node()));
  g.h.Step(30);
  EXPECT_EQ(g.matches, 1) << "with the panel gone the same tap plays";
}

TEST(ConnectivityGate, AMatchStandsStillUnderThePanel) {
  Harness h;
  content::RegisterScenes(h.engine().scenes);
  ASSERT_TRUE(content::LoadMatch(h.engine().scenes, MatchMode::Batteries));
  h.Step(3);
  PauseReasons& reasons = PauseReasons::Of(*h.engine().scenes.Active());
  h.engine().network.SetMode(eng::NetworkMode::Offline);
  h.engine().SendApplicationPause(true);
  h.engine().SendApplicationPause(false);
  EXPECT_TRUE(reasons.Holds(PauseReason::NoConnection));
  EXPECT_EQ(h.engine().time.timeScale, 0.0f);
  h.engine().network.SetMode(eng::NetworkMode::Online);
  EXPECT_FALSE(reasons.Holds(PauseReason::NoConnection));

  // A match that starts while the panel shows starts held.
  h.engine().network.SetMode(eng::NetworkMode::Offline);
  h.engine().SendApplicationFocus(true);
  ASSERT_TRUE(content::LoadMatch(h.engine().scenes, MatchMode::Eggs));
  h.Step(3);
  EXPECT_TRUE(PauseReasons::Of(*h.engine().scenes.Active()).Holds(PauseReason::NoConnection));
}

}  // namespace
