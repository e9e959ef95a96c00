// The station puzzles of mode 3 on a running match with the real HUD and the
// real panels: each puzzle's solve path and its wrong taps, the completion
// overlay's 2 s, the fifth tick's victory and a death under an open panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/scenes/MiniGames.h"
#include "content/scenes/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyClip.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/base/PrefKeys.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Player.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/minigames/ClickNumber.h"
#include "game/minigames/CompleteMiniGame.h"
#include "game/minigames/Experiment.h"
#include "game/minigames/LeverPuzzle.h"
#include "game/minigames/MiniGameKit.h"
#include "game/minigames/MiniGames.h"
#include "game/minigames/Music.h"
#include "game/minigames/RecycleBin.h"
#include "game/minigames/WashingMachine.h"
#include "game/results/Revive.h"
#include "game/results/Win.h"
#include "game/shell/MngSound.h"
#include "support/MatchFixture.h"
#include "support/SoundLog.h"

using testing_support::Harness;
using testing_support::MatchFixture;

namespace {

eng::Vec2 CentreOf(const eng::Node& n) {
  eng::Vec2 c[4];
  n.GetComponent<eng::RectTransform>()->WorldCorners(c);
  return (c[0] + c[2]) * 0.5f;
}

// A mode-3 match in play with the HUD, the player and the five panels.
struct Stations {
  Stations() : f(h, 3, 12, true) {
    ui = f.match->ui;
    content::BuildMiniGames(*h.engine().scenes.Active(), *ui);
    f.match->state->PlayWithoutClock();
    f.state->ended.Connect(&f.hud->node(), [this](const Outcome& o) {
      if (o.kind == OutcomeKind::Victory) ++victories;
    });
    h.Step();
  }
  Harness h;
  MatchFixture f;
  MngUI* ui = nullptr;
  int victories = 0;

  eng::Node& Panel(int k) { return *minigames::PanelOf(*ui, k); }
  template <class T>
  T& Game(int k) {
    return *Panel(k).GetComponent<T>();
  }
  void Open(int k) {
    Panel(k).SetActive(true);
    h.Step(2);  // the panel's Start runs
  }
  // A finger on the button's centre, released a frame later (a click fires on release).
  void Tap(const eng::Node& button) {
    const eng::Vec2 p = CentreOf(button);
    h.TouchDown(0, p.x, p.y);
    h.Step();
    h.TouchUp(0, p.x, p.y);
    h.Step();
  }
  eng::Node& Hint() { return *ui->tutorialMiniGame; }
  CompleteMiniGame& Overlay() { return *ui->completeMini->GetComponent<CompleteMiniGame>(); }
  bool OverlayUp() { return ui->completeMini->ActiveSelf(); }
  bool Ticked(int k) { return f.hud->tickFindItem[static_cast<size_t>(k)]->ActiveSelf(); }
  void TickOthers(int k) {
    for (int i = 0; i < minigames::kPanelCount; ++i)
      if (i != k) f.state->MarkFound(i);
  }
};

eng::Node* LeverOf(Stations& s, int k) { return s.Game<LeverPuzzle>(k).lever; }

}  // namespace

TEST(MiniGameLevers, OneTapFlipsTheLeverIn025sThenThePuzzleIsSolved) {
  for (int k : {RecycleBin::kIndex, WashingMachine::kIndex}) {
    SCOPED_TRACE(minigames::kHintClips[static_cast<size_t>(k)]);
    Stations s;
    s.Open(k);
    ASSERT_TRUE(s.Hint().ActiveSelf());
    EXPECT_TRUE(s.Hint().GetComponent<eng::LegacyClip>()->IsPlaying(minigames::kHintClips[static_cast<size_t>(k)]));
    eng::Node* lever = LeverOf(s, k);
    s.Tap(*lever);
    EXPECT_FALSE(s.Hint().ActiveSelf());
    if (k == WashingMachine::kIndex) {
      EXPECT_TRUE(s.Game<WashingMachine>(k).anim->IsPlaying());
    }
    s.h.StepSeconds(0.18f);
    EXPECT_FALSE(s.OverlayUp()) << "solved before the lever is down";
    EXPECT_GT(lever->LocalScale().y, -1.0f);
    s.h.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(lever->LocalScale().y, -1.0f);
    ASSERT_TRUE(s.OverlayUp());
    EXPECT_EQ(s.Overlay().index, k);
    if (k == RecycleBin::kIndex) {
      EXPECT_TRUE(s.Game<RecycleBin>(k).anim->IsInState("Run"));
    }
    EXPECT_TRUE(minigames::AnyOpen(*s.ui));
  }
}

