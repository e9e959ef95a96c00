// The pause panel in a match: what pauses (the HUD's button, Escape, a lost
// focus, the app sent to the background) and what does not, the toggles in
// a match, resume, and the way home with its advert.
#include <gtest/gtest.h>

#include "content/scenes/LoadingScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "game/base/PrefKeys.h"
#include "game/home/MngHome.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/services/MaxController.h"
#include "game/shell/Loading.h"
#include "game/shell/MngSound.h"
#include "game/shell/Setting.h"
#include "support/HudMatch.h"
#include "support/ResultsMatch.h"

using testing_support::HudMatch;
using testing_support::ScriptedAds;

namespace {

struct Paused {
  explicit Paused(int mode, std::function<void(HudMatch&)> beforeStart = nullptr) : m(mode, std::move(beforeStart)) {
    m.h.StepSeconds(1.0f);
  }
  ~Paused() { MngSound::checkSound = true; }

  float TimeScale() { return m.h.engine().time.timeScale; }
  bool PanelShown() { return m.pause->node().ActiveInHierarchy(); }
  bool HudShown() { return m.hud().node().ActiveInHierarchy(); }
  void Key(eng::Key k) {
    m.h.engine().input.QueueKey(k, true);
    m.h.Step();
    m.h.engine().input.QueueKey(k, false);
    m.h.Step();
  }
  void Tap(const std::string& path) {
    eng::Node* n = m.pause->node().Find(path);
    ASSERT_NE(n, nullptr) << path;
    eng::Vec2 c[4];
    n->GetComponent<eng::RectTransform>()->WorldCorners(c);
    const eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
    m.h.TouchDown(4, mid.x, mid.y);
    m.h.Step();
    m.h.TouchUp(4, mid.x, mid.y);
    m.h.Step();
  }
  HudMatch m;
};

enum class Trigger { Escape, FocusLost, Background };

void Fire(Paused& p, Trigger t) {
  switch (t) {
    case Trigger::Escape:
      p.Key(eng::Key::Escape);
      break;
    case Trigger::FocusLost:
      p.m.h.engine().SendApplicationFocus(false);
      p.m.h.Step();
      break;
    case Trigger::Background:  // away and back again
      p.m.h.engine().SendApplicationPause(true);
      p.m.h.Step();
      p.m.h.engine().SendApplicationPause(false);
      p.m.h.Step();
      break;
  }
}

}  // namespace

TEST(PausePanel, EscapeALostFocusOrTheBackgroundPauseAPlayingMatchAndOnlyEscapeResumes) {
  for (const Trigger t : {Trigger::Escape, Trigger::FocusLost, Trigger::Background}) {
    SCOPED_TRACE(static_cast<int>(t));
    Paused p(0);
    p.m.h.StepSeconds(7.0f);  // past the countdown: the clock runs
    const std::string clock = p.m.Clock();
    const int sounds = p.m.Sounds();
    Fire(p, t);
    EXPECT_EQ(p.TimeScale(), 0.0f);
    EXPECT_TRUE(p.PanelShown());
    EXPECT_FALSE(p.HudShown());
    EXPECT_EQ(p.m.Sounds(), sounds + 1);  // the pause button's click
    p.m.h.StepSeconds(3.0f);
    EXPECT_EQ(p.m.Clock(), clock);

    // Coming back to the window leaves the game paused; Escape on the panel resumes.
    p.m.h.engine().SendApplicationFocus(true);
    p.m.h.engine().SendApplicationPause(false);
    p.m.h.Step();
    EXPECT_TRUE(p.PanelShown());
    Fire(p, Trigger::Escape);
    EXPECT_EQ(p.TimeScale(), 1.0f);
    EXPECT_FALSE(p.PanelShown());
    EXPECT_TRUE(p.HudShown());
    p.m.h.StepSeconds(1.05f);
    EXPECT_NE(p.m.Clock(), clock);
  }
}

TEST(PausePanel, NothingPausesAMatchThatIsAlreadyStoppedOrHasItsHudHidden) {
  struct Case {
    const char* what;
    float timeScale;
    bool hudShown;
  };
  for (const Case c :
       {Case{"a panel, an advert or the lava stopped time", 0.0f, true}, Case{"a panel hides the HUD", 1.0f, false}}) {
    SCOPED_TRACE(c.what);
    Paused p(2);
    if (c.timeScale == 0.0f) p.m.f.state->Pause().Hold(PauseReason::LavaFreeze);
    p.m.hud().node().SetActive(c.hudShown);
    for (const Trigger t : {Trigger::Escape, Trigger::FocusLost, Trigger::Background}) {
      Fire(p, t);
      EXPECT_FALSE(p.PanelShown());
      EXPECT_EQ(p.TimeScale(), c.timeScale);
      EXPECT_EQ(p.HudShown(), c.hudShown);
    }
  }
}

TEST(PausePanel, ResumeBringsTheHudBackButLeavesTimeToWhatElseHoldsIt) {
  Paused p(2);
  p.m.Tap("Frame/BtnPause");
  ASSERT_TRUE(p.PanelShown());
  p.m.f.state->Pause().Hold(PauseReason::LavaFreeze);  // stopped again under the panel
  p.Tap("Popup/Resume");
  EXPECT_EQ(p.TimeScale(), 0.0f);
  EXPECT_TRUE(p.HudShown());
  EXPECT_FALSE(p.PanelShown());
  p.m.f.state->Pause().Release(PauseReason::LavaFreeze);
  EXPECT_EQ(p.TimeScale(), 1.0f);
}

