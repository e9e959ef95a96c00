// The match HUD on the real HUD content over a bare match: the start countdown,
// the clock and what its end opens, the start gate and the first-match
// tutorial, the buttons, the pause panel and the race's own standings row.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/hud/EleRank.h"
#include "game/hud/Joystick.h"
#include "game/hud/Tutorial.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/results/Win.h"
#include "game/shell/Setting.h"
#include "game/stage/MngPool.h"
#include "support/HudMatch.h"
#include "support/SoundLog.h"

using testing_support::HudMatch;

TEST(HudCountdown, CountsSevenSecondsDownThenStartsTheModesClock) {
  struct Case {
    int mode;
    const char* clock;
  } cases[] = {{0, "00:35"}, {2, "00:35"}, {4, "00:50"}};
  for (const Case& c : cases) {
    HudMatch m(c.mode);
    const std::string what = "mode " + std::to_string(c.mode);
    ASSERT_TRUE(m.f.state->Phase() != MatchPhase::SettingUp) << what;
    EXPECT_EQ(m.f.pool->humans.size(), 9u) << what;
    EXPECT_FALSE(m.f.match->Playing()) << what;  // the stick and the player wait for the clock
    EXPECT_EQ(m.hud().textStartTime->text, "GAME WILL START IN <color=#F6E412> 00:07 </color> SECONDS") << what;
    m.h.StepSeconds(1.02f);
    EXPECT_EQ(m.hud().textStartTime->VisibleText(), "GAME WILL START IN  00:06  SECONDS") << what;
    m.h.StepSeconds(5.0f);
    EXPECT_FALSE(m.ClockShown()) << what;
    EXPECT_TRUE(m.hud().bgTimeStart->ActiveSelf()) << what;
    m.h.StepSeconds(1.0f);
    EXPECT_TRUE(m.ClockShown()) << what;
    EXPECT_TRUE(m.f.match->Playing()) << what;
    EXPECT_EQ(m.Clock(), c.clock) << what;
    EXPECT_FALSE(m.hud().bgTimeStart->ActiveSelf()) << what;
    EXPECT_FALSE(m.hud().textStartTime->node().ActiveInHierarchy()) << what;
    m.h.StepSeconds(1.0f);
    EXPECT_EQ(m.Clock(), c.mode == 4 ? "00:49" : "00:34") << what;
  }
}

TEST(HudCountdown, TheFightStartsWhenThePopupClosesWithTheTimeBoosterTaken) {
  eng::Node* popup = nullptr;
  HudMatch m(1, [&popup](HudMatch& hm) {
    popup = &hm.h.engine().scenes.Active()->CreateNode("Boosters");
    hm.f.match->ui->boosters = popup;
  });
  EXPECT_FALSE(m.hud().btnHide->ActiveSelf());
  EXPECT_TRUE(m.hud().btnAttack->ActiveSelf());
  m.h.StepSeconds(8.0f);  // no countdown in the fight: nothing starts by itself
  EXPECT_FALSE(m.ClockShown());
  EXPECT_FALSE(m.f.match->Playing());
  for (Human* r : m.f.pool->humans) EXPECT_FALSE(r->isPlay);

  m.f.state->timeBegin -= 20;  // the time booster shortens the fight
  m.f.state->StartPlay();
  EXPECT_FALSE(popup->ActiveSelf());
  EXPECT_TRUE(m.ClockShown());
  EXPECT_EQ(m.Clock(), "00:15");
  EXPECT_TRUE(m.f.match->Playing());
  for (Human* r : m.f.pool->humans) EXPECT_TRUE(r->isPlay);
  m.h.StepSeconds(2.02f);
  m.f.state->StartPlay();  // a second close must not rewind the running clock
  EXPECT_EQ(m.Clock(), "00:13");

  // Without a popup in the scene the fight starts with the HUD.
  HudMatch plain(1);
  EXPECT_TRUE(plain.ClockShown());
  EXPECT_EQ(plain.Clock(), "00:35");
}

