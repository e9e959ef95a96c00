// The loading screen: the splash's 7 s minimum, the normal load's bar, the
// no-ads match scene, and the managers the loading scene brings once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/Scenes.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/PaintAhead.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/MatchContext.h"
#include "game/services/AdProvider.h"
#include "game/services/MaxController.h"
#include "game/services/UMPManager.h"
#include "game/shell/FrameRateManager.h"
#include "game/shell/Loading.h"
#include "game/shell/MngSound.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

// What the screen showed at the end of one frame (after tweens, before the switch).
struct Shown {
  double realTime;
  std::string scene;
  std::string text;  // empty when the loading screen is not up
  float fill = -1.0f;
};

class Recorder : public eng::Component {
 public:
  std::vector<Shown>* out = nullptr;
  void LateUpdate() override {
    eng::Scene* s = E().scenes.Active();
    Shown shown{E().time.RealtimeSinceStartup(), s ? s->Name() : "", "", -1.0f};
    if (s)
      if (eng::Node* n = s->Find("Loading"))
        if (auto* l = n->GetComponent<Loading>()) {
          shown.text = l->text->text;
          shown.fill = l->fill->fillAmount;
        }
    out->push_back(shown);
  }
};

// The game's loading scene, a home stand-in built in `homeSteps` background
// steps, and a match stand-in that keeps the mode it was loaded with.
struct Flow {
  explicit Flow(int homeSteps = 6, std::function<void()> slowStep = {}) {
    eng::SceneManager& scenes = h.engine().scenes;
    scenes.Register("Loading", content::BuildLoading);
    scenes.Register("Home", [homeSteps, slowStep](eng::Scene& s) {
      s.CreateNode("HomeRoot");
      for (int i = 0; i < homeSteps; ++i) s.DeferBuildStep([](eng::Scene&) {});
      if (slowStep) s.DeferBuildStep([slowStep](eng::Scene&) { slowStep(); });
    });
    for (const char* name : {"Gameplay", "GameplayNoAds"})
      scenes.Register(name, [this](eng::Scene& s) {
        const auto* c = std::any_cast<MatchConfig>(&s.LoadArgs());
        loadedMode = c ? c->mode : kDefaultMode;
      });
    h.engine().scenes.Persistent().CreateNode("Recorder").AddComponent<Recorder>().out = &frames;
    h.Load("Loading");  // as the program opens its first scene
  }
  std::string Active() { return h.engine().scenes.Active()->Name(); }
  // Steps until `name` is the active scene (at most `limit` frames).
  bool StepUntil(const std::string& name, int limit = 1200) {
    for (int i = 0; i < limit && Active() != name; ++i) h.Step();
    return Active() == name;
  }
  // The last frame the loading screen showed.
  const Shown& LastLoadingFrame() const {
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
      if (!it->text.empty()) return *it;
    static const Shown none{};
    return none;
  }
  Harness h;
  std::vector<Shown> frames;
  MatchMode loadedMode = kDefaultMode;
};

int Percent(const std::string& text) { return std::stoi(text.substr(std::string("Loading...").size())); }

}  // namespace

TEST(LoadingSplash, HoldsTheLoadingScreenSevenSecondsWhileTheBarFills) {
  Flow f(60);  // the home screen takes about a second to build
  const double start = f.h.engine().time.RealtimeSinceStartup();
  ASSERT_TRUE(f.StepUntil("Home"));
  const double opened = f.h.engine().time.RealtimeSinceStartup() - start;
  EXPECT_GE(opened, Loading::kSplashSeconds - 1e-6);
  EXPECT_LT(opened, Loading::kSplashSeconds + 3.0 / 60.0);

  int last = 0, loading = 0, halfLoaded = 0, midway = 0;
  float lastFill = 0.0f;
  for (const Shown& s : f.frames) {
    if (s.text.empty()) continue;
    ASSERT_EQ(s.text.rfind("Loading...", 0), 0u) << s.text;
    ASSERT_EQ(s.text.back(), '%') << s.text;
    const int p = Percent(s.text);
    EXPECT_GE(p, last) << s.text;  // never runs backwards
    EXPECT_GE(s.fill, lastFill);
    last = p;
    lastFill = s.fill;
    if (s.realTime - start < 0.9) loading = std::max(loading, p);
    if (s.realTime - start > 0.49 && s.realTime - start < 0.51) halfLoaded = p;
    if (s.realTime - start > 3.4 && s.realTime - start < 3.6) midway = p;
  }
  // The load itself fills only the first 30 percent, then the bar moves
  // steadily to 100 over what remains of 7 s.
  EXPECT_LE(loading, 30);
  EXPECT_NEAR(halfLoaded, 15, 2);
  EXPECT_NEAR(midway, 59, 3);
  EXPECT_EQ(f.LastLoadingFrame().text, "Loading...100%");
  EXPECT_FLOAT_EQ(f.LastLoadingFrame().fill, 1.0f);
  EXPECT_TRUE(Loading::Flow().begin);
}

