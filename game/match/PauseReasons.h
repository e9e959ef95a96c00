#pragma once
// Why game time stands still. Each stop is a reason held by whoever stopped
// it; time runs only while no reason is held, so lifting one reason (the pause
// panel's resume) never restarts what another (an advert, the victory panel)
// still holds. This is the only writer of the engine's time scale.
#include <array>
#include <string>

#include "engine/core/Scene.h"

enum class PauseReason : int {
  PausePanel,
  LavaFreeze,
  Advert,
  Victory,
  Revive,
  Claim,
  FocusLoss,
  NoConnection,
  Consent
};
inline constexpr int kPauseReasonCount = 9;
const char* NameOf(PauseReason reason);

class PauseReasons final : public eng::SceneModule {
 public:
  explicit PauseReasons(eng::Scene&);
  static PauseReasons& Of(eng::Scene& scene) { return scene.Module<PauseReasons>(); }
  static PauseReasons& Of(const eng::Node& node);

  // Holding a reason twice is holding it once; releasing one not held does nothing.
  void Hold(PauseReason reason);
  void Release(PauseReason reason);
  bool Holds(PauseReason reason) const { return held_[Index(reason)]; }
  bool Paused() const;
  // "PausePanel+Advert", or "" when time runs: for log lines and test messages.
  std::string Describe() const;
  // Sets the time scale from the held reasons. The scene's first active
  // component calls it: the scene before may have been left paused (a
  // panel's way home), and a scene built in the background must not set the
  // clock of the one still running.
  void Apply() const;

 private:
  static size_t Index(PauseReason r) { return static_cast<size_t>(r); }
  std::array<bool, kPauseReasonCount> held_{};
};
