#pragma once
// The running engine: one per process (tests make one per case). Frame order:
//   input -> fixed physics steps (0.02 s, contacts dispatched) -> Start of new
//   components -> Update -> timers -> waiting tasks -> tweens -> LateUpdate ->
//   render -> end-of-frame tasks (frame pacer) -> deferred destruction and
//   scene switch.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FrameStats.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/input/Input.h"
#include "engine/platform/Network.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"

namespace eng {

class Prefs;
class InputRecorder;
class TweenManager;

struct EngineConfig {
  std::unique_ptr<Clock> clock;            // default: RealClock (ignored with simulatedFrameDelta)
  std::unique_ptr<Platform> platform;      // default: headless
  std::string dataDir;                     // game data (text resources); empty: the working folder
  std::string userDir;                     // user data folder (store, logs); empty: no store file, no log file
  std::string logFileName = "engine.log";  // the log file's name inside userDir
  bool seeded = false;
  uint64_t seed = 0;
  int screenWidth = 1920;
  int screenHeight = 1080;
  // > 0: simulated time. The engine runs on its own virtual clock that moves
  // exactly this many seconds a frame, the pacer sleeps in virtual time and
  // nothing waits on the wall clock, so runs repeat and go as fast as they can.
  double simulatedFrameDelta = 0.0;
  // The wall clock's Unix seconds at start-up, moved on by the engine's clock
  // from then. Unset: simulated time starts at the system's wall clock of the
  // moment, a real clock follows the system's wall clock throughout. A `clock`
  // handed in keeps its own.
  std::optional<double> epoch;
  // Network access: forced online by default, so a test never depends on the
  // machine's network; Auto asks the system.
  NetworkMode network = NetworkMode::Online;
  // Local notifications: the log by default, so a test never reaches the
  // desktop; a live run of the game turns forceLog off.
  NotificationConfig notifications{.appName = "engine", .forceLog = true};
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running now (the most recently created one).
  static Engine& Current();
  static bool HasCurrent();

  Time time;
  Random random;
  Input input;
  Screen screen;
  SceneManager scenes;
  TimerManager timers;
  TaskScheduler tasks;
  Resources resources;
  TweenManager& tweens() { return *tweens_; }
  Prefs& prefs() { return *prefs_; }
  Platform& platform() { return *platform_; }
  Clock& clock() { return *clock_; }
  // The platform's network access and local notifications (see their headers).
  Network network;
  Notifications& notifications() { return *notifications_; }
  const std::string& userDir() const { return userDir_; }

  // The frame-rate cap (-1: none) and vertical sync, applied by the platform.
  int targetFrameRate = -1;
  void SetVSync(bool on);

  // Figures of every frame so far (wall time, whatever the clock).
  FrameStats frameStats;
  // A frame pacer's end-of-frame wait (wall milliseconds), kept out of the frame's work time.
  // cpuMs: the CPU time the wait itself used on the main thread (spinning).
  void NoteBlocked(double wallMs, double cpuMs = 0.0) {
    blockedMs_ += wallMs;
    pacerCpuMs_ += cpuMs;
  }
  bool Simulated() const { return simulatedStep_ > 0.0; }
  // Simulated time: the next frame's clock step is exactly `seconds`, whatever
  // the pacer slept (a replay of a run on the real clock).
  void ForceNextStep(double seconds) { forcedStep_ = seconds; }
  // --record: sees every input from outside and each frame's start (not owned).
  InputRecorder* recorder = nullptr;

  // Runs one frame. Unscaled delta is the clock's time since the last frame
  // (with simulated time: the simulated step, or more when the pacer slept longer).
  void RunFrame();
  // Runs frames until Quit() or the platform asks to close, or maxFrames (>0) ran.
  // maxFrames 0 runs without a limit; a negative count runs none.
  void Run(long maxFrames = 0);
  void Quit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }
  // App events (platform or tests): dispatched to every running component.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);

 private:
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Notifications> notifications_;
  std::string userDir_;
  double lastFrameReal_ = 0.0;
  double simulatedStep_ = 0.0;
  double forcedStep_ = 0.0;
  VirtualClock* simulatedClock_ = nullptr;  // owned by clock_ when simulated
  double lastFrameWallMs_ = -1.0;
  double blockedMs_ = 0.0;
  double pacerCpuMs_ = 0.0;
  double fixedAccumulator_ = 0.0;
  bool quit_ = false;
  Engine* previous_ = nullptr;
  Loop previousLoop_;
};

}  // namespace eng
