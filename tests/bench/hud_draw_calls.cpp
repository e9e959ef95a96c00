// Draw calls of the match HUD, from the frame figures: the real "Gameplay"
// scene of each mode in an offscreen window at 1280x720 and 2400x1080, once
// during the start countdown and once in play (stick held, standings shown in
// the race). Each figure is the frame's draw calls with the HUD minus the same
// frame drawn again with the HUD switched off. Goal: at most 20 calls.
//   bench_hud_draw_calls               every mode at both sizes
//   bench_hud_draw_calls MODE W H      one run
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "support/Harness.h"

namespace {

constexpr int kGoal = 20;

struct Run {
  eng::Engine& engine;
  eng::VirtualClock& clock;
  void Frame() {
    clock.Advance(1.0 / 60.0);
    engine.RunFrame();
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) Frame();
  }
  // The HUD's share of one frame: the frame drawn with it and again without.
  int HudCalls(eng::Node& hud) {
    Frame();
    const int with = engine.platform().LastDrawCounters().drawCalls;
    hud.SetActive(false);
    Frame();
    const int without = engine.platform().LastDrawCounters().drawCalls;
    hud.SetActive(true);
    Frame();
    return with - without;
  }
};

int RunOne(int mode, int width, int height) {
  eng::Log::SetQuiet(true);
  eng::VirtualClock* clock = nullptr;
  auto engine = testing_support::MakeOffscreenEngine(width, height, &clock);
  if (!engine) {
    std::printf("mode %d %dx%d: no offscreen GL ES 3 window\n", mode, width, height);
    return 1;
  }
  content::RegisterScenes(engine->scenes);
  content::LoadMatch(engine->scenes, static_cast<MatchMode>(mode));
  Run run{*engine, *clock};
  run.Seconds(1.0f);
  eng::Node* hud = engine->scenes.Active() ? engine->scenes.Active()->Find("HUD") : nullptr;
  if (!hud) {
    std::printf("mode %d %dx%d: the match has no HUD\n", mode, width, height);
    return 1;
  }
  const int countdown = run.HudCalls(*hud);
  run.Seconds(7.5f);  // the countdown is over and the gate has opened
  // A thumb on the stick, low on the left where the standings must not cover it.
  engine->input.QueueTouchDown(1, {width * 0.15f, height * 0.3f});
  run.Frame();
  engine->input.QueueTouchMove(1, {width * 0.15f + 60.0f, height * 0.3f + 40.0f});
  run.Frame();
  const int play = run.HudCalls(*hud);
  std::printf("mode %d %4dx%-4d  HUD draw calls: countdown %2d, play %2d%s\n", mode, width, height, countdown, play,
              countdown > kGoal || play > kGoal ? "  (over the goal)" : "");
  std::fflush(stdout);
  return countdown > kGoal || play > kGoal ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc >= 4) return RunOne(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]));
  std::printf("HUD draw calls per frame (goal: at most %d)\n", kGoal);
  std::fflush(stdout);
  const int sizes[][2] = {{1280, 720}, {2400, 1080}};
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof(self) - 1) <= 0) std::strncpy(self, argv[0], sizeof(self) - 1);
  int failures = 0;
  for (const auto& s : sizes)
    for (int mode = 0; mode <= 4; ++mode) {
      const std::string cmd = std::string("'") + self + "' " + std::to_string(mode) + " " + std::to_string(s[0]) + " " +
                              std::to_string(s[1]);
      if (std::system(cmd.c_str()) != 0) ++failures;
    }
  return failures == 0 ? 0 : 1;
}
