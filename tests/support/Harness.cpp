/*
 * Runs the engine for tests on virtual instead of real time. The harness moves its clock by a
 * fixed delta and then runs one frame, and both loading a scene and stepping for seconds go
 * through that step. The offscreen engine has a virtual clock too, but its caller advances it and
 * runs the frames.
 */
#include "support/Harness.h"

#include <cstdlib>
#include <filesystem>

namespace testing_support {

Harness::Harness(HarnessOptions options) : options_(options) {
  auto clock = std::make_unique<eng::VirtualClock>(options.unixAtStart);
  // The engine takes over the clock, so this pointer is good only while the engine lives.
  clock_ = clock.get();
  eng::EngineConfig config;
  config.clock = std::move(clock);
  config.dataDir = HUVARI_DATA_DIR;
  config.userDir = options.userDir;
  config.seeded = true;
  config.seed = options.seed;
  config.screenWidth = options.screenWidth;
  config.screenHeight = options.screenHeight;
  config.notifications = options.notifications;
  engine_ = std::make_unique<eng::Engine>(std::move(config));
}

Harness::~Harness() = default;

eng::Scene& Harness::Scene() {
  if (!engine_->scenes.Has("__test")) engine_->scenes.Register("__test", [](eng::Scene&) {});
  // The first call runs a frame; later ones return the active scene without moving time.
  if (!engine_->scenes.Active() || engine_->scenes.Active()->Name() != "__test") Load("__test");
  return *engine_->scenes.Active();
}

void Harness::Load(const std::string& name) {
  engine_->scenes.LoadScene(name);
  Step();
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    clock_->Advance(options_.frameDelta);
    engine_->RunFrame();
  }
}

void Harness::StepSeconds(float seconds) {
  // The tolerance keeps rounding in the summed deltas from adding a frame: 0.1 s at 1/60 s is six
  // steps.
  const double end = clock_->Now() + seconds - 1e-6;
  while (clock_->Now() < end) Step();
}

eng::Node* Harness::Find(const std::string& path) const {
  if (auto* s = engine_->scenes.Active())
    if (auto* n = s->Find(path)) return n;
  return engine_->scenes.Persistent().Find(path);
}

std::unique_ptr<eng::Engine> MakeOffscreenEngine(int width, int height, eng::VirtualClock** clock) {
  // The 0 keeps a driver already set in the environment; SDL must find both when the platform
  // starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto platform = eng::CreateDesktopPlatform({width, height, false});
  if (!platform) return nullptr;
  auto virtualClock = std::make_unique<eng::VirtualClock>();
  if (clock) *clock = virtualClock.get();
  eng::EngineConfig config;
  config.clock = std::move(virtualClock);
  config.platform = std::move(platform);
  config.dataDir = HUVARI_DATA_DIR;
  config.screenWidth = width;
  config.screenHeight = height;
  config.seeded = true;
  return std::make_unique<eng::Engine>(std::move(config));
}

TempDir::TempDir() {
  char tmpl[] = "/tmp/huvari-test-XXXXXX";
  char* p = mkdtemp(tmpl);
  path_ = p ? p : "/tmp/huvari-test";
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
