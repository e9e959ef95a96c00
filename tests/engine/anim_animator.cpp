/*
 * Builds animator state machines in code, steps them frame by frame in a headless scene, and
 * checks the current state's name and the bones' rotation. The first test walks one machine
 * through a trigger, an exit time and two float thresholds, so each check depends on the state the
 * steps before it left. The second gives wrong bone, state and entry names and reads the latest
 * log error after each step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "support/Harness.h"

using eng::Animator;
using eng::AnimCondition;
using eng::Vec3;
using testing_support::Harness;

TEST(Animator, GenericMachineWithFloatsExitTimesAndAnyState) {
  Harness h({.frameDelta = 0.1f});
  eng::Node& n = h.Scene().CreateNode("Monster");
  eng::Node& arm = n.CreateChild("Arm");
  auto& a = n.AddComponent<Animator>();
  a.AddState({.name = "Run", .pose = [](const eng::PoseInput& in, eng::Pose& out) {
                out.Rotate("Arm", {0, 0, 10.0f * in.time});
              }});
  a.AddState({.name = "Attack", .length = 0.5f, .loop = false});
  a.AddState({.name = "Rest"});
  a.AddFloat("tired", 0.0f);
  a.AddTransition(
      {.from = Animator::kAnyState, .to = "Attack", .conditions = {AnimCondition::Trigger("attack")}, .fade = 0.0f});
  // Exit time is a fraction of the state's length: 1.0 of 0.5 s, so five frames of 0.1 s.
  a.AddTransition({.from = "Attack", .to = "Run", .hasExitTime = true, .exitTime = 1.0f, .fade = 0.0f});
  a.AddTransition({.from = "Run", .to = "Rest", .conditions = {AnimCondition::Greater("tired", 0.5f)}, .fade = 0.0f});
  a.AddTransition({.from = "Rest", .to = "Run", .conditions = {AnimCondition::Less("tired", 0.2f)}, .fade = 0.0f});
  h.Step(5);
  EXPECT_EQ(a.CurrentStateName(), "Run");
  EXPECT_NEAR(arm.LocalEulerAngles().z, 10.0f * a.StateTime(), 1e-2f);  // an unmapped bone name is found by name
  a.SetTrigger("attack");
  h.Step();
  EXPECT_EQ(a.CurrentStateName(), "Attack");
  EXPECT_NEAR(glm::angle(arm.LocalRotation()), 0.0f, 1e-5f);  // a state without a pose rests the bones
  a.SetTrigger("attack");                                     // any-state, not to itself: waits
  h.Step(6);
  EXPECT_EQ(a.CurrentStateName(), "Attack");  // exit at 0.5 s, then the pending trigger attacks again
  a.SetFloat("tired", 0.9f);
  h.Step(6);
  EXPECT_EQ(a.CurrentStateName(), "Rest");
  // 0.3 is neither above 0.5 nor below 0.2, so no transition fires and Rest holds; the gap stops a
  // wavering value from flipping states.
  a.SetFloat("tired", 0.3f);
  h.Step();
  EXPECT_EQ(a.CurrentStateName(), "Rest");
  a.SetFloat("tired", 0.1f);
  h.Step();
  EXPECT_EQ(a.CurrentStateName(), "Run");
}

TEST(Animator, MissingBonesAndBadNamesAreReportedNotFatal) {
  Harness h;
  eng::Log::SetQuiet(true);
  eng::Node& n = h.Scene().CreateNode("Prop");
  auto& a = n.AddComponent<Animator>();
  a.AddState({.name = "Wiggle", .pose = [](const eng::PoseInput&, eng::Pose& out) { out.Rotate("Tail", {0, 30, 0}); }});
  a.AddTransition({.from = "Wiggle", .to = "Nowhere", .conditions = {AnimCondition::If("go")}});
  // An unknown entry name must not leave the machine without a state: it still runs Wiggle, whose
  // pose then reports the missing Tail.
  a.SetEntryState("Missing");
  h.Step();
  EXPECT_NE(eng::Log::LastError().find("Tail"), std::string::npos);
  a.SetBool("go", true);
  h.Step();
  EXPECT_NE(eng::Log::LastError().find("Nowhere"), std::string::npos);
  EXPECT_EQ(a.CurrentStateName(), "Wiggle");
  eng::Log::SetQuiet(false);
  Animator empty;  // no states at all
  EXPECT_EQ(empty.CurrentStateName(), "");
}