TEST(LoadingSplash, ALoadLongerThanSevenSecondsOpensOnTheFirstTweenStep) {
  Harness* h = nullptr;
  Flow f(2, [&h] { h->clock().Advance(8.0); });  // one step of the load takes 8 s
  h = &f.h;
  ASSERT_TRUE(f.StepUntil("Home"));
  // The frame after the slow step finds the load ready, shows 100 % and lets it in.
  size_t slow = 0;
  for (size_t i = 1; i < f.frames.size(); ++i)
    if (f.frames[i].realTime - f.frames[i - 1].realTime > 7.0) slow = i;
  ASSERT_GT(slow, 0u);
  EXPECT_LE(f.frames.size() - slow, 2u);
  EXPECT_EQ(f.LastLoadingFrame().text, "Loading...100%");
}

TEST(LoadingNormal, ALoadDoneInOneFrameStillShowsTheFullBarBeforeTheSwitch) {
  Flow f(0);
  ASSERT_TRUE(f.StepUntil("Home"));
  f.frames.clear();
  Loading::LoadScene("Home");
  f.h.Step();
  EXPECT_EQ(f.Active(), "Loading");
  ASSERT_TRUE(f.StepUntil("Home", 10));
  EXPECT_EQ(f.LastLoadingFrame().text, "Loading...100%");
  EXPECT_FLOAT_EQ(f.LastLoadingFrame().fill, 1.0f);
  EXPECT_LE(f.frames.size(), 4u);  // no splash wait the second time
}

// A run that opened a match directly (--scene, --autoplay) had its first
// load: its first change of scene is a normal one, not the 7 s splash.
TEST(LoadingNormal, AfterAMatchOpenedDirectlyTheFirstChangeOfSceneIsANormalLoad) {
  Harness h;
  eng::SceneManager& scenes = h.engine().scenes;
  scenes.Register("Loading", content::BuildLoading);
  scenes.Register("Home", [](eng::Scene& s) { s.CreateNode("HomeRoot"); });
  scenes.Register("Gameplay", [](eng::Scene& s) { s.CreateNode("Mng"); });
  ASSERT_TRUE(content::LoadMatch(scenes, MatchMode::Eggs));
  h.Step();
  Loading::LoadScene("Home");
  int frames = 0;
  while (scenes.Active()->Name() != "Home" && frames < 600) {
    h.Step();
    ++frames;
  }
  EXPECT_EQ(scenes.Active()->Name(), "Home");
  EXPECT_LE(frames, 6) << "the splash's wait instead of a normal load";
}

TEST(LoadingNormal, TheMatchSceneCarriesItsModeAndTheNoAdsBuildGetsItsOwnScene) {
  struct Case {
    bool noAds;
    std::string asked, opened;
  };
  for (const Case& c :
       {Case{false, "Gameplay", "Gameplay"}, Case{true, "Gameplay", "GameplayNoAds"}, Case{true, "Home", "Home"}}) {
    Flow f(0);
    ASSERT_TRUE(f.StepUntil("Home"));
    ASSERT_NE(MaxController::ins, nullptr);  // the loading scene brought it
    MaxController::ins->no_ads = c.noAds;
    Loading::LoadScene(c.asked, MatchConfig{MatchMode::Race});
    EXPECT_TRUE(f.StepUntil(c.opened, 10)) << c.asked << " no_ads " << c.noAds;
    if (c.opened != "Home") {
      EXPECT_EQ(f.loadedMode, MatchMode::Race);
    }
  }
}

TEST(LoadingNormal, ATargetWithNoSceneFallsBackToHomeOrTheMatch) {
  eng::Log::SetQuiet(true);
  Flow f(0);
  ASSERT_TRUE(f.StepUntil("Home"));
  EXPECT_EQ(Loading::Resolve("Shop"), "Home");
  EXPECT_NE(eng::Log::LastError().find("Shop"), std::string::npos);
  Harness bare;  // no home screen registered yet
  bare.engine().scenes.Register("Gameplay", [](eng::Scene&) {});
  EXPECT_EQ(Loading::Resolve("Home"), "Gameplay");
  eng::Log::SetQuiet(false);
}

TEST(LoadingNormal, WithoutALoadingSceneTheTargetIsLoadedDirectly) {
  Harness h;
  bool home = false;
  h.engine().scenes.Register("Home", [&home](eng::Scene&) { home = true; });
  Loading::LoadScene("Home");
  h.Step();
  EXPECT_TRUE(home);
}

