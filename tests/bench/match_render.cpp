// Drawing cost of the real match: the "Gameplay" scene of each mode in an
// offscreen SDL window (software GL, LP_NUM_THREADS=4 unless set), at 1280x720
// and 2400x1080, while the camera pivot makes a full turn so every side of the
// map is drawn. Prints per mode: frame work time (mean, p50, p95, max), draw
// calls and triangles per frame (mean, max, HUD included) and the peak RSS.
// Goals: p95 at most 16.7 ms at 1280x720, at most 100 draw calls, peak RSS at
// most 150 MB.
//
// Each mode and size runs in a child process of its own, so the peak RSS is
// that of one match and a mode's leftovers never weigh on the next.
//   bench_match_render                 every mode at both sizes
//   bench_match_render MODE W H [N] [SCALE] [BUDGET]
//                                      one run of N measured frames (240), at a fixed
//                                      render scale (0: automatic, the default) against a
//                                      frame budget in ms (8.33 up to 720 lines, else 16.7)
//   BENCH_PHASE=play                   measure the match under way (the booster popup
//                                      closed, the countdown over) instead of the countdown
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/art/ArtCache.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "game/hud/Boosters.h"
#include "game/shell/MngSound.h"
#include "support/Harness.h"

namespace {

// Resident memory by mapping (the heap, anonymous maps, each library), largest first.
void PrintMappings() {
  std::map<std::string, long> kb;
  FILE* f = std::fopen("/proc/self/smaps", "r");
  char line[512];
  std::string current;
  while (f && std::fgets(line, sizeof line, f)) {
    unsigned long a = 0, b = 0;
    char name[400] = {};
    if (std::sscanf(line, "%lx-%lx %*s %*s %*s %*s %399[^\n]", &a, &b, name) >= 2 &&
        std::strchr(line, '-') < std::strchr(line, ' ')) {
      current = name[0] ? name : "[anonymous]";
      const size_t slash = current.rfind('/');
      if (slash != std::string::npos) current = current.substr(slash + 1);
    } else if (std::strncmp(line, "Rss:", 4) == 0) {
      kb[current] += std::atol(line + 4);
    }
  }
  if (f) std::fclose(f);
  std::vector<std::pair<long, std::string>> rows;
  for (const auto& [n, k] : kb) rows.push_back({k, n});
  std::sort(rows.rbegin(), rows.rend());
  for (size_t i = 0; i < rows.size() && i < 12; ++i)
    std::printf("    %8.1f MB  %s\n", rows[i].first / 1024.0, rows[i].second.c_str());
}

int RunOne(int mode, int width, int height, int frames, float scale, double budgetMs) {
  eng::Log::SetQuiet(true);
  eng::VirtualClock* clock = nullptr;
  auto engine = testing_support::MakeOffscreenEngine(width, height, &clock);
  if (!engine) {
    std::printf("mode %d %dx%d: no offscreen GL ES 3 window\n", mode, width, height);
    return 1;
  }
  eng::RenderScaleSettings settings = engine->platform().GetRenderScale();
  settings.fixedScale = scale;
  settings.budgetMs = budgetMs;
  engine->platform().SetRenderScale(settings);
  content::RegisterScenes(engine->scenes);
  content::LoadMatch(engine->scenes, static_cast<MatchMode>(mode));
  auto frame = [&] {
    clock->Advance(1.0 / 60.0);
    engine->RunFrame();
  };
  // The switch, the set-up and the first uploads of every mesh and texture;
  // the automatic render scale settles over the next two seconds.
  for (int i = 0; i < 30; ++i) frame();
  if (std::getenv("BENCH_TRIM")) malloc_trim(0);
  const char* phaseEnv = std::getenv("BENCH_PHASE");
  const bool play = phaseEnv && std::strcmp(phaseEnv, "play") == 0;
  if (play) {
    // The popup closed by its cross, then the countdown's seven seconds run out
    // (the fight starts at the close).
    eng::Node* popup = engine->scenes.Active() ? engine->scenes.Active()->Find("Boosters") : nullptr;
    Boosters* boosters = popup ? popup->GetComponent<Boosters>() : nullptr;
    if (!boosters) {
      std::printf("mode %d %dx%d: the match has no booster popup\n", mode, width, height);
      return 1;
    }
    boosters->Exit();
    for (int i = 0; i < 7 * 60; ++i) frame();
  }
  for (int i = 0; i < (scale > 0.0f ? 0 : 120); ++i) frame();
  eng::Node* pivot = engine->scenes.Active() ? engine->scenes.Active()->Find("CameraRig/Pivot") : nullptr;
  if (!pivot) {
    std::printf("mode %d %dx%d: the match has no camera pivot\n", mode, width, height);
    return 1;
  }
  const eng::Vec3 start = pivot->LocalEulerAngles();
  engine->frameStats.Clear();
  for (int i = 0; i < frames; ++i) {
    // The player waits for the countdown; the pivot turns the view a full circle.
    pivot->SetLocalEulerAngles(start + eng::Vec3(0, 360.0f * static_cast<float>(i) / static_cast<float>(frames), 0));
    frame();
  }
  const eng::FrameSummary f = engine->frameStats.Summarize();
  {
    // What is resident now, beside the peak: a peak well above it was reached while loading.
    FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    while (status && std::fgets(line, sizeof line, status))
      if (std::strncmp(line, "VmRSS:", 6) == 0) std::printf("  resident at the end: %s", line + 6);
    if (status) std::fclose(status);
  }
  {
    const eng::DriverMemory gpu = engine->platform().GpuMemory();
    size_t audio = 0;
    if (MngSound::ins) {
      for (const eng::AudioClipPtr& c : MngSound::ins->clip)
        if (c && c->IsMade()) audio += c->Samples().size() * sizeof(float);
      if (MngSound::ins->music && MngSound::ins->music->clip && MngSound::ins->music->clip->IsMade())
        audio += MngSound::ins->music->clip->Samples().size() * sizeof(float);
    }
    std::printf(
        "  held: GPU textures %.1f MB, meshes %.1f MB, UI atlas %.1f MB, 3D target %.1f MB; CPU pixels %.1f MB; "
        "audio samples %.1f MB\n",
        gpu.textures / 1048576.0, gpu.meshes / 1048576.0, gpu.uiAtlas / 1048576.0, gpu.targets / 1048576.0,
        art::HeldPixelBytes() / 1048576.0, audio / 1048576.0);
  }
  if (std::getenv("BENCH_SMAPS")) PrintMappings();
  std::printf(
      "mode %d %4dx%-4d %-9s mean %6.2f  p50 %6.2f  p95 %6.2f  max %6.2f ms | calls %6.1f max %4d | tris %7.0f max "
      "%7lld | "
      "peak RSS %6.1f MB | scale %s %.2f (%.2f..%.2f) | shaded Mpx world %.2f ui %.2f\n",
      mode, width, height, play ? "play" : "countdown", f.workMs.mean, f.workMs.p50, f.workMs.p95, f.workMs.max,
      f.drawCallsMean, f.drawCallsMax, f.trianglesMean, static_cast<long long>(f.trianglesMax),
      eng::FrameStats::PeakRssMb(), scale > 0.0f ? "fixed" : "auto", static_cast<double>(f.renderScaleLast),
      static_cast<double>(f.renderScaleMin), static_cast<double>(f.renderScaleMax), f.worldPixelsMean / 1e6,
      f.uiPixelsMean / 1e6);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("LP_NUM_THREADS", "4", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc >= 4) {
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    // The budget of the screen's class: a 120 Hz phone at 1280x720, 60 Hz at 20:9.
    const double budget = argc >= 7 ? std::atof(argv[6]) : (h <= 720 ? 1000.0 / 120.0 : 1000.0 / 60.0);
    return RunOne(std::atoi(argv[1]), w, h, argc >= 5 ? std::max(10, std::atoi(argv[4])) : 240,
                  argc >= 6 ? static_cast<float>(std::atof(argv[5])) : 0.0f, budget);
  }
  std::printf("match render, LP_NUM_THREADS=%s, frame work time in ms over 240 frames of a full camera turn\n",
              std::getenv("LP_NUM_THREADS"));
  std::printf("goals at 1280x720: p95 <= 16.7 ms, <= 100 draw calls; peak RSS <= 150 MB\n");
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
