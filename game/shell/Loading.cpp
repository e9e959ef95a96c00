/*
 * Carries a scene change from request to activation. A request is parked in the persistent scene's
 * SceneFlow, which outlives the switch to the loading screen; Start then picks one of two
 * coroutines. Both start a held load, poll it once a frame and draw its progress. They differ in
 * what releases the hold: the normal load does it as soon as progress is full, the splash only
 * when its closing tween completes.
 */
#include "game/shell/Loading.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/ScreenFit.h"
#include "game/services/MaxController.h"

namespace {
constexpr const char* kLoadingScene = "Loading";
// The engine's progress stops here while activation is held.
constexpr float kHeldProgress = 0.9f;
// The splash's own load fills the first 30 percent; the rest is the wait.
constexpr float kSplashLoadShare = 0.3f;
}  // namespace

SceneFlow& Loading::Flow() { return E().scenes.Persistent().Module<SceneFlow>(); }

void Loading::LoadScene(const std::string& name, std::any args) {
  eng::SceneManager& scenes = E().scenes;
  if (!scenes.Has(kLoadingScene)) {
    eng::Log::Info("no loading screen: " + name + " is loaded directly");
    // StartLoad never runs on this path, so the name is resolved here and the arguments skip the
    // flow.
    scenes.LoadScene(Resolve(name), std::move(args));
    return;
  }
  SceneFlow& flow = Flow();
  // The name is kept as asked for; StartLoad resolves it, so no_ads counts as it stands when the
  // load begins.
  flow.sceneToLoad = name;
  flow.args = std::move(args);
  scenes.LoadScene(kLoadingScene);
}

std::string Loading::Resolve(const std::string& name) {
  const eng::SceneManager& scenes = E().scenes;
  std::string target = name;
  if (target == "Gameplay" && MaxController::ins && MaxController::ins->no_ads) target += "NoAds";
  if (scenes.Has(target)) return target;
  const std::string fallback = scenes.Has("Home") ? "Home" : "Gameplay";
  eng::Log::Error("loading screen: no scene named \"" + target + "\"; opening " + fallback);
  return fallback;
}

int Loading::RoundHalfEven(float value) {
  const float down = std::floor(value);
  const float rest = value - down;
  int n = static_cast<int>(down);
  if (rest > 0.5f || (rest == 0.5f && n % 2 != 0)) ++n;
  return n;
}

void Loading::Awake() {
  if (bg) FitToScreen(*bg);
}

void Loading::Start() {
  // The splash is the process's first scene only: a run that opened another
  // scene first (a match played directly) goes through the normal load.
  if (Flow().begin || E().scenes.ScenesOpened() > 1) {
    StartTask(NormalLoad());
  } else {
    StartTask(SplashLoad(E().time.RealtimeSinceStartup()));
  }
}

std::shared_ptr<eng::AsyncLoad> Loading::StartLoad(const std::string& name) {
  SceneFlow& flow = Flow();
  const std::string target = Resolve(name);
  auto op = E().scenes.LoadSceneAsync(target, std::move(flow.args));
  // Leaves nothing behind, so a later load without arguments cannot inherit these.
  flow.args.reset();
  if (!op) {
    eng::Log::Error("loading screen: nothing to load; staying here");
    return nullptr;
  }
  // Holds the finished scene back until SplashLoad or NormalLoad sets this true; without that the
  // wait loops would not end.
  op->allowSceneActivation = false;
  return op;
}

// Loaded progress of 0.45 gives 0.5, and the held 0.9 gives a full 1.
float Loading::Progress() const { return std::clamp(loadingOperation->progress / kHeldProgress, 0.0f, 1.0f); }

void Loading::Show(float bar, int percent) {
  if (fill) fill->fillAmount = bar;
  if (text) text->SetPlainText("Loading..." + std::to_string(percent) + "%");
}

// startTime is taken in Start, so the frame waited here counts towards the seven seconds.
eng::Task Loading::SplashLoad(double startTime) {
  co_await eng::NextFrame();
  loadingOperation = StartLoad(Flow().sceneToLoad);
  if (!loadingOperation) co_return;
  while (!loadingOperation->isDone) {
    const float q = Progress();
    SceneFlow& flow = Flow();
    // With q at 0.5 the bar stands at 0.15 and the text at 15%. Once begin is set the tween alone
    // draws, or the two would fight over the bar.
    if (!flow.begin) Show(q * kSplashLoadShare, RoundHalfEven(q * 30.0f));
    if (q >= 1.0f && !flow.begin) {
      flow.begin = true;
      // What remains of 7 s since the screen started; zero or less when the
      // load took longer, and then the first tween step lets the scene in.
      const double now = E().time.RealtimeSinceStartup();
      // Started at 0.5 s and ready at 2.5 s, the tween gets 0.5 - 2.5 + 7 = 5 seconds.
      const float seconds = static_cast<float>(startTime - now + kSplashSeconds);
      std::weak_ptr<eng::AsyncLoad> held = loadingOperation;
      eng::Tweens::Float(kSplashLoadShare, 1.0f, seconds, [this](float v) { Show(v, RoundHalfEven(v * 100.0f)); })
          ->SetEase(eng::Ease::Linear)
          ->SetUpdate(true)
          ->SetTarget(this)
          ->OnComplete([held] {
            if (auto op = held.lock()) op->allowSceneActivation = true;
          });
    }
    co_await eng::NextFrame();
  }
}

eng::Task Loading::NormalLoad() {
  co_await eng::NextFrame();
  loadingOperation = StartLoad(Flow().sceneToLoad);
  if (!loadingOperation) co_return;
  while (!loadingOperation->isDone) {
    const float q = Progress();
    if (fill) Show(q, RoundHalfEven(q * 100.0f));
    if (q >= 1.0f) loadingOperation->allowSceneActivation = true;
    co_await eng::NextFrame();
  }
}