TEST(PausePanel, TheAppInTheBackgroundStandsStillUntilItComesBack) {
  Paused p(2);
  p.m.h.engine().SendApplicationPause(true);
  p.m.h.Step();
  ASSERT_TRUE(p.PanelShown());
  p.Tap("Popup/Resume");  // a resume that reaches a game still in the background
  EXPECT_EQ(p.TimeScale(), 0.0f);
  p.m.h.engine().SendApplicationPause(false);
  p.m.h.Step();
  EXPECT_EQ(p.TimeScale(), 1.0f);
}

TEST(PausePanel, SoundSwitchedOffMidRunLeavesTheRestOfTheRunSilentAndSoundOnBringsTheFootstepsBack) {
  Paused p(0);
  p.m.h.StepSeconds(7.0f);  // past the countdown: the player may run
  eng::AudioSource& loop = *MngSound::ins->sourceRun;
  const auto thumb = [&p](bool down) {
    if (down) {
      p.m.h.TouchDown(7, 300, 300);
      p.m.h.Step();
      p.m.h.TouchMove(7, 450, 320);
    } else {
      p.m.h.TouchUp(7, 450, 320);
    }
    p.m.h.StepSeconds(0.5f);
  };
  thumb(true);
  ASSERT_TRUE(loop.IsPlaying());

  // The thumb stays on the glass through the pause and runs on after it.
  p.Key(eng::Key::Escape);
  ASSERT_TRUE(p.PanelShown());
  p.Tap("Popup/Sound");
  EXPECT_FALSE(loop.IsPlaying());
  p.Key(eng::Key::Escape);
  ASSERT_EQ(p.TimeScale(), 1.0f);
  thumb(false);
  thumb(true);
  EXPECT_FALSE(loop.IsPlaying());

  thumb(false);
  p.Key(eng::Key::Escape);
  p.Tap("Popup/Sound");
  p.Key(eng::Key::Escape);
  thumb(true);
  EXPECT_TRUE(loop.IsPlaying());
}

TEST(PausePanel, InAMatchTheTogglesStartNoMusicAndTheSoundSwitchReachesEveryMonstersVoice) {
  // The race has all three monsters; each gets its own voice as the game's scene gives them.
  Paused p(4, [](HudMatch& hm) {
    const auto giveVoice = [](auto* monster) {
      monster->audioSource = &monster->node().template AddComponent<eng::AudioSource>();
    };
    giveVoice(hm.f.tallgrim);
    giveVoice(hm.f.nimmara);
    giveVoice(hm.f.skrawk);
  });
  const auto voices = {p.m.f.tallgrim->audioSource, p.m.f.nimmara->audioSource, p.m.f.skrawk->audioSource};
  p.m.Tap("Frame/BtnPause");
  ASSERT_TRUE(p.PanelShown());
  eng::AudioSource& music = *MngSound::ins->music;

  p.Tap("Popup/Music");
  EXPECT_EQ(prefs::Music().Get(), 0);
  p.Tap("Popup/Music");
  EXPECT_EQ(prefs::Music().Get(), 1);
  EXPECT_FALSE(music.IsPlaying());  // the match has no music

  p.Tap("Popup/Sound");
  EXPECT_FALSE(MngSound::checkSound);
  for (eng::AudioSource* v : voices) EXPECT_TRUE(v->mute);
  p.Tap("Popup/Sound");
  EXPECT_TRUE(MngSound::checkSound);
  for (eng::AudioSource* v : voices) EXPECT_FALSE(v->mute);
}

TEST(PausePanel, HomeShowsAnInterstitialWhenOneIsDueAndGoesThroughTheLoadingScreenWithoutWaitingForIt) {
  for (const bool due : {true, false}) {
    SCOPED_TRACE(due);
    ScriptedAds* network = nullptr;
    Paused p(2, [&network, due](HudMatch& hm) {
      eng::Node& n = hm.h.engine().scenes.Persistent().CreateNode("Ads", false);
      network = &n.AddComponent<ScriptedAds>();
      auto& controller = n.AddComponent<MaxController>();
      controller.provider = network;
      controller.isShowIntertitial = due;
      n.SetActive(true);
      eng::SceneManager& scenes = hm.h.engine().scenes;
      scenes.Register("Loading", content::BuildLoading);
      scenes.Register("Home", [](eng::Scene& s) { s.CreateNode("HomeRoot").AddComponent<MngHome>(); });
      Loading::Flow().begin = true;  // the splash is long past when a match is played
    });
    p.m.Tap("Frame/BtnPause");
    p.Tap("Popup/Home");
    eng::SceneManager& scenes = p.m.h.engine().scenes;
    EXPECT_EQ(scenes.Active()->Name(), "Loading");
    EXPECT_EQ(network->interstitialsShown, due ? 1 : 0);
    for (int i = 0; i < 120 && scenes.Active()->Name() != "Home"; ++i) p.m.h.Step();
    ASSERT_EQ(scenes.Active()->Name(), "Home");
    EXPECT_EQ(network->Showing(), due);  // loaded while the advert still shows
    EXPECT_EQ(p.TimeScale(), 1.0f);      // the pause does not follow the player home
  }
}
