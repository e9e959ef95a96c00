#include "game/shell/FrameRateManager.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"

FrameRateManager* FrameRateManager::ins = nullptr;

namespace {
// Sleeping is coarse: the last stretch before the slot's end is spun.
constexpr double kSpinMargin = 0.01;
}  // namespace

void FrameRateManager::Awake() {
  if (ins && ins != this) {
    node().Destroy();
    return;
  }
  eng::Engine& e = E();
  e.SetVSync(false);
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
  const auto blockedFrom = std::chrono::steady_clock::now();
  const double ahead = currentFrameTime - t - kSpinMargin;
  if (ahead > 0.0) clock.Sleep(std::floor(ahead * 1000.0) / 1000.0);
  if (auto* virtualClock = dynamic_cast<eng::VirtualClock*>(&clock)) {
    // A virtual clock moves only when slept on, so it cannot be spun on.
    virtualClock->AdvanceTo(start + currentFrameTime);
  } else {
    while (clock.Now() - start < currentFrameTime) std::this_thread::yield();
  }
  // The wait is not the frame's work: the frame figures leave it out.
  e.NoteBlocked(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - blockedFrom).count());
}
