// Particle effects: bursts, lifetimes, gravity, stopping, and time scales.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "support/Harness.h"

namespace {

// Runs particle effects for known lengths of time and checks counts, velocities and blended
// values. Make turns both randomness settings off so that lifetimes and speeds are exact; a test
// then sets its fields before Play, which emits the burst at once. Most cases step the system
// directly with Simulate, while the clock and activation cases go through the engine and the node.
class Particles : public ::testing::Test {
 protected:
  eng::ParticleSystem& Make() {
    eng::Node& n = h.Scene().CreateNode("fx");
    n.SetPosition({1, 2, 3});
    auto& p = n.AddComponent<eng::ParticleSystem>();
    p.lifetimeRandomness = 0.0f;
    p.speedRandomness = 0.0f;
    return p;
  }
  testing_support::Harness h;
};

TEST_F(Particles, ABurstLivesItsLifetimeThenThePlayEnds) {
  auto& p = Make();
  p.burstCount = 25;
  p.lifetime = 0.5f;
  p.duration = 0.5f;
  EXPECT_FALSE(p.IsPlaying());
  p.Play();
  EXPECT_TRUE(p.IsPlaying());
  EXPECT_EQ(p.ParticleCount(), 25);
  for (const auto& q : p.Particles()) EXPECT_EQ(q.position, eng::Vec3(1, 2, 3));
  p.Simulate(0.25f);
  EXPECT_EQ(p.ParticleCount(), 25);
  EXPECT_TRUE(p.IsPlaying());
  // The total of 0.55 s passes both the lifetime and the duration of 0.5 s.
  p.Simulate(0.3f);
  EXPECT_EQ(p.ParticleCount(), 0);
  EXPECT_FALSE(p.IsPlaying());
}

TEST_F(Particles, SpeedConeAndGravityShapeTheFlight) {
  auto& p = Make();
  p.burstCount = 50;
  p.startSpeed = 4.0f;
  p.coneAngle = 20.0f;
  p.gravity = 10.0f;
  p.lifetime = 5.0f;
  p.Play();
  for (const auto& q : p.Particles()) {
    EXPECT_NEAR(glm::length(q.velocity), 4.0f, 1e-4f);
    // Within 20 degrees of the node's up axis.
    EXPECT_GE(q.velocity.y / 4.0f, std::cos(20.0f * eng::kDeg2Rad) - 1e-5f);
  }
  const float vy0 = p.Particles()[0].velocity.y;
  p.Simulate(0.5f);
  // Gravity 10 over 0.5 s takes 5 off the upward speed.
  EXPECT_NEAR(p.Particles()[0].velocity.y, vy0 - 5.0f, 1e-4f);
}

TEST_F(Particles, SizeAndColourBlendOverLife) {
  auto& p = Make();
  p.burstCount = 1;
  p.lifetime = 2.0f;
  p.startSize = 1.0f;
  p.endSizeFactor = 0.0f;
  p.startColor = {1, 0, 0, 1};
  p.endColor = {0, 0, 1, 0};
  p.Play();
  p.Simulate(1.0f);
  const auto& q = p.Particles().at(0);
  // At age 1 of 2 every blend is halfway: size goes from 1 towards 1 * 0 and stands at 0.5.
  EXPECT_NEAR(p.SizeOf(q), 0.5f, 1e-5f);
  EXPECT_NEAR(p.ColorOf(q).r, 0.5f, 1e-5f);
  EXPECT_NEAR(p.ColorOf(q).b, 0.5f, 1e-5f);
  EXPECT_NEAR(p.ColorOf(q).a, 0.5f, 1e-5f);
}

TEST_F(Particles, StopEndsEmissionAndClearDropsTheRest) {
  auto& p = Make();
  p.burstCount = 5;
  p.emissionRate = 100.0f;
  p.loop = true;
  p.lifetime = 10.0f;
  p.Play();
  p.Simulate(0.1f);
  // The burst gives 5 and 100 per second over 0.1 s adds 10; the long lifetime keeps any from
  // expiring.
  EXPECT_EQ(p.ParticleCount(), 15);
  p.Stop();
  EXPECT_FALSE(p.IsPlaying());
  p.Simulate(0.5f);
  EXPECT_EQ(p.ParticleCount(), 15) << "stopped: no new ones, the live ones fly on";
  p.Stop(true);
  EXPECT_EQ(p.ParticleCount(), 0);
}

TEST_F(Particles, NeverMoreThanTheCap) {
  auto& p = Make();
  p.maxParticles = 30;
  p.burstCount = 100;
  p.emissionRate = 1000.0f;
  p.loop = true;
  p.lifetime = 10.0f;
  p.Play();
  p.Simulate(1.0f);
  EXPECT_EQ(p.ParticleCount(), 30);
  // A negative cap acts as zero. The live particles are cleared first so that the count shows only
  // what the new Play emits.
  p.maxParticles = -3;
  p.Stop(true);
  p.Play();
  EXPECT_EQ(p.ParticleCount(), 0);
}

TEST_F(Particles, FollowTheChosenClock) {
  auto& scaled = Make();
  auto& unscaled = Make();
  unscaled.useUnscaledTime = true;
  for (auto* p : {&scaled, &unscaled}) {
    p->burstCount = 1;
    p->lifetime = 0.2f;
    p->playOnAwake = false;
    p->Play();
  }
  // At scale 0 the scaled effect gets no time, while 0.5 s of unscaled time outlasts the 0.2 s
  // lifetime.
  h.engine().time.timeScale = 0.0f;
  h.StepSeconds(0.5f);
  EXPECT_EQ(scaled.ParticleCount(), 1) << "a paused game freezes the effect";
  EXPECT_EQ(unscaled.ParticleCount(), 0);
}

TEST_F(Particles, PlayOnAwakeStartsOnce) {
  // The node starts inactive so the fields can be set before activation triggers the play.
  eng::Node& n = h.Scene().CreateNode("fx", false);
  auto& p = n.AddComponent<eng::ParticleSystem>();
  p.playOnAwake = true;
  p.burstCount = 3;
  EXPECT_FALSE(p.IsPlaying());
  n.SetActive(true);
  EXPECT_TRUE(p.IsPlaying());
  EXPECT_EQ(p.ParticleCount(), 3);
  n.SetActive(false);
  n.SetActive(true);
  EXPECT_EQ(p.ParticleCount(), 3) << "re-enabling does not burst again";
}

}  // namespace
