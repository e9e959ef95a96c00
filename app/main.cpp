#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>

#include "app/Options.h"
#include "content/Scenes.h"
#include "content/scenes/LoadingScene.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/autoplay/Autoplay.h"
#include "game/base/PrefKeys.h"
#include "game/match/MatchContext.h"
#include "game/services/EventStore.h"
#include "game/shell/FrameRateManager.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/WebPlatform.h"
#endif

namespace {

// A CSV field: quoted, with inner quotes doubled.
std::string Csv(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// --events: the stored records, oldest file first, then exit 0.
int ShowEvents(const Options& o) {
  const std::string dir = o.dataDir.empty() ? DefaultUserDir() : o.dataDir;
  if (o.eventsFormat == "csv") std::printf("time,session,seq,service,name,parameters\n");
  if (o.eventsFormat == "table")
    std::printf("%-20s %-16s %5s %-11s %-24s %s\n", "time (UTC)", "session", "seq", "service", "name", "parameters");
  int shown = 0;
  for (const char* file : {"events.1.jsonl", "events.jsonl"}) {
    const std::string path = (std::filesystem::path(dir) / file).string();
    std::vector<int> damaged;
    const auto records = events::ReadStore(path, damaged);
    for (int line : damaged)
      std::fprintf(stderr, "huvari: %s line %d is damaged; skipped\n", eng::ScriptRunner::Printable(path).c_str(),
                   line);
    for (const events::StoredRecord& r : records) {
      if (!o.eventsService.empty() && r.service != o.eventsService) continue;
      if (r.time < o.eventsSince) continue;
      ++shown;
      std::string params;
      for (const auto& [k, v] : r.parameters) params += (params.empty() ? "" : " ") + k + "=" + v;
      if (o.eventsFormat == "jsonl") {
        std::printf("%s\n", r.json.c_str());
        continue;
      }
      const std::time_t t = static_cast<std::time_t>(r.time);
      std::tm tm{};
      gmtime_r(&t, &tm);
      char when[32];
      std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &tm);
      const std::string name = eng::ScriptRunner::Printable(r.name), shownParams = eng::ScriptRunner::Printable(params);
      if (o.eventsFormat == "csv")
        std::printf("%s,%s,%lld,%s,%s,%s\n", when, Csv(r.session).c_str(), r.sequence, Csv(r.service).c_str(),
                    Csv(name).c_str(), Csv(shownParams).c_str());
      else
        std::printf("%-20s %-16s %5lld %-11s %-24s %s\n", when, eng::ScriptRunner::Printable(r.session).c_str(),
                    r.sequence, eng::ScriptRunner::Printable(r.service).c_str(), name.c_str(), shownParams.c_str());
    }
  }
  if (o.eventsFormat == "table") std::printf("%d events\n", shown);
  return 0;
}

constexpr const char* kTitle = "Huvari Rush";

// The simulated frame of headless and scripted runs.
constexpr double kSimulatedFrame = 1.0 / 60.0;

// The first picture of a windowed run: the title on a cleared screen, on its
// own canvas in the persistent scene, so the window shows something before
// the first scene (whose art and navmesh take a while) is built.
eng::Handle<eng::Node> ShowSplash(eng::Engine& engine) {
  using namespace eng;
  Node& root = engine.scenes.Persistent().CreateNode("Splash");
  root.AddComponent<Canvas>().sortOrder = 900;
  Node& back = root.CreateChild("Back");
  back.AddComponent<RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& fill = back.AddComponent<Image>();
  fill.color = Color{0.16f, 0.52f, 0.86f, 1.0f};
  fill.raycastTarget = false;
  Node& title = root.CreateChild("Title");
  title.AddComponent<RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& text = title.AddComponent<Text>();
  text.SetPlainText(kTitle);
  text.fontSize = 120.0f;
  text.alignment = TextAnchor::MiddleCenter;
  text.wrap = false;
  return root.GetHandle();
}

// Taken away at once, so the next frame already shows the scene.
void HideSplash(eng::Handle<eng::Node> splash) {
  if (eng::Node* n = splash.Get()) {
    n->SetActive(false);
    n->Destroy();
  }
}

// Plays the script one frame at a time. When it ends the program exits, unless
// --frames asks for more frames; --frames also cuts a longer script short.
int RunScript(eng::Engine& engine, eng::ScriptRunner& script, long frameLimit) {
  long frames = 1;  // the scene-switch frame already ran
  while (!engine.QuitRequested() && (frameLimit <= 0 || frames < frameLimit)) {
    if (!script.BeforeFrame(engine)) break;
    engine.RunFrame();
    ++frames;
  }
  if (script.Failed()) return 1;  // the runner logged the failing line
  if (!script.Finished()) eng::Log::Info("script cut short by --frames");
  while (!script.QuitCommand() && !engine.QuitRequested() && frameLimit > 0 && frames < frameLimit) {
    engine.RunFrame();
    ++frames;
  }
  return 0;
}

std::string Describe(const Options& options, const Autoplay::Outcome& o, const char* ending) {
  char line[512];
  std::snprintf(line, sizeof line,
                "autoplay: mode %d, seed %s, ended by %s after %.1f s of match time; rivals' stuck re-plans %d, "
                "longest stand %.1f s; %s",
                IndexOf(o.mode), options.seeded ? std::to_string(options.seed).c_str() : "none", ending,
                static_cast<double>(o.matchSeconds), o.stuckReplans, static_cast<double>(o.longestStand),
                o.detail.c_str());
  return line;
}

// --autoplay: the bot lives in the persistent scene and drives whichever match is on show.
Autoplay& StartAutoplay(eng::Engine& engine, const Options& options) {
  Autoplay& bot = engine.scenes.Persistent().CreateNode("Autoplay").AddComponent<Autoplay>();
  // A window shows the closing panel a moment. A script decides for itself when
  // the run ends, so it can tap the result panel and go on (home, the next match).
  bot.quitAfterEnd = !options.script.empty() ? -1.0f : options.headless ? 0.0f : 3.0f;
  bot.booster = Autoplay::BoosterNamed(options.autoplayBooster).value_or(Autoplay::Booster::None);
  bot.onEnd = [&options](const Autoplay::Outcome& o) {
    const std::string line = Describe(options, o, Autoplay::Name(o.ending));
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    eng::Log::Info(line);
  };
  return bot;
}

// How steadily the frame pacer held its rate, once warmed up (the first two
// seconds hold the first scene's build): the share of frame intervals within
// 1 ms of the paced slot, the median, the 99th percentile and the longest.
void PrintPacing(const eng::Engine& engine) {
  constexpr long kWarmUp = 120;
  const FrameRateManager* pacer = FrameRateManager::ins;
  if (!pacer || engine.Simulated() || engine.frameStats.Frames() <= kWarmUp) return;
  const double slotMs = 1000.0 / static_cast<double>(pacer->TargetFrameRate);
  const eng::FrameSummary s = engine.frameStats.Summarize(engine.frameStats.Frames() - kWarmUp);
  const double near = engine.frameStats.ShareOfIntervalsNear(slotMs, 1.0, kWarmUp);
  char line[320];
  std::snprintf(line, sizeof line,
                "frame pacing: %ld frames after warm-up, %.2f %% of intervals within 1 ms of %.2f ms; "
                "median %.2f ms, p99 %.2f ms, longest %.2f ms; work p95 %.2f ms; buffer swap mean %.2f ms",
                s.frames, near * 100.0, slotMs, s.intervalMs.p50, s.intervalMs.p99, s.intervalMs.max, s.workMs.p95,
                s.presentMs.mean);
  std::printf("%s\n", line);
  eng::Log::Info(line);
}

// --stats FILE at exit; a file that cannot be written is logged and changes nothing else.
int Finish(const eng::Engine& engine, const Options& options, int status) {
  if (!options.stats.empty()) {
    engine.frameStats.WriteJson(options.stats);
    PrintPacing(engine);
  }
  return status;
}

// The 3D view's render scale: --render-scale is kept as the setting; without
// it the saved one holds (automatic unless one was chosen). A saved value out
// of range is logged and the automatic scale is used.
void ApplyRenderScale(eng::Engine& engine, const Options& options) {
  const prefs::FloatKey key = prefs::RenderScale();
  float scale = key.Get();
  if (options.renderScale >= 0.0f) {
    scale = options.renderScale;
    key.Set(scale);
  }
  if (scale != 0.0f && !(scale >= 0.5f && scale <= 1.0f)) {
    eng::Log::Error("saved render scale " + std::to_string(scale) + " is not 0.5 to 1; the automatic one is used");
    scale = 0.0f;
  }
  eng::RenderScaleSettings settings = engine.platform().GetRenderScale();
  settings.fixedScale = scale;
  engine.platform().SetRenderScale(settings);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  // Kept past main: in a browser the frames run after main has returned.
  static auto options = ParseOptions(argc, argv, error);
  if (!options) {
    // An option may hold any bytes: the terminal gets them escaped.
    std::fprintf(stderr, "huvari: %s\n%s", eng::ScriptRunner::Printable(error).c_str(), UsageText());
    return 2;
  }
  if (options->events) return ShowEvents(*options);
  if (options->help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }

  std::unique_ptr<eng::ScriptRunner> script;
  if (!options->script.empty()) {
    std::string scriptError;
    script = eng::ScriptRunner::Load(options->script, scriptError);
    if (!script) {
      eng::Log::Error("script not run: " + scriptError);
      return 2;
    }
  }

  // A recording names its seed and start date, so its replay draws the same numbers and sees the same days.
  if (!options->record.empty()) {
    if (!options->seeded) options->seed = std::random_device{}();
    options->seeded = true;
    if (!options->epoch) options->epoch = static_cast<int64_t>(std::time(nullptr));
  }
  if (options->logDebug) eng::Log::SetDebug(true);
  eng::EngineConfig config;
  config.dataDir = options->gameData.empty() ? std::string(HUVARI_DATA_DIR) : options->gameData;
  config.userDir = options->dataDir.empty() ? DefaultUserDir() : options->dataDir;
  config.logFileName = "huvari.log";
  config.seeded = options->seeded;
  config.seed = options->seed;
  config.screenWidth = options->windowWidth;
  config.screenHeight = options->windowHeight;
  // Headless and scripted runs repeat exactly and never wait on the wall
  // clock; a windowed run without a script (or with --realtime) is played live.
  const bool simulated = (options->headless || script) && !options->realtime;
  if (simulated) config.simulatedFrameDelta = kSimulatedFrame;
  if (options->epoch) config.epoch = static_cast<double>(*options->epoch);
  // A live run meets the real network and desktop; a simulated run repeats on
  // any machine, so it sees a network and writes its reminders to a log
  // unless told otherwise.
  const std::string network = !options->network.empty() ? options->network : simulated ? "online" : "auto";
  config.network = network == "online"    ? eng::NetworkMode::Online
                   : network == "offline" ? eng::NetworkMode::Offline
                                          : eng::NetworkMode::Auto;
  config.notifications.appName = kTitle;
  config.notifications.forceLog = options->notifications == "log" || (options->notifications.empty() && simulated);
  if (!options->headless) {
#ifdef __EMSCRIPTEN__
    config.platform = eng::CreateWebPlatform();
    if (!config.platform) return 1;  // the page says why
#else
    eng::WindowOptions w{options->windowWidth, options->windowHeight, options->fullscreen, kTitle};
    config.platform = eng::CreateDesktopPlatform(w);
    if (!config.platform) {
      std::fprintf(stderr, "huvari: no window could be opened; try --headless\n");
      return 1;
    }
#endif
  }
  // Each map's navmesh is baked once and kept with the user data, checked
  // against the map's geometry at every load.
  if (!config.userDir.empty()) eng::NavMesh::SetDiskCache((std::filesystem::path(config.userDir) / "navmesh").string());
  auto running = std::make_unique<eng::Engine>(std::move(config));
  eng::Engine& engine = *running;
  // Kept for the life of the process: a page's frames go on after main returns.
  static eng::InputRecorder recorder;
  if (!options->record.empty()) {
    std::string args;
    for (int i = 1; i < argc; ++i) args += std::string(i > 1 ? " " : "") + argv[i];
    const std::string size = std::to_string(options->windowWidth) + "x" + std::to_string(options->windowHeight);
    std::string replay = "huvari --headless --window " + size + " --seed " + std::to_string(options->seed) +
                         " --epoch " + std::to_string(*options->epoch) + " --network " + network;
    if (!options->scene.empty()) replay += " --scene " + options->scene;
    if (options->mode >= 0) replay += " --mode " + std::to_string(options->mode);
    if (options->autoplay) replay += " --autoplay";
    if (options->noAds) replay += " --no-ads";
    if (!options->consent.empty()) replay += " --consent " + options->consent;
    std::string recordError;
    if (!recorder.Open(
            options->record,
            {std::string("a recording of ") + kTitle + " " + HUVARI_VERSION, "seed " + std::to_string(options->seed),
             "epoch " + std::to_string(*options->epoch), "options " + eng::ScriptRunner::Printable(args),
             std::string("clock ") + (simulated ? "simulated" : "real (every frame's step follows)"),
             "replay from the same starting data folder: " + replay + " --script THIS_FILE"},
            recordError)) {
      eng::Log::Error(recordError);
      return 1;
    }
    eng::Log::Info("recording the run's input to " + eng::ScriptRunner::Printable(options->record));
    engine.recorder = &recorder;
    engine.input.observer = [](const eng::Input::Event& e) { recorder.OnInput(e); };
    engine.input.observerOpen = true;
  }
  if (!options->sets.empty()) {
    // Before any scene reads the store, and together: a seeded store is whole or untouched.
    prefs::Batch batch;
    for (const prefs::KeyValue& kv : options->sets) {
      prefs::Apply(kv);
      eng::Log::Info("store: " + kv.key + " set to " + eng::ScriptRunner::Printable(kv.text));
    }
  }
  ApplyRenderScale(engine, *options);
  // Only a script takes screenshots.
  if (!script) engine.platform().KeepFramesForScreenshots(false);
  content::RegisterScenes(engine.scenes);
  content::ServiceSettings services;
  services.noAds = options->noAds;
  services.adsFill = static_cast<float>(options->adsFill);
  services.remoteConfig = options->remoteConfig;
  services.consent = options->consent == "accept"    ? UMPManager::Preset::Accept
                     : options->consent == "decline" ? UMPManager::Preset::Decline
                                                     : UMPManager::Preset::None;
  content::SetServiceSettings(services);
  const std::string first = !options->scene.empty() ? options->scene
                            : options->autoplay     ? std::string("Gameplay")
                                                    : content::FirstScene();
  // The loading screen brings the frame pacer (60 frames a second), the sound
  // manager and the ad controller; a run that opens another scene directly
  // starts them here.
  const bool loadingFirst = first == "Loading";
  if (!loadingFirst && engine.scenes.Has(first)) {
    content::BuildFrameRateManager(engine.scenes.Persistent());
    content::BuildKeptManagers(engine.scenes.Persistent());
  }
  std::any args;
  if (auto mode = ModeFromIndex(options->mode)) args = MatchConfig{*mode};  // as a mode card would
  if (!engine.scenes.LoadScene(first, args)) {
    std::string names;
    for (const std::string& n : engine.scenes.Names()) names += (names.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "huvari: no scene named %s\n%sScenes: %s\n", eng::ScriptRunner::Printable(first).c_str(),
                 UsageText(), names.c_str());
    return 2;
  }
  eng::Log::Info("starting in scene " + first);
  Autoplay* bot = options->autoplay ? &StartAutoplay(engine, *options) : nullptr;
#ifdef __EMSCRIPTEN__
  if (bot) bot->quitAfterEnd = -1.0f;  // a page does not close itself: the result panel stays
#endif
  eng::Handle<eng::Node> splash;
  if (!options->headless && !loadingFirst) splash = ShowSplash(engine);  // the loading screen is its own
  if (script && script->FirstStep() > 0.0 && engine.Simulated()) engine.ForceNextStep(script->FirstStep());
  engine.RunFrame();  // the first frame draws the splash and performs the scene switch
  HideSplash(splash);
  if (script) {
    const int status = RunScript(engine, *script, options->frames);
    if (bot && !bot->Ended()) std::printf("%s\n", Describe(*options, bot->Current(), "the script's end").c_str());
    recorder.Close(engine.time.frameCount, script->QuitCommand() ? "quit" : "the script's end");
    return Finish(engine, *options, status);
  }
#ifdef __EMSCRIPTEN__
  // The browser calls every later frame; the page's life is the run's.
  if (!options->headless) {
    eng::RunOnAnimationFrames(std::move(running));
    return 0;
  }
#endif
  // --frames N counts the frame above; without --frames the run lasts until closed.
  engine.Run(options->frames > 0 ? (options->frames > 1 ? options->frames - 1 : -1) : 0);
  if (bot && !bot->Ended()) std::printf("%s\n", Describe(*options, bot->Current(), "the frame limit").c_str());
  // A match that stopped for none of its own endings (or was never set up) is a failed run.
  const bool halted = bot && bot->EndedBy() == Autoplay::Ending::Halted;
  recorder.Close(engine.time.frameCount, "the program's end");
  return Finish(engine, *options, halted ? 1 : 0);
}
