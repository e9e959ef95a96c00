#pragma once
// Simple particle effects: camera-facing quads emitted from the node's world
// position in a cone around its up axis, moving in world space under gravity,
// with size and colour blended over their lifetime. Simulated in Update on
// scaled time (or unscaled when useUnscaledTime).
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

struct Particle {
  Vec3 position{0.0f};  // world
  Vec3 velocity{0.0f};  // world units per second
  float age = 0.0f;     // seconds
  float lifetime = 1.0f;
  float size = 1.0f;  // start size, world units
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  int burstCount = 20;        // emitted at once by Play()
  float emissionRate = 0.0f;  // extra particles per second while emitting
  float duration = 1.0f;      // seconds of emission (rate only); loop repeats it
  bool loop = false;
  bool playOnAwake = false;         // Play() when first enabled
  float lifetime = 1.0f;            // seconds
  float lifetimeRandomness = 0.2f;  // fraction of lifetime varied per particle
  float startSpeed = 3.0f;          // world units per second
  float speedRandomness = 0.3f;     // fraction of speed varied per particle
  float startSize = 0.3f;           // world units
  float endSizeFactor = 0.2f;       // size at death as a fraction of the start size
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};  // colour at death
  float gravity = 9.81f;       // world units per second squared, downwards
  float coneAngle = 35.0f;     // half angle around the node's up axis, degrees
  float emitRadius = 0.0f;     // particles start within this sphere, world units
  int maxParticles = 500;
  bool useUnscaledTime = false;

  // Starts a new run: bursts burstCount particles, then emits by rate for
  // `duration` (forever with loop). Existing particles keep living.
  void Play();
  // Ends emission; with clear the live particles vanish at once.
  void Stop(bool clear = false);
  // True from Play() until Stop(), or until a non-looping run has emitted
  // everything and its last particle died.
  bool IsPlaying() const { return playing_; }
  // Emits n particles now, without starting a run.
  void Emit(int n);
  void Clear() { particles_.clear(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Advances the simulation by dt seconds (Update calls it; tests may too).
  void Simulate(float dt);
  // Size and colour of a particle at its age.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  Bounds WorldBounds() const override;
  void CollectDraws(DrawCollector& out) const override;
  void OnEnable() override;
  void Update() override;

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float runTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  bool autoPlayed_ = false;
  // Cosmetic randomness stays off the game's generator so effects never shift
  // the game's own random draws.
  std::minstd_rand rng_;
};

}  // namespace eng
