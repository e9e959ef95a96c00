#include "game/shell/FrameRateManager.h"

#include <chrono>
#include <thread>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

FrameRateManager* FrameRateManager::ins = nullptr;

namespace {
// The sleep goes to an absolute deadline this far before the slot's end
// (a timer wake-up is late by tens of microseconds, rarely by more), and
// only that last stretch is spun: about a millisecond of a core a frame.
constexpr double kSpinMargin = 0.001;
}  // namespace

void FrameRateManager::Awake() {
  if (ins && ins != this) {
    node().Destroy();
    return;
  }
  eng::Engine& e = E();
  // Where presenting waits for the display's refresh (or the platform paces
  // frames itself), that is the pacing; elsewhere the pacer holds the rate.
  e.SetVSync(true);
  e.targetFrameRate = MaxRate;
  currentFrameTime = e.time.RealtimeSinceStartup();
  ins = this;
  node().DontDestroyOnLoad();
}

void FrameRateManager::OnEnable() {
  if (ins == this) StartTask(Pace());  // a switched-off node ends its tasks; pacing resumes with it
}

void FrameRateManager::OnDestroy() {
  if (ins == this) ins = nullptr;
}

void FrameRateManager::OnApplicationPause(bool paused) {
  // Back from the background: the time away is not owed as fast frames.
  if (!paused) currentFrameTime = E().time.RealtimeSinceStartup();
}

eng::Task FrameRateManager::Pace() {
  for (;;) {
    co_await eng::EndOfFrame();
    WaitForSlot();
  }
}

void FrameRateManager::WaitForSlot() {
  eng::Engine& e = E();
  if (e.platform().PacesFrames()) return;  // the browser paces
  eng::Clock& clock = e.clock();
  const double start = e.time.startReal;
  const double slot = 1.0 / static_cast<double>(TargetFrameRate);
  currentFrameTime += slot;
  const double t = e.time.RealtimeSinceStartup();
  if (t - currentFrameTime >= reanchorFrames * slot) {
    // Far behind: this frame ends now and the next one gets a whole slot.
    currentFrameTime = t;
    return;
  }
  if (e.platform().VSyncPaces() && !e.Simulated()) {
    // The swap already waited for the display: nothing to add, and the
    // schedule follows the display's own.
    currentFrameTime = t;
    return;
  }
  const auto blockedFrom = std::chrono::steady_clock::now();
  const double cpuFrom = eng::ThreadCpuMs();
  const double deadline = start + currentFrameTime;
  if (auto* virtualClock = dynamic_cast<eng::VirtualClock*>(&clock)) {
    // A virtual clock moves only when slept on, so it cannot be spun on.
    virtualClock->AdvanceTo(deadline);
  } else {
    clock.SleepUntil(deadline - kSpinMargin);
    while (clock.Now() < deadline) std::this_thread::yield();
  }
  // The wait is not the frame's work: the frame figures leave it out.
  e.NoteBlocked(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - blockedFrom).count(),
                eng::ThreadCpuMs() - cpuFrom);
}
