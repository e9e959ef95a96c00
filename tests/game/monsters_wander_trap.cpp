// The wanderer's start ring and run rectangle, and the trap's 1.5 s rule
// with real trigger contacts: escapes, two and three victims, re-entry and
// a hidden player.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/characters/Character.h"
#include "game/match/MatchContext.h"
#include "game/monsters/Gorvin.h"
#include "game/monsters/MonsterAnimator.h"
#include "game/monsters/PurpleHuvari.h"
#include "game/shell/MngSound.h"
#include "support/Harness.h"
#include "support/MatchFixture.h"

using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

class Walker : public Character {
 public:
  int deaths = 0;
  bool rival = true;
  // Dying only counts and marks the walker; its body stays where it is, so a dead walker left in
  // the trap is still there at the next strike and deaths would show a second kill.
  void Die() override {
    ++deaths;
    isDie = true;
  }
  bool Carries(const eng::Node&) const override { return false; }
  bool IsRival() const override { return rival; }
};

Walker& MakeWalker(eng::Scene& s, const char* name, eng::Vec3 at, bool rival = true) {
  eng::Node& n = s.CreateNode(name);
  n.SetPosition(at);
  n.AddComponent<eng::Body>(false);
  // The capsule is 1.8 high and centred 0.9 up, so the walker's origin is at its feet. Body and
  // collider let the physics report contacts with the trap's volume.
  n.AddComponent<eng::CapsuleCollider>(0.45f, 1.8f, eng::Vec3(0, 0.9f, 0));
  auto& w = n.AddComponent<Walker>();
  w.rival = rival;
  return w;
}

// A trap at the origin with a 6 x 3 x 6 volume; walkers wait 20 units away.
struct TrapField {
  TrapField() {
    eng::Scene& s = h.Scene();
    testing_support::BareMatch(s);
    eng::Node& t = s.CreateNode("Trap");
    for (const char* b : {"Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR"}) t.CreateChild(b);
    trap = &t.AddComponent<PurpleHuvari>();
    trap->anim = &MakeMonsterAnimator(t, MonsterBuild::Small);
    // Raised by half its height, the box reaches from the ground up to 3 and 3 units out on each
    // side, so Out at x = 20 is well clear of it.
    t.AddComponent<eng::BoxCollider>(eng::Vec3(6, 3, 6), eng::Vec3(0, 1.5f, 0), true);
  }
  static void In(Walker& w) { w.node().SetPosition({0, 0, 0}); }
  static void Out(Walker& w) { w.node().SetPosition({20, 0, 0}); }
  Harness h;
  PurpleHuvari* trap = nullptr;
};

}  // namespace

TEST(Trap, KillsWhoeverIsStillInsideOneAndAHalfSecondsAfterTheFirstEntry) {
  TrapField f;
  eng::Scene& s = f.h.Scene();
  Walker& first = MakeWalker(s, "First", {20, 0, 0});
  Walker& second = MakeWalker(s, "Second", {20, 0, 5});
  Walker& quick = MakeWalker(s, "Quick", {20, 0, -5});
  Walker& third = MakeWalker(s, "Third", {-20, 0, 0});
  // One step with all four outside, so that each later move into the trap is a real entry.
  f.h.Step();
  TrapField::In(first);
  TrapField::In(quick);
  // Counted from the first entry: second comes in and quick leaves at 0.9 s, first is alive at 1.4
  // s, and the strike at 1.5 s has landed by 1.55 s. Third comes in at 1.75 s, is alive at 3.15 s
  // and dead by 3.3 s.
  f.h.StepSeconds(0.9f);
  TrapField::In(second);
  TrapField::Out(quick);  // gets away in time
  f.h.StepSeconds(0.5f);
  EXPECT_FALSE(first.isDie) << "1.4 s after the first entry";
  f.h.StepSeconds(0.15f);
  EXPECT_TRUE(first.isDie);
  EXPECT_TRUE(second.isDie) << "entered 0.9 s later, killed by the same strike";
  EXPECT_FALSE(quick.isDie);

  // A newcomer 0.2 s after that strike starts a countdown of its own.
  f.h.StepSeconds(0.2f);
  TrapField::In(third);
  f.h.StepSeconds(1.4f);
  EXPECT_FALSE(third.isDie);
  f.h.StepSeconds(0.15f);
  EXPECT_TRUE(third.isDie);
  // First has stayed at the origin since its death, so it was still inside when the second strike
  // landed.
  EXPECT_EQ(first.deaths, 1) << "the dead are not killed twice";
}

