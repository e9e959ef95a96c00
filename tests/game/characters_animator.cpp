/*
 * Steps a character's animator through its states with a fixed frame time and checks both the
 * state names and what the bones do. Each test starts from a fresh small skeleton whose animator
 * comes from MakeCharacterAnimator, then sets bools and triggers, steps the harness, and reads the
 * state or the bones' local transforms. A parameter change shows only after a step, so the order
 * is set, step, check. The parameter and trigger tests follow the state machine, the others the
 * poses, the clock and what deactivation does to the machine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterPoses.h"
#include "support/Harness.h"

using eng::Animator;
using eng::AnimCondition;
using eng::Vec3;
using testing_support::Harness;

namespace {

// A character as content builds one: the animator on the root, the bones
// under a model node at paths the builder chose.
struct Rig {
  // The nodes belong to the scene; a Rig only refers to them and must not outlive it.
  eng::Node& root;
  eng::Node *hips, *spine, *head, *armL, *armR, *legL, *legR;
};

// Names and nesting must agree with the paths in RigPaths. No bone is given a rotation here, so a
// limb's rest direction is straight down its parent's -y, which Pointing relies on.
Rig BuildRig(eng::Scene& s) {
  eng::Node& root = s.CreateNode("Rival");
  eng::Node& model = root.CreateChild("Model");
  eng::Node& hips = model.CreateChild("Hips");
  hips.SetLocalPosition({0, 0.9f, 0});
  eng::Node& spine = hips.CreateChild("Spine");
  spine.SetLocalPosition({0, 0.3f, 0});
  eng::Node& head = spine.CreateChild("Head");
  eng::Node& armL = spine.CreateChild("ArmL");
  eng::Node& armR = spine.CreateChild("ArmR");
  eng::Node& legL = hips.CreateChild("LegL");
  eng::Node& legR = hips.CreateChild("LegR");
  return {root, &hips, &spine, &head, &armL, &armR, &legL, &legR};
}

// Paths start below the root, so the root's own name, "Rival", is left out.
CharacterRig RigPaths() {
  CharacterRig r;
  r.hips = "Model/Hips";
  r.spine = "Model/Hips/Spine";
  r.head = "Model/Hips/Spine/Head";
  r.armL = "Model/Hips/Spine/ArmL";
  r.armR = "Model/Hips/Spine/ArmR";
  r.legL = "Model/Hips/LegL";
  r.legR = "Model/Hips/LegR";
  return r;
}

// Where a limb that hangs along -y at rest points now (in its parent's space).
Vec3 Pointing(const eng::Node& limb) { return limb.LocalRotation() * Vec3(0, -1, 0); }
// Signed pitch in degrees: a stored 350 comes back as -10, so a forward and a backward swing
// differ in sign.
float Pitch(const eng::Node& n) { return eng::DeltaAngle(0.0f, n.LocalEulerAngles().x); }

// Members are initialised in the order they are declared: the harness makes the scene, the rig is
// built in it, and the animator needs the rig's root. Reordering them would use a member before it
// exists.
struct CharacterTest : ::testing::Test {
  Harness h{{.frameDelta = 0.05f}};
  Rig rig = BuildRig(h.Scene());
  Animator& anim = MakeCharacterAnimator(rig.root, RigPaths());
  void SetUp() override { h.Step(); }
};

// The cases run in order on one animator and each starts in the state the last one left, so moving
// or removing one changes what those after it test.
TEST_F(CharacterTest, ParametersDriveTheStates) {
  using Step = std::function<void(Animator&)>;
  struct Case {
    const char* what;
    Step act;
    float seconds;
    const char* want;
  } cases[] = {
      {"entry", [](Animator&) {}, 0.1f, "Idle"},
      {"run", [](Animator& a) { a.SetBool("run", true); }, 0.1f, "Run"},
      {"pick up while running", [](Animator& a) { a.SetBool("holding", true); }, 0.1f, "HoldingRun"},
      {"stop while carrying", [](Animator& a) { a.SetBool("run", false); }, 0.1f, "Holding"},
      {"deliver", [](Animator& a) { a.SetBool("holding", false); }, 0.1f, "Idle"},
      {"attack", [](Animator& a) { a.SetTrigger("attack"); }, 0.1f, "Attack"},
      {"attack ends into running", [](Animator& a) { a.SetBool("run", true); }, 0.7f, "Run"},
      {"die while running", [](Animator& a) { a.SetTrigger("die"); }, 0.1f, "Die"},
      {"bools do not wake the dead", [](Animator& a) { a.SetBool("run", false); }, 2.0f, "Die"},
      {"attack is ignored when dead", [](Animator& a) { a.SetTrigger("attack"); }, 0.5f, "Die"},
      {"revive",
       [](Animator& a) {
         // The attack asked for while dead may still be waiting; left set, it could fire once the
         // character is back on its feet.
         a.ResetTrigger("attack");
         a.SetTrigger("revive");
       },
       0.1f, "Revive"},
      {"revive ends into idle", [](Animator&) {}, 0.7f, "Idle"},
      {"win dance", [](Animator& a) { a.Play("Win4"); }, 0.1f, "Win4"},
      {"dances keep going", [](Animator& a) { a.SetBool("run", true); }, 3.0f, "Win4"},
      {"die from a dance", [](Animator& a) { a.SetTrigger("die"); }, 0.1f, "Die"},
      {"a second die does not restart the fall", [](Animator& a) { a.SetTrigger("die"); }, 0.1f, "Die"},
  };
  // The last two cases step 0.1 s each within the same fall, so its time ends near 0.2 s. A
  // restarted fall would show 0.1 s at most, which the 0.12 bound after the loop tells apart.
  for (auto& c : cases) {
    c.act(anim);
    h.StepSeconds(c.seconds);
    EXPECT_EQ(anim.CurrentStateName(), c.want) << c.what;
    EXPECT_TRUE(anim.IsInState(c.want)) << c.what;
  }
  // The second die trigger had nowhere to go: still waiting, the fall was not restarted.
  EXPECT_GT(anim.StateTime(), 0.12f);
}

TEST_F(CharacterTest, TriggersAreConsumedOnceAndCanBeReset) {
  anim.SetTrigger("attack");
  h.Step();
  EXPECT_EQ(anim.CurrentStateName(), "Attack");
  EXPECT_FALSE(anim.IsTriggerSet("attack"));
  // Longer than one 0.6 s attack but shorter than two, so a trigger that fired again would still
  // show as Attack.
  h.StepSeconds(0.8f);
  EXPECT_EQ(anim.CurrentStateName(), "Idle");  // only one attack
  anim.SetTrigger("attack");
  anim.ResetTrigger("attack");
  h.Step();
  EXPECT_EQ(anim.CurrentStateName(), "Idle");
  // Quiet covers only the expected error; LastError must still hold the line, as the check below
  // reads it.
  eng::Log::SetQuiet(true);
  EXPECT_FALSE(anim.Play("Fly"));  // unknown: refused with an error line
  eng::Log::SetQuiet(false);
  EXPECT_NE(eng::Log::LastError().find("Fly"), std::string::npos);
  EXPECT_EQ(anim.CurrentStateName(), "Idle");
}

TEST_F(CharacterTest, PosesMoveTheBonesAndCrossFade) {
  anim.SetBool("run", true);
  h.Step();
  EXPECT_TRUE(anim.IsInTransition());
  h.StepSeconds(0.3f);
  EXPECT_FALSE(anim.IsInTransition());
  // Over a stride the legs swing against each other.
  float maxApart = 0.0f;
  for (int i = 0; i < 12; ++i) {
    h.Step();
    // Opposite pitches give a negative product: 30 and -30 make -900, while two legs both at 20
    // make 400 and fail. The allowance up to 1 covers the moment both pass near zero.
    EXPECT_LT(Pitch(*rig.legL) * Pitch(*rig.legR), 1.0f) << "legs move together";
    maxApart = std::max(maxApart, std::fabs(Pitch(*rig.legL) - Pitch(*rig.legR)));
  }
  EXPECT_GT(maxApart, 40.0f);
  // Carrying: both arms forward and up.
  anim.SetBool("run", false);
  anim.SetBool("holding", true);
  h.StepSeconds(0.5f);
  for (eng::Node* arm : {rig.armL, rig.armR}) {
    EXPECT_GT(Pointing(*arm).y, 0.5f) << arm->Name();
    EXPECT_GT(Pointing(*arm).z, 0.1f) << arm->Name();
  }
  // A cross-fade moves part way: early in Holding -> Idle the arms are between.
  anim.SetBool("holding", false);
  // Two frames are 0.1 s, meant to land inside the fade; an arm fully down would read -1.
  h.Step(2);
  const float armY = Pointing(*rig.armL).y;
  EXPECT_GT(armY, -0.95f);
  EXPECT_LT(armY, 0.85f);
  h.StepSeconds(0.5f);
  EXPECT_LT(Pointing(*rig.armL).y, -0.9f);  // hanging again
}

TEST_F(CharacterTest, DieFallsOverAndStaysDown) {
  const float restHips = rig.hips->LocalPosition().y;
  anim.SetTrigger("die");
  h.StepSeconds(1.0f);
  const eng::Quat lying = rig.hips->LocalRotation();
  // The body's up axis now lies near the ground plane, and the hips are low.
  EXPECT_LT(std::fabs((lying * Vec3(0, 1, 0)).y), 0.1f);
  EXPECT_LT(rig.hips->LocalPosition().y, restHips * 0.4f);
  h.StepSeconds(2.0f);
  // The rotation from the earlier pose to the present one; its angle, in radians, is near zero if
  // the body has not moved in those 2 s.
  EXPECT_LT(glm::angle(glm::inverse(lying) * rig.hips->LocalRotation()), 1e-3f);
  anim.SetTrigger("revive");
  h.StepSeconds(1.0f);
  EXPECT_NEAR(rig.hips->LocalPosition().y, restHips, 0.05f);
}

TEST_F(CharacterTest, SwordChangesTheAttackSwing) {
  // Returns the highest y the right arm points to in 14 frames, 0.7 s, enough to cover the whole
  // attack. The search starts at -1, the lowest a unit vector can reach.
  auto peakArm = [&](bool sword) {
    anim.SetBool("sword", sword);
    anim.SetTrigger("attack");
    float highest = -1.0f;
    for (int i = 0; i < 14; ++i) {
      h.Step();
      highest = std::max(highest, Pointing(*rig.armR).y);
    }
    return highest;
  };
  const float punch = peakArm(false);
  // Lets the arm settle before the second swing, so the blow's peak is not taken from what is left
  // of the punch.
  h.StepSeconds(0.5f);
  const float blow = peakArm(true);
  EXPECT_GT(blow, 0.7f);   // raised overhead
  EXPECT_LT(punch, 0.3f);  // thrust forward
}

// Records each dance as a list of numbers: 8 frames of 7 bones with three angles and a height, 224
// in all, in the same order for every dance so entries can be compared by index.
TEST_F(CharacterTest, WinDancesAreDistinct) {
  const char* bones[] = {"Model/Hips",      "Model/Hips/Spine", "Model/Hips/Spine/ArmL", "Model/Hips/Spine/ArmR",
                         "Model/Hips/LegL", "Model/Hips/LegR",  "Model/Hips/Spine/Head"};
  std::vector<std::vector<float>> prints;
  for (int k = 1; k <= 6; ++k) {
    anim.Play("Win" + std::to_string(k));
    std::vector<float> print;
    for (int i = 0; i < 8; ++i) {
      h.Step();
      for (const char* b : bones) {
        const eng::Node* n = rig.root.Find(b);
        const Vec3 e = n->LocalEulerAngles();
        // Wrapped to signed degrees, so 359 and 1 count as 2 apart, not 358.
        for (int axis = 0; axis < 3; ++axis) print.push_back(eng::DeltaAngle(0, e[axis]));
        print.push_back(n->LocalPosition().y);
      }
    }
    prints.push_back(print);
  }
  // Compares each pair once, 15 for six dances. One entry more than 10 apart is enough, and in
  // practice that is an angle, since the heights are around 1 or less.
  for (size_t a = 0; a < prints.size(); ++a)
    for (size_t b = a + 1; b < prints.size(); ++b) {
      float diff = 0.0f;
      for (size_t i = 0; i < prints[a].size(); ++i) diff = std::max(diff, std::fabs(prints[a][i] - prints[b][i]));
      EXPECT_GT(diff, 10.0f) << "Win" << a + 1 << " and Win" << b + 1 << " look alike";
    }
}

TEST_F(CharacterTest, SpeedAndTimeScale) {
  anim.SetSpeed(2.0f);
  anim.SetTrigger("attack");
  h.StepSeconds(0.4f);  // 0.8 s of animation: the 0.6 s attack is over
  EXPECT_EQ(anim.CurrentStateName(), "Idle");
  anim.SetSpeed(1.0f);
  // Paused: the state still changes, but its time stands still...
  h.engine().time.timeScale = 0.0f;
  anim.SetTrigger("die");
  h.StepSeconds(1.0f);
  EXPECT_EQ(anim.CurrentStateName(), "Die");
  EXPECT_FLOAT_EQ(anim.StateTime(), 0.0f);
  // ...unless the animator runs on unscaled time.
  anim.updateMode = Animator::UpdateMode::UnscaledTime;
  // The time scale is still 0 and no new trigger is set: the same fall goes on from where it
  // stood, for about 1 s.
  h.StepSeconds(1.0f);
  EXPECT_GT(anim.StateTime(), 0.9f);
  EXPECT_LT(std::fabs((rig.hips->LocalRotation() * Vec3(0, 1, 0)).y), 0.1f);
}

TEST_F(CharacterTest, DeactivationResetsTheMachine) {
  anim.SetBool("sword", true);
  anim.SetTrigger("die");
  h.Step();
  ASSERT_EQ(anim.CurrentStateName(), "Die");
  // Off and on again with no frame between, so the checks below see what the switch itself does,
  // not a later update.
  rig.root.SetActive(false);
  rig.root.SetActive(true);
  EXPECT_EQ(anim.CurrentStateName(), "Idle");
  EXPECT_FALSE(anim.GetBool("sword"));
  // With this set, the same switch off and on must leave the fall in place.
  anim.keepStateOnDisable = true;
  anim.SetTrigger("die");
  h.Step();
  rig.root.SetActive(false);
  rig.root.SetActive(true);
  EXPECT_EQ(anim.CurrentStateName(), "Die");
}

}  // namespace
