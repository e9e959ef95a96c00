// The booster popup on the real HUD and popup content over a bare match, with
// an advert network the test answers: its layout per mode and screen, each
// booster granted only by a finished video (with its diamond), the popup's
// close, and how the countdown and the fight's start go with it.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/BoosterPopup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/characters/Player.h"
#include "game/hud/Boosters.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/services/MaxController.h"
#include "game/shell/Setting.h"
#include "support/HudMatch.h"
#include "support/ResultsMatch.h"

using testing_support::HarnessOptions;
using testing_support::HudMatch;
using testing_support::ScriptedAds;

namespace {

// One at a time: the ad controller of a second would give way to the first's.
struct PopupMatch {
  explicit PopupMatch(int mode, int width = 1920, int height = 1080)
      : m(
            mode, [this](HudMatch& hm) { Build(hm); }, Screen(width, height)) {}

  static HarnessOptions Screen(int width, int height) {
    HarnessOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
  }
  void Build(HudMatch& hm) {
    eng::Node& ads = hm.h.engine().scenes.Persistent().CreateNode("Ads", false);
    network = &ads.AddComponent<ScriptedAds>();
    ads.AddComponent<MaxController>().provider = network;
    ads.SetActive(true);
    popup = &content::BuildBoosterPopup(*hm.h.engine().scenes.Active(), hm.hud());
    hm.f.match->ui->boosters = &popup->node();
  }

  bool Open() { return popup->node().ActiveSelf(); }
  eng::Vec2 Centre(const eng::Node& n) {
    eng::Vec2 c[4];
    n.GetComponent<eng::RectTransform>()->WorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
  }
  // A finger's tap on the middle of a button of the popup, through the UI's touch routing.
  void Tap(const eng::Node& button) {
    const eng::Vec2 at = Centre(button);
    m.h.TouchDown(7, at.x, at.y);
    m.h.Step();
    m.h.TouchUp(7, at.x, at.y);
    m.h.Step();
  }
  eng::Node& Button(const char* which) {
    if (std::string(which) == "speed") return *popup->speed;
    if (std::string(which) == "time") return *popup->time;
    return *popup->magnet;
  }
  bool CountdownInPopup() { return m.hud().textStartTime->node().IsChildOf(&popup->node()); }
  bool CountdownInHud() { return m.hud().textStartTime->node().Parent() == m.hud().bgTimeStart; }

  ScriptedAds* network = nullptr;
  Boosters* popup = nullptr;
  HudMatch m;
};

}  // namespace

TEST(BoosterPopup, OpensWithTheMatchLaidOutForItsModeAndScreen) {
  struct Case {
    int mode, width, height;
    const char* timeCaption;
    bool magnet;
    float fit;
  } cases[] = {
      {0, 1920, 1080, "+20 SECONDS", true, 1.0f},
      {1, 1280, 720, "-20 SECONDS", true, 1.0f},
      {3, 2400, 1080, "+20 SECONDS", false, 0.8f},
      {0, 2400, 1080, "+20 SECONDS", true, 0.8f},
  };
  for (const Case& c : cases) {
    PopupMatch p(c.mode, c.width, c.height);
    const std::string what =
        "mode " + std::to_string(c.mode) + " at " + std::to_string(c.width) + "x" + std::to_string(c.height);
    p.m.h.Step();
    ASSERT_TRUE(p.Open()) << what;
    EXPECT_EQ(p.popup->titleTime->text, c.timeCaption) << what;
    EXPECT_EQ(p.popup->magnet->ActiveSelf(), c.magnet) << what;
    EXPECT_NEAR(p.popup->popup->LocalScale().x, c.fit, 1e-4f) << what;
    EXPECT_NEAR(p.popup->popup->LocalScale().y, c.fit, 1e-4f) << what;
    EXPECT_EQ(p.popup->popup->LocalScale().z, 1.0f) << what;
    // The countdown shows inside the popup; the fight has none.
    EXPECT_TRUE(p.CountdownInPopup()) << what;
    EXPECT_EQ(p.m.hud().textStartTime->node().ActiveInHierarchy(), c.mode != 1) << what;

    // Every button lies wholly on the screen and is big enough for a thumb
    // (at least 7 % of the screen's height: about 5 mm on a phone).
    for (eng::Node* b : {p.popup->speed, p.popup->time, p.popup->magnet, p.popup->close}) {
      if (!b->ActiveSelf()) continue;
      eng::Vec2 k[4];
      b->GetComponent<eng::RectTransform>()->WorldCorners(k);
      EXPECT_GE(k[0].x, 0.0f) << what << " " << b->Name();
      EXPECT_GE(k[0].y, 0.0f) << what << " " << b->Name();
      EXPECT_LE(k[2].x, static_cast<float>(c.width)) << what << " " << b->Name();
      EXPECT_LE(k[2].y, static_cast<float>(c.height)) << what << " " << b->Name();
      EXPECT_GE(k[2].y - k[0].y, 0.07f * static_cast<float>(c.height)) << what << " " << b->Name();
    }
    // Every caption fits its card, and the frame's title and hint stay clear
    // of the cards (reference pixels, inside the frame).
    for (eng::Node* b : {p.popup->speed, p.popup->time, p.popup->magnet}) {
      if (!b->ActiveSelf()) continue;
      eng::Text* caption = b->Find("Caption")->GetComponent<eng::Text>();
      EXPECT_LE(caption->PreferredWidth(), b->GetComponent<eng::RectTransform>()->sizeDelta.x - 10.0f)
          << what << " " << caption->text;
      const float cardTop = b->LocalPosition().y + b->GetComponent<eng::RectTransform>()->sizeDelta.y * 0.5f;
      for (const char* above : {"Title", "Hint"}) {
        const eng::Node* t = p.popup->popup->Find(above);
        EXPECT_GE(t->LocalPosition().y - t->GetComponent<eng::RectTransform>()->sizeDelta.y * 0.5f, cardTop)
            << what << " " << above;
      }
    }
    // Without the magnet the two boosters stand centred, side by side.
    if (!c.magnet) {
      EXPECT_EQ(p.popup->speed->LocalPosition(), (eng::Vec3{-200.0f, 58.65f, 0.0f})) << what;
      EXPECT_EQ(p.popup->time->LocalPosition(), (eng::Vec3{200.0f, 58.65f, 0.0f})) << what;
      EXPECT_NEAR(p.Centre(*p.popup->speed).x + p.Centre(*p.popup->time).x, static_cast<float>(c.width), 1.0f) << what;
    }
  }
}

