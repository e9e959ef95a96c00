#include <cstdio>
#include <memory>

#include "app/Options.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptRunner.h"
#include "game/match/MatchContext.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "huvari: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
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

  eng::EngineConfig config;
  config.userDir = options->dataDir.empty() ? DefaultUserDir() : options->dataDir;
  config.seeded = options->seeded;
  config.seed = options->seed;
  config.screenWidth = options->windowWidth;
  config.screenHeight = options->windowHeight;
  if (!options->headless) {
    eng::WindowOptions w{options->windowWidth, options->windowHeight, options->fullscreen};
    config.platform = eng::CreateDesktopPlatform(w);
    if (!config.platform) {
      std::fprintf(stderr, "huvari: no window could be opened; try --headless\n");
      return 1;
    }
  }
  eng::Engine engine(std::move(config));
  content::RegisterScenes(engine.scenes);
  // A window without vertical sync would spin as fast as it can; hold 60 frames a second.
  if (!options->headless) engine.targetFrameRate = 60;
  const std::string first = options->scene.empty() ? content::FirstScene() : options->scene;
  std::any args;
  if (auto mode = ModeFromIndex(options->mode)) args = MatchConfig{*mode};  // as a mode card would
  if (!engine.scenes.LoadScene(first, args)) {
    std::fprintf(stderr, "huvari: no scene named %s\n", first.c_str());
    return 2;
  }
  eng::Log::Info("starting in scene " + first);
  engine.RunFrame();  // the first frame performs the scene switch
  if (script) return RunScript(engine, *script, options->frames);
  engine.Run(options->frames > 0 ? options->frames - 1 : 0);
  return 0;
}
