#pragma once
// The frame pacer: holds the game at TargetFrameRate by blocking the main
// thread at the end of each frame until the frame's slot is over. One per
// process; a later copy destroys itself. It never stops once started.
#include "engine/core/Component.h"

class FrameRateManager : public eng::Component {
 public:
  int MaxRate = 9999;             // the engine's own cap, set so high it never limits
  float TargetFrameRate = 60.0f;  // the paced rate
  double currentFrameTime = 0.0;  // real seconds since start-up at which the current frame may end
  // A schedule this many frames or more behind real time (a stall, the app
  // back from the background) starts afresh from now instead of letting the
  // following frames run unpaced until it has caught up.
  int reanchorFrames = 3;
  static FrameRateManager* ins;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  eng::Task Pace();
  // One end-of-frame wait: moves the schedule on by a slot and blocks until it.
  void WaitForSlot();
};