TEST(BoosterPopup, EachBoosterComesOnlyWithItsFinishedVideoAlongWithADiamond) {
  struct Case {
    int mode;
    const char* booster;
    const char* clock;  // when the clock first shows
  } cases[] = {
      {0, "speed", "00:35"}, {0, "time", "00:55"}, {0, "magnet", "00:35"},
      {1, "speed", "00:35"}, {1, "time", "00:15"}, {4, "time", "01:10"},
  };
  for (const Case& c : cases) {
    PopupMatch p(c.mode);
    const std::string what = std::string(c.booster) + " in mode " + std::to_string(c.mode);
    Player& player = *p.m.f.player;
    const int diamonds = prefs::Diamond().Get();
    p.Tap(p.Button(c.booster));
    EXPECT_EQ(p.network->rewardedShown, 1) << what;
    p.m.h.Step(20);  // the video plays: nothing is granted yet
    EXPECT_TRUE(p.Open()) << what;
    EXPECT_EQ(prefs::Diamond().Get(), diamonds) << what;
    EXPECT_FALSE(player.isBoostSpeed || player.isMagnet) << what;

    p.network->Deliver();
    p.m.h.Step(2);
    EXPECT_FALSE(p.Open()) << what;  // one booster a match: the first reward closes the popup
    EXPECT_EQ(prefs::Diamond().Get(), diamonds + 1) << what;
    EXPECT_EQ(player.isBoostSpeed, std::string(c.booster) == "speed") << what;
    EXPECT_EQ(player.speed, std::string(c.booster) == "speed" ? 20.0f : 12.0f) << what;
    EXPECT_EQ(player.isMagnet, std::string(c.booster) == "magnet") << what;
    if (c.mode == 1) {
      // The fight starts as the popup closes.
      EXPECT_TRUE(p.m.f.match->Playing()) << what;
      EXPECT_TRUE(p.m.ClockShown()) << what;
    } else {
      // The countdown goes on, back in the HUD's band, and starts the clock.
      EXPECT_TRUE(p.CountdownInHud()) << what;
      EXPECT_TRUE(p.m.hud().textStartTime->node().ActiveInHierarchy()) << what;
      EXPECT_FALSE(p.m.f.match->Playing()) << what;
      p.m.h.StepSeconds(7.0f);
      EXPECT_TRUE(p.m.ClockShown()) << what;
    }
    // The clock was started just now or within the last few frames.
    EXPECT_EQ(p.m.Clock(), c.clock) << what;
  }
}

