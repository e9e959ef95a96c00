/*
 * Builds the engine, runs its frames and takes it down again. The constructor makes itself the
 * current engine and points the shared Loop at its own members, which is how other code reaches
 * time, input, scenes and the rest; the destructor puts the previous engine and Loop back.
 * RunFrame moves the clock, takes input, runs the scene phases, renders, waits for the frame cap
 * and records the figures. Run repeats that until a quit request or the frame limit.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/core/Utf8.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"

namespace eng {
namespace {
// Engines nest like a stack, each remembering the one before it. They must be destroyed in reverse
// order of creation, or this would be set back to an engine that is already gone.
Engine* gCurrent = nullptr;

// Frame figures are wall time even when the engine's clock is simulated.
double WallMs() {
  using namespace std::chrono;
  // A steady clock does not jump when the system time is changed. Its start point is arbitrary, so
  // only differences between two readings mean anything.
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Needs a live engine, since the pointer is not checked; ask HasCurrent() first where there may be
// none.
Engine& Engine::Current() { return *gCurrent; }

// Declared with the component (core) and defined here, so core never includes the loop.
Engine& Component::E() { return *gCurrent; }
bool Engine::HasCurrent() { return gCurrent != nullptr; }

// The previous engine and Loop are saved in the initializer list, before the body overwrites both.
Engine::Engine(EngineConfig config) : network(config.network), previous_(gCurrent), previousLoop_(Loop::Current()) {
  gCurrent = this;
  if (config.simulatedFrameDelta > 0.0) {
    auto virtualClock = std::make_unique<VirtualClock>(config.epoch.value_or(SystemUnixNow()));
    // The raw pointer stays valid after the move below, which hands over ownership without moving
    // the clock object. It also serves as the test for simulated time in RunFrame.
    simulatedClock_ = virtualClock.get();
    simulatedStep_ = config.simulatedFrameDelta;
    clock_ = std::move(virtualClock);
  } else if (config.clock) {
    clock_ = std::move(config.clock);
  } else {
    clock_ = config.epoch ? std::make_unique<RealClock>(*config.epoch) : std::make_unique<RealClock>();
  }
  time.clock = clock_.get();
  time.startReal = clock_->Now();
  lastFrameReal_ = time.startReal;
  if (config.seeded) random.Seed(config.seed);
  screen.width = config.screenWidth;
  screen.height = config.screenHeight;
  resources.dataDir = config.dataDir.empty() ? std::string(".") : config.dataDir;
  userDir_ = config.userDir;
  std::string storePath;
  if (!userDir_.empty()) {
    // The player's own folder: only they may look inside (an existing one keeps its mode).
    std::string why;
    if (!privatefiles::MakeFolder(userDir_, why))
      Log::Error("cannot create user data folder " + utf8::Printable(userDir_) + ": " + why);
    Log::OpenFile((std::filesystem::path(userDir_) / config.logFileName).string());
    storePath = (std::filesystem::path(userDir_) / "prefs.db").string();
  }
  prefs_ = Prefs::Open(storePath);
  tweens_ = std::make_unique<TweenManager>();
  // Takes the clock and the store, so both must exist by now; the destructor accordingly drops
  // notifications before either.
  notifications_ = std::make_unique<Notifications>(config.notifications, *clock_, *prefs_, userDir_);
  platform_ = config.platform ? std::move(config.platform) : CreateHeadlessPlatform();
  Loop& loop = Loop::Current();
  loop.time = &time;
  loop.timers = &timers;
  loop.tasks = &tasks;
  loop.scenes = &scenes;
  loop.random = &random;
  loop.screen = &screen;
  loop.input = &input;
  loop.tweens = tweens_.get();
  // Init receives an engine whose Loop entries above are already filled in, and the audio object
  // is asked for only once Init has returned.
  platform_->Init(*this);
  loop.audio = &platform_->Audio();
}

Engine::~Engine() {
  // Scenes go first, while tasks, timers, tweens, the platform and the current-engine pointer
  // still exist for code that runs during shutdown.
  scenes.Shutdown();
  tasks.Clear();
  timers.Clear();
  tweens_->KillAll();
  notifications_.reset();
  platform_.reset();
  gCurrent = previous_;
  Loop::Current() = previousLoop_;
}

void Engine::SetVSync(bool on) { platform_->SetVSync(on); }

void Engine::RunFrame() {
  const double wallStart = WallMs();
  // NoteBlocked adds to these during the frame. Anything noted between frames is discarded here.
  blockedMs_ = 0.0;
  pacerCpuMs_ = 0.0;
  // Simulated time moves one step a frame; a pacer that already slept to the
  // end of its slot has moved it there.
  if (simulatedClock_) simulatedClock_->AdvanceTo(lastFrameReal_ + simulatedStep_);
  if (simulatedClock_ && forcedStep_ > 0.0) simulatedClock_->SetNow(lastFrameReal_ + forcedStep_);
  const double now = clock_->Now();
  // A clock that was set back gives a delta of 0, not a negative one.
  double elapsed = std::max(0.0, now - lastFrameReal_);
  if (simulatedClock_ && std::abs(elapsed - simulatedStep_) < 1e-9) elapsed = simulatedStep_;  // no rounding drift
  if (simulatedClock_ && forcedStep_ > 0.0) elapsed = forcedStep_;  // bit for bit the recorded step
  // A forced step lasts one frame, so a replay must set it again before each RunFrame.
  forcedStep_ = 0.0;
  const float raw = static_cast<float>(elapsed);
  lastFrameReal_ = now;
  ++time.frameCount;
  if (recorder) recorder->FrameBegins(time.frameCount, elapsed, !simulatedClock_);
  time.unscaledDeltaTime = raw;
  time.unscaledTime = now - time.startReal;
  // The limit applies before the scale: a 2 s stall with a maximum of 0.1 and a scale of 0.5 moves
  // game time by 0.05. The unscaled delta keeps the full 2 s.
  time.deltaTime = std::min(raw, time.maximumDeltaTime) * time.timeScale;
  time.time += time.deltaTime;

  // input
  platform_->PollEvents(*this);
  network.Poll(now);
  notifications_->Poll();
  // The flag is only noted here; the frame still runs to its end and Run stops before the next
  // one.
  if (platform_->QuitRequested()) quit_ = true;
  input.BeginFrame();
  // What game code queues from here on is its own doing, which a replay repeats by itself.
  input.observerOpen = false;
  if (recorder) recorder->InputTaken();

  // fixed physics steps on scaled time
  fixedAccumulator_ += time.deltaTime;
  // The remainder carries over: 0.05 s at a 0.02 step runs two steps and keeps 0.01. The cap of 16
  // stops slow physics from causing ever more catching up. For 0.5 s, 16 steps run and the 0.18
  // left is dropped below.
  for (int steps = 0; fixedAccumulator_ >= time.fixedDeltaTime && steps < 16; ++steps) {
    fixedAccumulator_ -= time.fixedDeltaTime;
    scenes.ForEachRunning([&](Scene& s) { s.FixedStep(time.fixedDeltaTime); });
  }
  if (fixedAccumulator_ > time.fixedDeltaTime) fixedAccumulator_ = 0.0;  // a long stall is not replayed

  // Each phase finishes for the running scenes before the next begins, so an Update in one scene
  // can rely on Start having run in another.
  scenes.ForEachRunning([](Scene& s) { s.StartPhase(); });
  scenes.ForEachRunning([](Scene& s) { s.UpdatePhase(); });
  timers.Run(time.time);
  tasks.RunWaiting();
  tweens_->Update(time.deltaTime, time.unscaledDeltaTime);
  scenes.ForEachRunning([](Scene& s) { s.LateUpdatePhase(); });
  scenes.ForEachRunning([](Scene& s) { s.LateFrame(); });
  platform_->Render(*this);
  const DrawCounters drawn = platform_->LastDrawCounters();
  if (drawn.drawn) frameStats.MarkDrawn(scenes.Active() != nullptr);
  tasks.RunEndOfFrame();
  double sleptMs = 0.0;
  if (targetFrameRate > 0 && !platform_->PacesFrames()) {
    // Measured from the frame's start, so work already done counts towards the slot: at 60 frames
    // per second, 10 ms of work leaves about 6.7 ms to sleep.
    const double slotEnd = now + 1.0 / targetFrameRate;
    if (simulatedClock_) {
      simulatedClock_->AdvanceTo(slotEnd);
    } else {
      const double left = slotEnd - clock_->Now();
      if (left > 0) {
        const double before = WallMs();
        clock_->Sleep(left);
        // The sleep is measured because it may last longer than asked, and the excess would
        // otherwise count as work.
        sleptMs = WallMs() - before;
      }
    }
  }
  // Destruction waits until rendering and the end-of-frame tasks are over, so they can still use
  // objects destroyed during this frame.
  scenes.ForEachRunning([](Scene& s) { s.FlushDestroyed(); });
  scenes.EndOfFrame();

  // The frame's work includes a scene switch built at its end, not the pacer's sleep.
  FrameSample sample;
  // 16.6 ms in total with 8 slept and 2 blocked gives 6.6 ms of work.
  sample.workMs = WallMs() - wallStart - sleptMs - blockedMs_;
  sample.pacerCpuMs = pacerCpuMs_;
  sample.renderScale = drawn.drawn ? drawn.renderScale : 0.0f;
  sample.worldPixels = drawn.drawn ? drawn.worldPixels : 0;
  sample.uiPixels = drawn.drawn ? drawn.uiPixels : 0;
  sample.presentMs = drawn.drawn ? drawn.presentMs : 0.0;
  // Start to start, so the sleep is included; -1 marks the first frame, which has no predecessor.
  sample.intervalMs = lastFrameWallMs_ >= 0.0 ? wallStart - lastFrameWallMs_ : -1.0;
  lastFrameWallMs_ = wallStart;
  if (drawn.drawn) {
    sample.drawCalls = drawn.drawCalls;
    sample.triangles = drawn.triangles;
    sample.stateChanges = drawn.stateChanges;
  }
  frameStats.Add(sample);
  if (recorder) input.observerOpen = true;  // input from now on enters the next frame
}

void Engine::Run(long maxFrames) {
  if (maxFrames < 0) return;
  long frames = 0;
  while (!quit_) {
    RunFrame();
    // Frames are counted only when there is a limit. A quit request is never cleared here, so
    // calling Run again after one returns at once.
    if (maxFrames > 0 && ++frames >= maxFrames) break;
  }
}

void Engine::SendApplicationPause(bool paused) {
  // Recorded only while outside input is being observed. A pause sent by game code during the
  // frame is left out, because the replayed game code will send it again.
  if (recorder && input.observerOpen) recorder->OnAppPause(paused);
  scenes.ForEachRunning([&](Scene& s) { s.DispatchApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  if (recorder && input.observerOpen) recorder->OnAppFocus(focused);
  scenes.ForEachRunning([&](Scene& s) { s.DispatchApplicationFocus(focused); });
}

}  // namespace eng