TEST(MiniGameLevers, ASecondTapDuringTheFlipReportsCompletionAgain) {
  Stations s;
  int ends = 0;
  s.TickOthers(RecycleBin::kIndex);
  // Counts each End's tick; the victory's stop is lifted so that the second flip may end too.
  s.f.state->itemFound.Connect(&s.f.hud->node(), [&ends](int kind) { ends += kind == RecycleBin::kIndex ? 1 : 0; });
  s.f.state->ended.Connect(&s.f.hud->node(),
                           [&s](const Outcome&) { s.f.state->Pause().Release(PauseReason::Victory); });
  s.Open(RecycleBin::kIndex);
  eng::Node* lever = LeverOf(s, RecycleBin::kIndex);
  s.Tap(*lever);
  s.h.StepSeconds(0.1f);
  s.Game<RecycleBin>(RecycleBin::kIndex).Play();  // the lever's button again, while it moves
  s.h.Step();
  s.h.StepSeconds(0.3f);  // both flips are over; the second restarted the overlay 0.17 s after the first
  EXPECT_LT(s.Overlay().anim->Time(), 0.1f);
  s.h.StepSeconds(1.85f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(s.Panel(RecycleBin::kIndex).ActiveSelf());
  s.h.StepSeconds(0.2f);
  EXPECT_EQ(ends, 2);
}

TEST(MiniGameExperiment, EveryTubeTappedOnceInAnyOrderSolvesIt) {
  Stations s;
  s.Open(Experiment::kIndex);
  Experiment& e = s.Game<Experiment>(Experiment::kIndex);
  ASSERT_GE(e.control.size(), 2u);
  // The columns come up to where each slider starts, and stay there.
  for (size_t i = 0; i < e.control.size(); ++i) {
    EXPECT_FLOAT_EQ(e.color[i]->sizeDelta.x, Experiment::kColumnWidth);
    EXPECT_FLOAT_EQ(e.color[i]->sizeDelta.y, e.control[i]->LocalPosition().y + Experiment::kColumnBase);
  }
  const float column0 = e.color[0]->sizeDelta.y;

  eng::Log::SetQuiet(true);
  e.TapDown(-1);
  e.TapDown(static_cast<int>(e.control.size()));
  eng::Log::SetQuiet(false);
  EXPECT_TRUE(s.Hint().ActiveSelf()) << "a tap on no tube is not the puzzle's first tap";

  const size_t last = e.control.size() - 1;
  s.Tap(*e.buttons[last]);
  EXPECT_FALSE(s.Hint().ActiveSelf());
  s.h.StepSeconds(0.12f);
  EXPECT_NEAR(e.control[last]->Position().y, e.lineTrue[last]->Position().y, 0.01f);
  EXPECT_TRUE(e.ticks[last]->ActiveSelf());
  s.Tap(*e.buttons[last]);  // again: nothing new
  s.h.StepSeconds(0.12f);
  EXPECT_FALSE(s.OverlayUp());
  for (size_t i = last; i-- > 0;) {
    EXPECT_FALSE(s.OverlayUp()) << "solved with tube " << i << " untouched";
    s.Tap(*e.buttons[i]);
    s.h.StepSeconds(0.12f);
  }
  ASSERT_TRUE(s.OverlayUp());
  EXPECT_EQ(s.Overlay().index, Experiment::kIndex);
  EXPECT_FLOAT_EQ(e.color[0]->sizeDelta.y, column0);
  // A finished tube tapped under the overlay reports completion again: the overlay starts over.
  s.h.StepSeconds(0.5f);
  s.Tap(*e.buttons[0]);
  s.h.StepSeconds(0.12f);
  EXPECT_LT(s.Overlay().anim->Time(), 0.1f);
}

TEST(MiniGameBlinks, ThreeTapsOnTheBlinkingKeySolveItAndOtherKeysDoNothing) {
  struct Case {
    int panel, keys, first;
  } cases[] = {{Music::kIndex, Music::kKeys, 1}, {ClickNumber::kIndex, ClickNumber::kKeys, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(minigames::kHintClips[static_cast<size_t>(c.panel)]);
    Stations s;
    s.Open(c.panel);
    BlinkPuzzle& p = c.panel == Music::kIndex ? static_cast<BlinkPuzzle&>(s.Game<Music>(c.panel))
                                              : static_cast<BlinkPuzzle&>(s.Game<ClickNumber>(c.panel));
    ASSERT_EQ(static_cast<int>(p.flickers.size()), c.keys);
    auto blinking = [&p] {
      std::set<int> on;
      for (size_t i = 0; i < p.flickers.size(); ++i)
        if (p.flickers[i]->IsPlaying()) on.insert(static_cast<int>(i));
      return on;
    };
    EXPECT_EQ(blinking(), std::set<int>{c.first}) << "the preset key blinks when the panel opens";
    EXPECT_TRUE(p.whites[static_cast<size_t>(c.first)]->ActiveSelf());

    for (int i = 0; i < c.keys; ++i)
      if (i != c.first) s.Tap(*p.buttons[static_cast<size_t>(i)]);
    EXPECT_EQ(p.countTap, 0);
    EXPECT_EQ(p.indexTap, c.first);
    EXPECT_TRUE(s.Hint().ActiveSelf()) << "a wrong key hid the hint";

    s.Tap(*p.buttons[static_cast<size_t>(c.first)]);
    EXPECT_FALSE(s.Hint().ActiveSelf());
    EXPECT_FALSE(p.whites[static_cast<size_t>(c.first)]->ActiveSelf());
    EXPECT_NE(p.indexTap, c.first);
    EXPECT_EQ(blinking(), std::set<int>{p.indexTap});
    s.Tap(*p.buttons[static_cast<size_t>(p.indexTap)]);
    EXPECT_EQ(p.countTap, 2);
    EXPECT_FALSE(s.OverlayUp());
    s.Tap(*p.buttons[static_cast<size_t>(p.indexTap)]);
    ASSERT_TRUE(s.OverlayUp());
    EXPECT_EQ(s.Overlay().index, c.panel);

    // Many more puzzles on the same keys: a new target is never the key just
    // tapped, and a key that blinks again glows again (the third may be the first).
    int thirdWasFirst = 0;
    for (int run = 0; run < 60; ++run) {
      p.countTap = 0;
      const int first = p.indexTap;
      p.flickers[static_cast<size_t>(first)]->Play();
      int second = -1;
      for (int tap = 0; tap < 2; ++tap) {
        const int tapped = p.indexTap;
        p.Play(tapped);
        ASSERT_NE(p.indexTap, tapped);
        ASSERT_TRUE(p.whites[static_cast<size_t>(p.indexTap)]->ActiveSelf());
        ASSERT_EQ(blinking(), std::set<int>{p.indexTap});
        if (tap == 0) second = p.indexTap;
      }
      thirdWasFirst += p.indexTap == first;
      ASSERT_NE(second, -1);
      p.Play(p.indexTap);
    }
    EXPECT_GT(thirdWasFirst, 0);
  }
}

TEST(MiniGameOverlay, PlaysTwoSecondsThenClosesThePanelAndTicksItsItem) {
  Stations s;
  s.Open(Music::kIndex);
  s.Overlay().Init(Music::kIndex);
  s.h.Step();
  EXPECT_TRUE(s.Overlay().anim->IsPlaying());
  s.h.StepSeconds(1.9f);
  EXPECT_TRUE(s.Panel(Music::kIndex).ActiveSelf());
  EXPECT_FALSE(s.Ticked(Music::kIndex));
  EXPECT_TRUE(minigames::AnyOpen(*s.ui));
  s.h.StepSeconds(0.15f);
  EXPECT_FALSE(s.Panel(Music::kIndex).ActiveSelf());
  EXPECT_FALSE(s.OverlayUp());
  EXPECT_TRUE(s.Ticked(Music::kIndex));
  EXPECT_FALSE(minigames::AnyOpen(*s.ui));
  EXPECT_EQ(s.victories, 0) << "one tick of five";
  EXPECT_TRUE(s.f.match->Playing());
}

TEST(MiniGameOverlay, TwoPanelsSolvedWithinTwoSecondsEachCloseAndTickTheirOwn) {
  Stations s;
  s.Open(RecycleBin::kIndex);
  s.Open(Experiment::kIndex);
  s.Overlay().Init(RecycleBin::kIndex);
  s.h.StepSeconds(0.5f);
  s.Overlay().Init(Experiment::kIndex);
  s.h.StepSeconds(1.6f);
  EXPECT_FALSE(s.Panel(RecycleBin::kIndex).ActiveSelf());
  EXPECT_TRUE(s.Ticked(RecycleBin::kIndex));
  EXPECT_TRUE(s.Panel(Experiment::kIndex).ActiveSelf());
  EXPECT_FALSE(s.Ticked(Experiment::kIndex));
  s.h.StepSeconds(0.5f);
  EXPECT_FALSE(s.Panel(Experiment::kIndex).ActiveSelf());
  EXPECT_TRUE(s.Ticked(Experiment::kIndex));
}

TEST(MiniGameOverlay, TheFifthTickWinsWhoeverSetTheOthers) {
  // Four ticks set by rivals, the fifth by the player's puzzle.
  Stations s;
  s.TickOthers(ClickNumber::kIndex);
  s.Open(ClickNumber::kIndex);
  s.Overlay().Init(ClickNumber::kIndex);
  s.h.StepSeconds(2.05f);
  EXPECT_EQ(s.victories, 1);
  EXPECT_TRUE(s.f.win->Opened());
  EXPECT_FALSE(s.f.match->Playing());
  ASSERT_NE(s.f.match->guide, nullptr);
  EXPECT_FALSE(s.f.match->guide->node().ActiveSelf()) << "the arrow stays after the win";

  // Three ticks and the player's: no win yet.
  Stations t;
  for (int i : {0, 1, 2}) t.f.hud->tickFindItem[static_cast<size_t>(i)]->SetActive(true);
  t.Open(Music::kIndex);
  t.Overlay().Init(Music::kIndex);
  t.h.StepSeconds(2.05f);
  EXPECT_EQ(t.victories, 0);
  EXPECT_TRUE(t.f.match->guide->node().ActiveSelf());
}

TEST(MiniGameDeath, ADeathUnderAnOpenPanelClosesItAndNothingIsTickedLater) {
  // The defeat panel closes the puzzles first, as the match scene wires it.
  auto wireDefeat = [](Stations& s) {
    // (The revive panel's own defeat entry closes them.)
    (void)s;
  };
  {
    // Caught while the lever is on its way down: the flip never completes.
    Stations s;
    wireDefeat(s);
    s.Open(RecycleBin::kIndex);
    s.Tap(*LeverOf(s, RecycleBin::kIndex));
    s.f.player->Die();
    EXPECT_FALSE(minigames::AnyOpen(*s.ui));
    EXPECT_FALSE(s.Hint().ActiveSelf());
    EXPECT_TRUE(s.f.revive->ActiveSelf());
    s.h.engine().time.timeScale = 1.0f;  // whatever may still be waiting gets its time
    s.h.StepSeconds(3.0f);
    EXPECT_FALSE(s.OverlayUp());
    EXPECT_FALSE(s.Ticked(RecycleBin::kIndex));
  }
  {
    // Caught under the completion overlay: its End is dropped.
    Stations s;
    wireDefeat(s);
    s.Open(Music::kIndex);
    s.Overlay().Init(Music::kIndex);
    s.h.StepSeconds(0.5f);
    s.f.player->Die();
    EXPECT_FALSE(s.OverlayUp());
    EXPECT_FALSE(s.Panel(Music::kIndex).ActiveSelf());
    s.h.engine().time.timeScale = 1.0f;
    s.h.StepSeconds(3.0f);
    EXPECT_FALSE(s.Ticked(Music::kIndex));
  }
}

TEST(MiniGameTaps, EveryButtonIsAThumbWideAndTheTopmostThingUnderItsCentre) {
  // 48 dp on a phone 1080 pixels high at three pixels a dp is 144 pixels:
  // every button keeps that share of the screen height at 16:9 and 20:9.
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Harness harness({.screenWidth = w, .screenHeight = h});
    eng::Scene& scene = harness.Scene();
    testing_support::BareMatch(scene, MatchMode::Stations);
    MngUI& ui = scene.CreateNode("UI").AddComponent<MngUI>();
    content::BuildMiniGames(scene, ui);
    const float minSide = 144.0f * static_cast<float>(h) / 1080.0f;
    for (int k = 0; k < minigames::kPanelCount; ++k) {
      eng::Node* panel = minigames::PanelOf(ui, k);
      ASSERT_NE(panel, nullptr);
      panel->SetActive(true);
      ui.tutorialMiniGame->SetActive(true);  // the hint over the panel takes no touch
      harness.Step(2);
      std::vector<eng::Button*> buttons;
      panel->GetComponentsInChildren(buttons);
      ASSERT_FALSE(buttons.empty());
      for (eng::Button* b : buttons) {
        eng::Vec2 c[4];
        b->node().GetComponent<eng::RectTransform>()->WorldCorners(c);
        const eng::Vec2 lo = glm::min(c[0], c[2]), hi = glm::max(c[0], c[2]);
        EXPECT_GE(std::min(hi.x - lo.x, hi.y - lo.y), minSide) << b->node().Path();
        EXPECT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= w && hi.y <= h) << b->node().Path() << " leaves the screen";
        eng::Component* hit = scene.Module<eng::UiModule>().HitTest((lo + hi) * 0.5f, w, h);
        EXPECT_EQ(hit, b) << b->node().Path() << " is covered";
      }
      panel->SetActive(false);
    }
  }
}