TEST(BoosterPopup, AnUnfinishedVideoLeavesItOpenAndTheCountdownClosesIt) {
  {
    // Closed before its end: no booster and no diamond, and the popup stays.
    PopupMatch p(0);
    const int diamonds = prefs::Diamond().Get();
    p.Tap(*p.popup->time);
    p.network->Close();
    p.m.h.Step(5);
    EXPECT_TRUE(p.Open());
    EXPECT_TRUE(p.CountdownInPopup());
    // A second try whose video is still playing when the countdown ends: the
    // clock has started from the length it had, so the late reward pays the
    // diamond but no time.
    p.Tap(*p.popup->time);
    EXPECT_EQ(p.network->rewardedShown, 2);
    p.m.h.StepSeconds(7.0f);
    EXPECT_FALSE(p.Open());
    EXPECT_EQ(p.m.Clock(), "00:35");
    p.network->Deliver();
    p.m.h.Step(2);
    EXPECT_EQ(prefs::Diamond().Get(), diamonds + 1);
    p.m.h.StepSeconds(1.0f);
    EXPECT_EQ(p.m.Clock(), "00:34");
  }  // one ad controller at a time: the process keeps the first

  // The fight has no countdown: an unfinished video leaves it waiting.
  PopupMatch fight(1);
  fight.Tap(*fight.popup->speed);
  fight.network->Close();
  fight.m.h.StepSeconds(10.0f);
  EXPECT_TRUE(fight.Open());
  EXPECT_FALSE(fight.m.f.match->Playing());
  EXPECT_EQ(fight.m.f.player->speed, 12.0f);
}

TEST(BoosterPopup, ItsCloseButtonSkipsTheBoostersAndStartsOnlyTheFight) {
  for (int mode : {0, 1}) {
    PopupMatch p(mode);
    const std::string what = "mode " + std::to_string(mode);
    const int diamonds = prefs::Diamond().Get();
    p.m.h.StepSeconds(2.0f);
    p.Tap(*p.popup->close);
    EXPECT_FALSE(p.Open()) << what;
    EXPECT_EQ(p.network->rewardedShown, 0) << what;
    EXPECT_EQ(prefs::Diamond().Get(), diamonds) << what;
    EXPECT_TRUE(p.CountdownInHud()) << what;
    if (mode == 1) {
      EXPECT_TRUE(p.m.f.match->Playing()) << what;
      EXPECT_EQ(p.m.Clock(), "00:35") << what;
    } else {
      // Still counting down where the HUD shows it; play waits for its end.
      EXPECT_TRUE(p.m.hud().textStartTime->node().ActiveInHierarchy()) << what;
      EXPECT_EQ(p.m.hud().textStartTime->VisibleText(), "GAME WILL START IN  00:05  SECONDS") << what;
      EXPECT_FALSE(p.m.f.match->Playing()) << what;
      p.m.h.StepSeconds(5.0f);
      EXPECT_TRUE(p.m.f.match->Playing()) << what;
      EXPECT_EQ(p.m.Clock(), "00:35") << what;
    }
  }
}

// The pause waits for the popup: a pause asked for while it is open (the
// button, Escape, the window losing focus) opens no pause panel under or over
// it; the moment the popup closes, the pause panel opens and the game stands
// still. Two panels are never on show at once.
TEST(BoosterPopup, APauseAskedForOverThePopupWaitsForItToClose) {
  for (int mode : {0, 1}) {
    PopupMatch p(mode);
    const std::string what = "mode " + std::to_string(mode);
    eng::Node& panel = *p.m.f.match->ui->pause;
    p.m.h.Step(2);
    // The button first, as a finger would press it, then Escape and a lost focus.
    p.m.Tap("Frame/BtnPause");
    p.m.hud().Pause();
    p.m.h.engine().input.QueueKey(eng::Key::Escape, true);
    p.m.h.Step();
    p.m.h.engine().input.QueueKey(eng::Key::Escape, false);
    p.m.h.Step();
    p.m.h.engine().SendApplicationFocus(false);
    p.m.h.Step(3);
    p.m.h.engine().SendApplicationFocus(true);
    p.m.h.Step();
    EXPECT_TRUE(p.Open()) << what;
    EXPECT_FALSE(panel.ActiveInHierarchy()) << what;
    EXPECT_TRUE(p.m.hud().PauseWaiting()) << what;
    EXPECT_FALSE(p.m.f.state->Pause().Paused()) << what;
    // The popup is answered; the pause it waited for comes at once.
    p.Tap(*p.popup->close);
    p.m.h.Step();
    EXPECT_FALSE(p.Open()) << what;
    EXPECT_TRUE(panel.ActiveInHierarchy()) << what;
    EXPECT_TRUE(p.m.f.state->Pause().Paused()) << what;
    EXPECT_FALSE(p.m.hud().node().ActiveSelf()) << what;
    EXPECT_FALSE(p.m.hud().PauseWaiting()) << what;
    // Resumed, the match goes on as it would have; no pause is left waiting.
    p.m.pause->Resume();
    p.m.h.Step(2);
    EXPECT_FALSE(panel.ActiveInHierarchy()) << what;
    EXPECT_FALSE(p.m.f.state->Pause().Paused()) << what;
    EXPECT_EQ(p.m.f.match->Playing(), mode == 1) << what;
  }
}