TEST(Trap, OneWhoComesBackIsCountedAgainAndHidingIsNoShelter) {
  TrapField f;
  eng::Scene& s = f.h.Scene();
  Walker& dodger = MakeWalker(s, "Dodger", {20, 0, 0});
  Walker& hidden = MakeWalker(s, "Hidden", {20, 0, 5}, false);
  hidden.isHide = true;
  f.h.Step();
  TrapField::In(dodger);
  f.h.StepSeconds(0.5f);
  TrapField::Out(dodger);
  f.h.StepSeconds(0.5f);
  TrapField::In(dodger);
  TrapField::In(hidden);
  // This brings the time to 1.6 s since the dodger first came in, but only 0.6 s since its return.
  // Its death shows that leaving and coming back did not restart the 1.5 s.
  f.h.StepSeconds(0.6f);
  EXPECT_TRUE(dodger.isDie) << "back inside when the strike lands";
  EXPECT_TRUE(hidden.isDie);
}

TEST(Wanderer, StartsInItsRingAndRunsAnywhereInItsRectangle) {
  bool nearOrigin = false;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Harness h(HarnessOptions{.seed = seed});
    eng::Scene& s = h.Scene();
    testing_support::BareMatch(s);
    eng::Node& floor = s.CreateNode("Floor");
    floor.SetPosition({0, -0.5f, 0});
    floor.AddComponent<eng::BoxCollider>(eng::Vec3(60, 1, 60));
    eng::NavWorld::Of(s).SetNavMesh(eng::NavMesh::ForMap("wanderer field", floor));
    eng::Node& n = s.CreateNode("Gorvin");
    auto& g = n.AddComponent<Gorvin>();
    for (const char* b : {"Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR"}) n.CreateChild(b);
    g.anim = &MakeMonsterAnimator(n, MonsterBuild::Small);
    g.aiPath = &n.AddComponent<eng::NavMeshAgent>(Gorvin::kTravelSpeed);
    h.Step();
    const eng::Vec3 p = n.Position();
    const float r = std::sqrt(p.x * p.x + p.z * p.z);
    EXPECT_GE(r, 5.0f - 1e-4f) << "seed " << seed;
    EXPECT_LE(r, 10.0f + 1e-4f) << "seed " << seed;
    if (seed > 6) continue;
    // Two runs and the pause between them.
    bool ran = false, rested = false;
    for (int frame = 0; frame < 60 * 30; ++frame) {
      h.Step();
      const bool running = g.anim->GetBool("run");
      if (running) {
        ran = true;
        const eng::Vec3 d = g.aiPath->Destination();
        EXPECT_LE(std::fabs(d.x), 10.0f + 1e-3f);
        EXPECT_LE(std::fabs(d.z), 8.0f + 1e-3f);
        // Collected over the first six seeds and checked after the loop, since no single run has
        // to end near the middle. A target such as {3, 2} is about 3.6 from the origin, inside the
        // ring's inner radius of 5.
        nearOrigin |= std::sqrt(d.x * d.x + d.z * d.z) < 5.0f;
      } else if (ran) {
        // Standing counts only after a run, so a still spell at the start is not taken for the
        // pause between runs.
        rested = true;
      }
    }
    EXPECT_TRUE(ran && rested) << "seed " << seed;
  }
  EXPECT_TRUE(nearOrigin) << "run targets are not held to the start ring";
}

// Its voice loops all match: switched off, sound must reach it too.
TEST(Wanderer, ItsVoiceIsMutedWhileSoundIsOff) {
  Harness h;
  testing_support::BareMatch(h.Scene());
  eng::Node& n = h.Scene().CreateNode("Gorvin");
  auto& g = n.AddComponent<Gorvin>();
  g.audioSource = &n.AddComponent<eng::AudioSource>();
  h.Step();
  EXPECT_FALSE(g.audioSource->mute);
  // The flag is static and outlives this test's harness, so it has to be back at true before the
  // test ends; setting it back also checks that the voice returns.
  MngSound::checkSound = false;
  h.Step();
  EXPECT_TRUE(g.audioSource->mute);
  MngSound::checkSound = true;
  h.Step();
  EXPECT_FALSE(g.audioSource->mute);
}
