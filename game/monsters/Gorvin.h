#pragma once
// The wandering monster: it runs between random points near the middle of
// the map and pauses between runs, its voice louder as the player comes
// closer. It hunts nobody.
#include "engine/core/Component.h"

namespace eng {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace eng

class Gorvin : public eng::Component {
 public:
  static constexpr float kHearingRange = 20.0f;
  static constexpr float kTravelSpeed = 3.3f;  // what the pause timing assumes of its path agent
  // The rectangle it runs in (x, z about the world origin) and the ring its start lies in.
  static constexpr float kHalfX = 10.0f, kHalfZ = 8.0f;
  static constexpr float kStartNear = 5.0f, kStartFar = 10.0f;

  eng::Animator* anim = nullptr;  // bool "run"
  eng::NavMeshAgent* aiPath = nullptr;
  eng::AudioSource* audioSource = nullptr;  // its voice: clip and looping are the scene's
  float distancePlayer = 0.0f;

  void Start() override;
  void Update() override;

 private:
  void Run();
  void MathTimeRun();
  void Idle();
};
