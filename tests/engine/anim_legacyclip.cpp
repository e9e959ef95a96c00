/*
 * Plays keyframed clips on a small node tree and compares the sampled positions, scales, angles
 * and a custom float with values worked out by hand. The fixture registers two clips on the hint
 * node: a one-shot that moves, scales and fades the hand, and a looping turn of the panel. Tracks
 * find their nodes by path below the node that holds the clip player. Each test starts a clip,
 * steps whole frames and reads the nodes back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/LegacyClip.h"
#include "engine/core/Log.h"
#include "support/Harness.h"

using eng::AnimClip;
using eng::ClipTrack;
using eng::LegacyClip;
using eng::Vec3;
using testing_support::Harness;

namespace {

// Gives the float track something to write: its setter stores the sampled value here, where the
// tests read it.
struct Alpha : eng::Component {
  float a = 1.0f;
};

// Members initialise in declaration order, so the harness must stay first and the nodes before
// their components. A frame is 0.125 s, which a float holds exactly, so eight steps are precisely
// one second.
struct ClipTest : ::testing::Test {
  Harness h{{.frameDelta = 0.125f}};
  eng::Node& hint = h.Scene().CreateNode("TutorialMiniGame");
  eng::Node& hand = hint.CreateChild("Panel").CreateChild("Hand");
  Alpha& alpha = hand.AddComponent<Alpha>();
  LegacyClip& clips = hint.AddComponent<LegacyClip>();

  void SetUp() override {
    AnimClip tap{.name = "TapLever", .length = 1.0f};
    // Keys deliberately out of order: content need not sort them.
    tap.tracks.push_back(
        ClipTrack::Position("Panel/Hand", {{1.0f, {0, 0, 0}}, {0.0f, {0, 100, 0}}, {0.5f, {0, 0, 0}}}));
    tap.tracks.push_back(ClipTrack::Scale("Panel/Hand", {{0.0f, Vec3(1)}, {0.5f, Vec3(0.8f)}, {1.0f, Vec3(1)}}));
    tap.tracks.push_back(ClipTrack::Float("Panel/Hand", {{0.0f, 0.0f}, {0.25f, 1.0f}},
                                          [](eng::Node& n, float v) { n.GetComponent<Alpha>()->a = v; }));
    tap.tracks.push_back(ClipTrack::Position("Panel/Gone", {{0.0f, Vec3(5)}}));  // a missing part is skipped
    clips.AddClip(tap);
    AnimClip blink{.name = "Blink", .length = 0.5f, .loop = true};
    blink.tracks.push_back(ClipTrack::Euler("Panel", {{0.0f, {0, 0, 0}}, {0.5f, {0, 0, 90}}}));
    clips.AddClip(blink);
  }
};

TEST_F(ClipTest, PlaysOnceOnUnscaledTimeAndHoldsTheLastFrame) {
  h.engine().time.timeScale = 0.0f;  // the hint plays over a paused match
  ASSERT_TRUE(clips.Play("TapLever"));
  // The first frame is applied at once.
  EXPECT_EQ(hand.LocalPosition(), Vec3(0, 100, 0));
  EXPECT_FLOAT_EQ(alpha.a, 0.0f);
  h.Step(2);  // 0.25 s
  // Halfway from the key at 0 s to the one at 0.5 s: height falls from 100 to 50 and scale from 1
  // to 0.9, while alpha has just reached its last key.
  EXPECT_NEAR(hand.LocalPosition().y, 50.0f, 1e-3f);
  EXPECT_FLOAT_EQ(alpha.a, 1.0f);
  EXPECT_NEAR(hand.LocalScale().x, 0.9f, 1e-5f);
  EXPECT_TRUE(clips.IsPlaying("TapLever"));
  EXPECT_FALSE(clips.IsPlaying("Blink"));
  h.Step(6);
  EXPECT_FALSE(clips.IsPlaying());
  EXPECT_EQ(hand.LocalPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(hand.LocalScale(), Vec3(1));
  EXPECT_EQ(hint.Find("Panel/Gone"), nullptr);
}

TEST_F(ClipTest, LoopsWrapAndStopLeavesTheValues) {
  clips.Play("Blink");
  eng::Node& panel = *hint.Find("Panel");
  // Two steps are 0.25 s, half of Blink's 0.5 s, hence 45 of the 90 degrees.
  h.Step(2);
  EXPECT_NEAR(panel.LocalEulerAngles().z, 45.0f, 1e-3f);
  h.Step(4);  // 0.75 s: a quarter into the second cycle
  EXPECT_NEAR(panel.LocalEulerAngles().z, 45.0f, 1e-3f);
  EXPECT_TRUE(clips.IsPlaying("Blink"));
  // Stops at 0.875 s, 0.375 s into the cycle, where the angle is neither the first nor the last
  // key's, so a reset on stop would show.
  h.Step();
  clips.Stop();
  const float z = panel.LocalEulerAngles().z;
  h.Step(3);
  EXPECT_FALSE(clips.IsPlaying());
  EXPECT_FLOAT_EQ(panel.LocalEulerAngles().z, z);
  // Playing another clip replaces the current one.
  clips.Play("Blink");
  clips.Play("TapLever");
  EXPECT_TRUE(clips.IsPlaying("TapLever"));
}

TEST_F(ClipTest, InactiveNodesWaitAndPlayAutomaticallyStartsOnEnable) {
  clips.Play("TapLever");
  hint.SetActive(false);
  // Eight steps would finish the one-second clip if an inactive node's time still ran.
  h.Step(8);
  EXPECT_TRUE(clips.IsPlaying("TapLever"));
  EXPECT_FLOAT_EQ(clips.Time(), 0.0f);

  // Created inactive so that the clip and the flag are in place before the node is first enabled.
  eng::Node& key = h.Scene().CreateNode("Key", false);
  key.CreateChild("White");
  auto& flicker = key.AddComponent<LegacyClip>();
  AnimClip blink{.name = "Flicker", .loop = true};  // length 0: the last key's time
  blink.tracks.push_back(ClipTrack::Scale("White", {{0.0f, Vec3(1)}, {0.25f, Vec3(2)}}));
  flicker.AddClip(blink);
  flicker.playAutomatically = true;
  key.SetActive(true);
  EXPECT_TRUE(flicker.IsPlaying("Flicker"));
  // One step is 0.125 s, half of the 0.25 s taken from the last key, so the scale is midway
  // between 1 and 2.
  h.Step();
  EXPECT_NEAR(key.Find("White")->LocalScale().x, 1.5f, 1e-5f);
}

TEST_F(ClipTest, UnknownClipsAreRefusedWithALogLine) {
  eng::Log::SetQuiet(true);
  EXPECT_FALSE(clips.Play("Nope"));
  EXPECT_NE(eng::Log::LastError().find("Nope"), std::string::npos);
  clips.SetDefaultClip("AlsoNope");
  EXPECT_TRUE(clips.Play());  // the default stays the first clip
  EXPECT_TRUE(clips.IsPlaying("TapLever"));
  auto& empty = h.Scene().CreateNode("Empty").AddComponent<LegacyClip>();
  EXPECT_FALSE(empty.Play());
  eng::Log::SetQuiet(false);
}

}  // namespace
