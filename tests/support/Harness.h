#pragma once
// Headless test harness: an engine on a virtual clock, stepped frame by frame
// with a fixed delta, with touch injection and node lookup by path.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"

namespace testing_support {

struct HarnessOptions {
  float frameDelta = 1.0f / 60.0f;
  std::string userDir;  // empty: store in memory only
  uint64_t seed = 12345;
  int screenWidth = 1920;
  int screenHeight = 1080;
  double unixAtStart = 0.0;  // the wall clock at virtual second 0
  // The platform's notifications: the log (never the desktop) unless a test points them at its own bus.
  eng::NotificationConfig notifications{.appName = "engine", .forceLog = true};
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();

  eng::Engine& engine() { return *engine_; }
  eng::VirtualClock& clock() { return *clock_; }
  // An empty running scene made active at once (for tests that build by hand).
  eng::Scene& Scene();
  // Loads a registered scene and runs the frame that switches to it.
  void Load(const std::string& name);

  // Advances the virtual clock by the frame delta and runs one frame, n times.
  void Step(int frames = 1);
  // Steps until at least `seconds` of virtual time have passed.
  void StepSeconds(float seconds);
  float frameDelta() const { return options_.frameDelta; }

  void TouchDown(int id, float x, float y) { engine_->input.QueueTouchDown(id, {x, y}); }
  void TouchMove(int id, float x, float y) { engine_->input.QueueTouchMove(id, {x, y}); }
  void TouchUp(int id, float x, float y) { engine_->input.QueueTouchUp(id, {x, y}); }

  // Node in the active scene (or the persistent one) by path "Root/a/b".
  eng::Node* Find(const std::string& path) const;

 private:
  HarnessOptions options_;
  eng::VirtualClock* clock_ = nullptr;
  std::unique_ptr<eng::Engine> engine_;
};

// An engine drawing into an offscreen GL ES window (SDL's offscreen video
// driver and dummy sound unless others are set), on a virtual clock, with
// seeded random draws. nullptr when no window can be opened.
std::unique_ptr<eng::Engine> MakeOffscreenEngine(int width, int height, eng::VirtualClock** clock = nullptr);

// A fresh temporary folder removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace testing_support