TEST(HudStart, TheGateRisesBeforeTheRivalsSetOffAndOnlyTheFirstMatchShowsTheTutorial) {
  for (int tutorialSeen : {0, 1}) {
    HudMatch m(0, [tutorialSeen](HudMatch&) { prefs::Tutorial().Set(tutorialSeen); });
    const std::string what = "tutorial seen " + std::to_string(tutorialSeen);
    ASSERT_NE(m.gate, nullptr);
    const int before = m.Sounds();
    eng::Node& arrow = m.f.player->directorItem->node();
    m.h.StepSeconds(6.5f);
    arrow.SetActive(false);
    m.h.StepSeconds(0.52f);
    EXPECT_TRUE(arrow.ActiveSelf()) << what;    // the guide shows with the start
    EXPECT_EQ(m.Sounds(), before + 1) << what;  // the start sound
    EXPECT_GT(m.gate->LocalPosition().y, 0.0f) << what;
    EXPECT_LT(m.gate->LocalPosition().y, 17.5f) << what;
    for (Human* r : m.f.pool->humans) EXPECT_FALSE(r->isPlay) << what << ": a rival left before the gate moved";
    m.h.StepSeconds(0.6f);
    EXPECT_FALSE(m.gate->ActiveSelf()) << what;
    EXPECT_NEAR(m.gate->LocalPosition().y, 17.5f, 1e-4f) << what;
    for (Human* r : m.f.pool->humans) EXPECT_TRUE(r->isPlay) << what;
    EXPECT_EQ(m.f.tutorial->node().ActiveSelf(), tutorialSeen == 0) << what;
    EXPECT_EQ(m.Reported("start_tut_1"), tutorialSeen == 0) << what;
    EXPECT_EQ(prefs::Tutorial().Get(), 1) << what;
  }
}

// The fight held before its start (a booster popup is up): nothing else ticks or plays.
void HoldTheFight(HudMatch& m) { m.f.match->ui->boosters = &m.h.engine().scenes.Active()->CreateNode("Boosters"); }