TEST(LoadingScene, BringsThePacerAndTheSoundManagerOnceForTheWholeProcess) {
  Flow f(0);
  ASSERT_TRUE(f.StepUntil("Home"));
  FrameRateManager* pacer = FrameRateManager::ins;
  MngSound* sound = MngSound::ins;
  ASSERT_NE(pacer, nullptr);
  ASSERT_NE(sound, nullptr);
  for (int i = 0; i < 2; ++i) {
    Loading::LoadScene("Home");
    ASSERT_TRUE(f.StepUntil("Home", 10));
  }
  EXPECT_EQ(FrameRateManager::ins, pacer);
  EXPECT_EQ(MngSound::ins, sound);
  eng::Scene& kept = f.h.engine().scenes.Persistent();
  EXPECT_EQ(&pacer->node().GetComponent<FrameRateManager>()->node(), kept.Find("FrameRateManager"));
  int pacers = 0;
  for (eng::Component* c : kept.AllComponents()) pacers += dynamic_cast<FrameRateManager*>(c) != nullptr;
  EXPECT_EQ(pacers, 1);  // the loading scene's later copies destroyed themselves
}

TEST(LoadingText, PercentagesRoundHalvesToTheEvenNeighbour) {
  struct Case {
    float value;
    int shown;
  };
  for (const Case& c : {Case{42.5f, 42}, Case{43.5f, 44}, Case{0.5f, 0}, Case{99.5f, 100}, Case{29.6f, 30},
                        Case{12.49f, 12}, Case{100.0f, 100}, Case{0.0f, 0}})
    EXPECT_EQ(Loading::RoundHalfEven(c.value), c.shown) << c.value;
}

TEST(LoadingScene, AMatchOpenedDirectlyFindsTheSameManagersWiredAndInTheKeptScene) {
  Harness h;
  h.engine().scenes.Register("Gameplay", [](eng::Scene& s) { s.CreateNode("Mng"); });
  ASSERT_TRUE(content::LoadMatch(h.engine().scenes, MatchMode::Eggs));
  h.Step();
  ASSERT_NE(MngSound::ins, nullptr);
  ASSERT_NE(MaxController::ins, nullptr);
  ASSERT_NE(MaxController::ins->provider, nullptr);
  // Wired before it woke: it hears its adverts close (and so unpauses the game).
  EXPECT_TRUE(MaxController::ins->provider->events.hidden);
  eng::Scene& kept = h.engine().scenes.Persistent();
  EXPECT_EQ(UMPManager::Instance, nullptr);  // the program's start brings the consent flow, not a match
  EXPECT_EQ(kept.Find("MngSound"), &MngSound::ins->node());
  EXPECT_EQ(kept.Find("MaxController"), &MaxController::ins->node());
  EXPECT_EQ(h.engine().scenes.Active()->Find("MngSound"), nullptr);
}

TEST(LoadingPaintAhead, PaintsWhatTheFirstFrameShowsOverStepsAndLeavesHiddenPicturesAlone) {
  Harness h;
  int paints = 0;
  auto lazy = [&paints](int side) {
    return std::make_shared<eng::Texture>(side, side, eng::TextureFormat::Rgba8, [&paints](std::vector<uint8_t>& px) {
      ++paints;
      std::fill(px.begin(), px.end(), uint8_t{200});
    });
  };
  const eng::TexturePtr shown = lazy(64), underHidden = lazy(32), already = lazy(16);
  (void)already->Pixels();  // painted (and uploaded) by an earlier scene
  std::vector<eng::TexturePtr> many;
  for (int i = 0; i < 6; ++i) many.push_back(lazy(8));
  h.engine().scenes.Register("Pictures", [&](eng::Scene& s) {
    eng::Node& root = s.CreateNode("Root");
    root.CreateChild("Shown").AddComponent<eng::Image>().sprite = shown;
    root.CreateChild("Again").AddComponent<eng::Image>().sprite = already;
    eng::Node& panel = root.CreateChild("Panel", false);
    panel.CreateChild("Inside").AddComponent<eng::Image>().sprite = underHidden;
    for (const eng::TexturePtr& t : many) root.CreateChild("Small").AddComponent<eng::Image>().sprite = t;
    // No time for a second picture in a step: every picture takes steps of its own.
    content::PaintAheadInSteps(s, 0.0);
  });
  auto op = h.engine().scenes.LoadSceneAsync("Pictures");
  op->allowSceneActivation = false;
  h.Step(1);  // built; the pictures wait for their steps
  EXPECT_EQ(paints, 1);
  int frames = 0;
  while (op->progress < 0.9f && frames < 100) {
    h.Step(1);
    ++frames;
  }
  EXPECT_GE(frames, 7) << "one step per picture at least";
  EXPECT_EQ(paints, 1 + 7) << "the shown picture and the six small ones, once each";
  EXPECT_FALSE(shown->AwaitsFirstPaint());
  EXPECT_TRUE(underHidden->AwaitsFirstPaint()) << "a hidden panel's picture waits for its first draw";
  for (const eng::TexturePtr& t : many) EXPECT_TRUE(t->HoldsPixels());
}
