// Loads as a player sees them, in an offscreen window (software GL,
// LP_NUM_THREADS=4 unless set): the splash to the home screen, then the home
// screen to a match twice (the second after the first has baked and painted
// what it keeps). For each load: the longest frame while the loading screen
// shows (up to ten frames after the switch, which build the new scene's
// first frame), the bar's distinct values, and the wall time from the request
// to the new scene's first frame. Goals: no frame over 50 ms, at least three
// bar values, a repeated match load under 250 ms.
//   bench_scene_loads [W H] [MODE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/NavMesh.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchMode.h"
#include "game/shell/Loading.h"
#include "support/Harness.h"

namespace {

struct LoadFigures {
  double longestMs = 0.0;
  int longestFrame = -1;
  size_t barValues = 0;
  double wallMs = 0.0;
  int frames = 0;
};

const Loading* LoadingScreen(eng::Engine& e) {
  eng::Scene* s = e.scenes.Active();
  if (!s || s->Name() != "Loading") return nullptr;
  for (eng::Component* c : s->AllComponents())
    if (auto* l = dynamic_cast<Loading*>(c)) return l;
  return nullptr;
}

// Runs frames until the active scene is `target`, then ten more.
LoadFigures Follow(eng::Engine& e, eng::VirtualClock& clock, const std::string& target) {
  LoadFigures f;
  std::set<int> bars;
  const auto start = std::chrono::steady_clock::now();
  int after = -1;
  for (int i = 0; i < 4000 && after < 10; ++i) {
    clock.Advance(1.0 / 60.0);
    e.RunFrame();
    ++f.frames;
    const double ms = e.frameStats.LastWorkMs();
    if (ms > 50.0 && std::getenv("BENCH_FRAMES"))
      std::printf("    frame %d: %.1f ms, %s\n", i, ms, e.scenes.Active() ? e.scenes.Active()->Name().c_str() : "-");
    if (ms > f.longestMs) {
      f.longestMs = ms;
      f.longestFrame = i;
    }
    if (const Loading* l = LoadingScreen(e); l && l->fill) bars.insert(static_cast<int>(l->fill->fillAmount * 1000.0f));
    if (after < 0 && e.scenes.Active() && e.scenes.Active()->Name() == target) {
      after = 0;
      f.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    } else if (after >= 0) {
      ++after;
    }
  }
  f.barValues = bars.size();
  return f;
}

void Print(const char* what, const LoadFigures& f) {
  std::printf("%-26s longest frame %7.1f ms (frame %d of %d) | bar values %3zu | request to scene %7.1f ms\n", what,
              f.longestMs, f.longestFrame, f.frames, f.barValues, f.wallMs);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("LP_NUM_THREADS", "4", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int w = argc >= 3 ? std::atoi(argv[1]) : 1280, h = argc >= 3 ? std::atoi(argv[2]) : 720;
  const int mode = argc >= 4 ? std::atoi(argv[3]) : 0;
  eng::Log::SetQuiet(true);
  eng::VirtualClock* clock = nullptr;
  auto engine = testing_support::MakeOffscreenEngine(w, h, &clock);
  if (!engine) {
    std::printf("no offscreen GL ES 3 window\n");
    return 1;
  }
  // The game keeps each map's navmesh in its data folder; so does the bench,
  // in a folder of its own that outlives the run: a first run bakes, a later
  // one reads, as a player's second start would.
  const std::filesystem::path navmeshes = std::filesystem::temp_directory_path() / "huvari-bench-navmesh";
  const bool baked = std::filesystem::exists(navmeshes);
  eng::NavMesh::SetDiskCache(navmeshes.string());
  content::RegisterScenes(engine->scenes);
  std::printf("navmesh files in %s (%s)\n", navmeshes.c_str(), baked ? "kept from a run before" : "baked by this run");
  std::printf("scene loads at %dx%d, LP_NUM_THREADS=%s, match mode %d\n", w, h, std::getenv("LP_NUM_THREADS"), mode);
  engine->scenes.LoadScene("Loading");
  Print("splash to home", Follow(*engine, *clock, "Home"));
  const auto mode0 = ModeFromIndex(mode).value_or(MatchMode::Eggs);
  for (const char* what : {"home to match (first)", "home to match (again)"}) {
    Loading::LoadScene("Gameplay", MatchConfig{mode0});
    Print(what, Follow(*engine, *clock, Loading::Resolve("Gameplay")));
    Loading::LoadScene("Home");
    Follow(*engine, *clock, "Home");
  }
  return 0;
}