TEST(HudClock, TheTickThatReachesTenTurnsItRedAndEverySecondAfterTicksOnce) {
  testing_support::SoundLog sounds;
  HudMatch m(1, HoldTheFight);
  m.f.state->StartClock(12);
  EXPECT_EQ(m.Clock(), "00:12");
  // The tick sound (60 ms) is over long before the next tick, so the voices
  // sounding in a tick's frame are that tick's.
  m.h.StepSeconds(1.02f);
  EXPECT_EQ(m.Clock(), "00:11");
  EXPECT_EQ(m.Sounds(), 0);
  EXPECT_EQ(m.hud().textTime->color, eng::Color::White());
  m.h.StepSeconds(1.0f);
  EXPECT_EQ(m.Clock(), "00:10");
  EXPECT_EQ(m.hud().textTime->color, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(m.Sounds(), 1);
  eng::Node& text = m.hud().textTime->node();
  m.h.StepSeconds(0.3f);
  EXPECT_NEAR(text.LocalScale().x, 1.5f, 0.05f);  // the pulse up ...
  m.h.StepSeconds(0.55f);
  EXPECT_NEAR(text.LocalScale().x, 1.0f, 1e-3f);  // ... and back before the next tick
  for (int left = 9; left >= 1; --left) {
    const std::string before = m.Clock();
    int frames = 0;
    while (m.Clock() == before && frames++ < 70) m.h.Step();
    ASSERT_EQ(m.Clock(), "00:0" + std::to_string(left));
    EXPECT_EQ(m.Sounds(), 1) << left << " s left";
    m.h.StepSeconds(0.3f);
    EXPECT_GT(text.LocalScale().x, 1.2f) << left << " s left";
  }
  // The clock runs out: the panel it opens speaks, no tick sounds over it.
  m.h.StepSeconds(1.0f);
  EXPECT_EQ(m.Clock(), "00:00");
  EXPECT_EQ(sounds.Count("sound 9 "), 10) << "ticks from 10 down to 1, none at 0";
}

TEST(HudClock, AtZeroTheFightIsWonElsewhereTheReviveOfferOpensButNotForACaughtPlayer) {
  struct Case {
    int mode;
    bool caught;
    bool victory, revive;
  } cases[] = {{1, false, true, false}, {0, false, false, true}, {4, false, false, true}, {0, true, false, false}};
  for (const Case& c : cases) {
    HudMatch m(c.mode);
    const std::string what = "mode " + std::to_string(c.mode) + (c.caught ? ", caught" : "");
    int offers = 0;
    m.f.state->timeUp.Connect(&m.hud(), [&offers] { ++offers; });
    m.f.state->PlayWithoutClock();
    m.f.state->StartClock(2);
    if (c.caught) m.f.state->Lose();  // the defeat is decided first: the clock stops with it
    m.h.StepSeconds(2.02f);
    EXPECT_EQ(m.Clock(), c.caught ? "00:02" : "00:00") << what;
    EXPECT_EQ(m.f.win->Opened(), c.victory) << what;
    EXPECT_EQ(offers, c.revive ? 1 : 0) << what;
    EXPECT_EQ(m.hud().node().ActiveSelf(), c.caught) << what;  // the clock's end puts the HUD away
    m.f.state->Pause().Release(PauseReason::Revive);
    m.f.state->Pause().Release(PauseReason::Victory);
    m.h.StepSeconds(1.5f);
    EXPECT_EQ(m.Clock(), c.caught ? "00:02" : "00:00") << what << ": the clock ticked past its end";
  }
}

TEST(HudButtons, EachRoundButtonDipsWhenTappedAndDoesItsJob) {
  {
    HudMatch m(0);
    m.h.StepSeconds(7.7f);  // the tutorial is up
    ASSERT_TRUE(m.f.tutorial->node().ActiveSelf());
    m.Tap("Frame/BtnHide");
    EXPECT_LT(m.hud().btnHide->LocalScale().x, 0.95f);  // still springing back
    EXPECT_TRUE(m.f.tutorial->endTut);                  // the hide press counts as a tutorial answer
    m.h.StepSeconds(0.3f);
    EXPECT_NEAR(m.hud().btnHide->LocalScale().x, 1.0f, 1e-3f);
  }
  {
    HudMatch m(1);
    m.Tap("Frame/BtnAttack");
    EXPECT_TRUE(m.f.player->IsPending("Strike"));
  }
}

TEST(HudPause, StopsTheMatchUnderThePanelAndResumesWhereItWas) {
  HudMatch m(1);
  m.h.StepSeconds(1.02f);
  ASSERT_EQ(m.Clock(), "00:34");
  eng::Vec2 thumb(300, 300);
  m.h.TouchDown(1, thumb.x, thumb.y);
  m.h.Step();
  ASSERT_TRUE(m.hud().joystickLeft->node().ActiveSelf());
  const int sounds = m.Sounds();
  m.Tap("Frame/BtnPause");
  EXPECT_EQ(m.h.engine().time.timeScale, 0.0f);
  EXPECT_FALSE(m.hud().node().ActiveSelf());
  EXPECT_TRUE(m.pause->node().ActiveSelf());
  EXPECT_FALSE(m.hud().joystickLeft->node().ActiveSelf());  // the held thumb is let go
  EXPECT_EQ(m.Sounds(), sounds + 1);                        // the click
  m.h.StepSeconds(3.0f);
  EXPECT_EQ(m.Clock(), "00:34");
  m.h.TouchUp(1, thumb.x, thumb.y);
  m.h.Step();

  m.pause->Resume();
  EXPECT_EQ(m.h.engine().time.timeScale, 1.0f);
  EXPECT_TRUE(m.hud().node().ActiveSelf());
  EXPECT_FALSE(m.pause->node().ActiveSelf());
  m.h.StepSeconds(1.02f);
  EXPECT_EQ(m.Clock(), "00:33");

  // A scene without a pause panel keeps playing rather than stop for good.
  m.f.match->ui->pause = nullptr;
  m.hud().Pause();
  EXPECT_EQ(m.h.engine().time.timeScale, 1.0f);
  EXPECT_TRUE(m.hud().node().ActiveSelf());
}

TEST(HudStandings, TheRaceShowsThePlayersOwnRowByNicknameAtItsPlace) {
  struct Case {
    const char* nickname;
    const char* shown;
  } cases[] = {{"Kit", "Kit"}, {"", "YOU"}, {"   ", "YOU"}, {"<color=#FF0000>X</color>", "<color=#FF0000>X</color>"}};
  for (const Case& c : cases) {
    HudMatch m(4, [&c](HudMatch&) { prefs::Nickname().Set(c.nickname); });
    const std::string what = std::string("nickname \"") + c.nickname + "\"";
    EleRank& own = *m.hud().eleRanks[9];
    eng::Node* panel = own.node().Parent()->Parent();
    EXPECT_FALSE(panel->ActiveInHierarchy()) << what;
    m.h.StepSeconds(7.4f);
    EXPECT_TRUE(panel->ActiveInHierarchy()) << what;
    EXPECT_EQ(own.name->VisibleText(), c.shown) << what;
    EXPECT_FALSE(own.name->richText) << what;
    // Nobody has passed a checkpoint: the player leads the tie, rivals follow in spawner order.
    EXPECT_EQ(own.rank->text, "#1") << what;
    EXPECT_EQ(m.hud().eleRanks[0]->rank->text, "#2") << what;
    EXPECT_EQ(m.hud().eleRanks[8]->rank->text, "#10") << what;
  }
}