// Every puzzle is heard: a tap for a right press, a buzz for a wrong one (a
// piece that does not move the puzzle on, or the panel beside the pieces), a
// success when it is solved and the station's sting when it counts, 2 s later.
TEST(MiniGameSounds, EachPuzzleTapsBuzzesSucceedsAndItsStationStings) {
  struct Step {
    int k;
    const char* name;
  } puzzles[] = {{RecycleBin::kIndex, "recycle bin"},
                 {WashingMachine::kIndex, "washing machine"},
                 {Experiment::kIndex, "experiment"},
                 {Music::kIndex, "music"},
                 {ClickNumber::kIndex, "click number"}};
  for (const Step& p : puzzles) {
    SCOPED_TRACE(p.name);
    Stations s;
    prefs::Sound().Set(1);
    content::BuildSoundManager(*s.h.engine().scenes.Active());
    s.h.Step();
    testing_support::SoundLog sounds;
    s.Open(p.k);
    eng::Node& panel = s.Panel(p.k);
    // Beside every piece, near the panel's corner.
    eng::Vec2 c[4];
    panel.GetComponent<eng::RectTransform>()->WorldCorners(c);
    const eng::Vec2 corner = glm::min(c[0], c[2]) + eng::Vec2(20.0f);
    s.h.TouchDown(0, corner.x, corner.y);
    s.h.Step();
    s.h.TouchUp(0, corner.x, corner.y);
    s.h.Step();
    EXPECT_EQ(sounds.Count("sound 24 "), 1) << "a tap beside the pieces is a wrong tap";
    int taps = 0, wrong = 1;
    auto next = [&]() -> eng::Node* {
      if (p.k <= WashingMachine::kIndex) return s.Game<LeverPuzzle>(p.k).NextTap();
      if (p.k == Experiment::kIndex) return s.Game<Experiment>(p.k).NextTap();
      return p.k == Music::kIndex ? s.Game<Music>(p.k).NextTap() : s.Game<ClickNumber>(p.k).NextTap();
    };
    // A wrong piece first where the puzzle has one: a key that does not glow.
    if (p.k >= Music::kIndex) {
      const BlinkPuzzle& b = p.k == Music::kIndex ? static_cast<BlinkPuzzle&>(s.Game<Music>(p.k))
                                                  : static_cast<BlinkPuzzle&>(s.Game<ClickNumber>(p.k));
      s.Tap(*b.buttons[static_cast<size_t>((b.indexTap + 1) % b.Keys())]);
      EXPECT_EQ(sounds.Count("sound 24 "), ++wrong);
    }
    eng::Node* first = next();
    ASSERT_NE(first, nullptr);
    while (eng::Node* button = next()) {
      s.Tap(*button);
      ++taps;
      s.h.Step(8);
    }
    EXPECT_EQ(sounds.Count("sound 22 "), taps);
    s.h.StepSeconds(0.4f);
    ASSERT_TRUE(s.OverlayUp());
    EXPECT_EQ(sounds.Count("sound 23 "), 1) << "one success for the solved puzzle";
    EXPECT_EQ(sounds.Count("sound 27 "), 0) << "the sting waits for the station to count";
    // A tap on a piece already done is a wrong tap (the same lever, the same tube, a key after the last).
    if (p.k <= Experiment::kIndex && panel.ActiveInHierarchy()) {
      s.Tap(*first);
      EXPECT_EQ(sounds.Count("sound 24 "), ++wrong);
    }
    s.h.StepSeconds(2.0f);
    EXPECT_TRUE(s.Ticked(p.k));
    EXPECT_EQ(sounds.Count("sound 27 "), 1) << "the solved station stings";
    EXPECT_EQ(sounds.Count("sound 23 "), 1);
  }
}

TEST(MiniGameSounds, SoundOffKeepsThePuzzlesSilent) {
  Stations s;
  prefs::Sound().Set(0);
  content::BuildSoundManager(*s.h.engine().scenes.Active());
  s.h.Step();
  testing_support::SoundLog sounds;
  s.Open(Music::kIndex);
  while (eng::Node* button = s.Game<Music>(Music::kIndex).NextTap()) s.Tap(*button);
  s.h.StepSeconds(2.5f);
  EXPECT_TRUE(s.Ticked(Music::kIndex));
  EXPECT_EQ(sounds.Count("sound "), 0);
}
