/*
 * Simulates short-lived particles in world space and draws each as a quad turned to the camera.
 * Update picks the clock and calls Simulate, which ages and removes particles before emitting new
 * ones by rate or loop burst through Emit. Play resets the run and bursts at once; drawing and
 * bounds only read the particle list.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderPlan.h"

namespace eng {

namespace {
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// Multiplying the slot by a large odd constant spreads neighbouring slots over distant seeds, so
// systems created together don't emit the same pattern.
ParticleSystem::ParticleSystem() : rng_(static_cast<uint32_t>(Id().slot * 2654435761u + 12345u)) {
  sharedMaterial = Material::Transparent("Particle");
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // The flag is set once and never reset here, so disabling and enabling again does not replay the
  // effect.
  if (playOnAwake && !autoPlayed_) {
    autoPlayed_ = true;
    Play();
  }
}

void ParticleSystem::Play() {
  playing_ = true;
  runTime_ = 0.0f;
  emitDebt_ = 0.0f;
  Emit(burstCount);
}

// Without clear, live particles still move and expire, because Simulate handles them before it
// looks at playing_.
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int n) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const Vec3 origin = node().Position();
  const Quat rot = node().Rotation();
  // An angle of 180 covers the whole sphere. At 35 degrees the cosine drawn below lies between
  // 0.819 and 1.
  const float cone = std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad;
  // Requests beyond maxParticles are dropped, not queued, and a zero or negative n emits nothing.
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < std::max(0, maxParticles); ++i) {
    // Uniform over the spherical cap of the cone around +y.
    const float cosT = 1.0f - unit(rng_) * (1.0f - std::cos(cone));
    // Rounding can push the difference slightly below zero, which would make the root NaN.
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = unit(rng_) * 2.0f * kPi;
    const Vec3 dir = rot * Vec3(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
    Particle p;
    const float jitter = 1.0f + (unit(rng_) * 2.0f - 1.0f) * speedRandomness;
    p.velocity = dir * startSpeed * jitter;
    p.position = origin;
    if (emitRadius > 0.0f) {
      const Vec3 r(unit(rng_) * 2 - 1, unit(rng_) * 2 - 1, unit(rng_) * 2 - 1);
      p.position += r * emitRadius;
    }
    // The floor keeps age / lifetime finite even when the randomness takes the lifetime to zero or
    // below.
    p.lifetime = std::max(1e-3f, lifetime * (1.0f + (unit(rng_) * 2.0f - 1.0f) * lifetimeRandomness));
    p.size = startSize;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so this step's gravity already affects this step's
    // movement.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before emission, which frees room under maxParticles for this step's new
  // ones.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  runTime_ += dt;
  const bool emitting = loop || runTime_ < duration;
  if (emitting && emissionRate > 0.0f) {
    // Carries the fraction of a particle between steps: at 50 per second and 0.016 s the debt is
    // 0.8 and emits none, then 1.6 emits one and keeps 0.6.
    emitDebt_ += emissionRate * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= n;
    Emit(n);
  }
  if (loop && duration > 0.0f && runTime_ >= duration) {
    // The remainder keeps loops in time: with a duration of 1, a run time of 1.05 continues at
    // 0.05.
    runTime_ = std::fmod(runTime_, duration);
    Emit(burstCount);
  }
  if (!emitting && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
  const Time& t = *Loop::Current().time;
  Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  // Size runs linearly to the end factor: 0.3 with factor 0.2 is 0.18 at half life.
  const float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.size * (1.0f + (endSizeFactor - 1.0f) * k);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  return Lerp(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

Bounds ParticleSystem::WorldBounds() const {
  if (particles_.empty()) return {node().Position(), Vec3(0.0f)};
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Particle& p : particles_) {
    lo = glm::min(lo, p.position - Vec3(p.size));
    hi = glm::max(hi, p.position + Vec3(p.size));
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void ParticleSystem::CollectDraws(DrawCollector& out) const {
  if (particles_.empty()) return;
  const Material& m = DrawnMaterial() ? *DrawnMaterial() : out.DefaultMaterial();
  const TexturePtr& tex = m.mainTexture ? m.mainTexture : out.SoftDisc();
  const Vec3 eye = out.CameraPosition();
  const Quat facing = out.CameraRotation();
  // The system sorts as one piece among other transparent draws; inside it
  // the far particles go first.
  std::vector<size_t> order(particles_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sorting indices leaves particles_ untouched, as this const method must; squared distances give
  // the same order without roots.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return glm::dot(particles_[a].position - eye, particles_[a].position - eye) >
           glm::dot(particles_[b].position - eye, particles_[b].position - eye);
  });
  const Vec3 anchor = node().Position();
  for (size_t i : order) {
    const Particle& p = particles_[i];
    const Color c = ColorOf(p);
    const Color tint{m.color.r * c.r, m.color.g * c.g, m.color.b * c.b, m.color.a * c.a};
    out.Add(out.QuadMesh(), m, tex, ComposeTRS(p.position, facing, Vec3(SizeOf(p))), tint, anchor);
  }
}

}  // namespace eng
