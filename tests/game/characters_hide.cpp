// The hide button, pressed with a finger in the real match scene: the player
// crouches out of sight while the button is held and the player stands still,
// with a rustle; running or letting go ends it. The giant then leaves the
// hidden player alone and is puzzled; the flyer kills it all the same.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/scenes/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Body.h"
#include "engine/ui/RectTransform.h"
#include "game/base/PrefKeys.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/monsters/AskBlue.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/shell/MngSound.h"
#include "support/Harness.h"
#include "support/SoundLog.h"

using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::SoundLog;

namespace {

struct Match {
  explicit Match(MatchMode mode = MatchMode::Eggs) : h(HarnessOptions{.seed = 1}) {
    prefs::Sound().Set(1);
    content::BuildSoundManager(h.Scene());
    content::RegisterScenes(h.engine().scenes);
    content::LoadMatch(h.engine().scenes, mode);
    h.Step(2);
    while (!match().Playing()) h.Step();
    h.Step();
  }
  Harness h;
  MatchContext& match() { return MatchContext::Of(*h.engine().scenes.Active()); }
  Player& player() { return *match().player; }
  eng::Vec2 Middle(const std::string& path) {
    eng::Node* n = h.Find(path);
    EXPECT_TRUE(n && n->ActiveInHierarchy()) << path;
    if (!n) return {};
    eng::Vec2 c[4];
    n->GetComponent<eng::RectTransform>()->WorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
  }
  void HoldHide() {
    const eng::Vec2 at = Middle("HUD/Frame/BtnHide");
    h.TouchDown(3, at.x, at.y);
    h.Step(2);
  }
  void LetGoOfHide() {
    const eng::Vec2 at = Middle("HUD/Frame/BtnHide");
    h.TouchUp(3, at.x, at.y);
    h.Step(2);
  }
  // Puts the player `d` units in front of a monster, on the ground.
  void PlaceNear(const eng::Node& monster, float d) {
    const eng::Vec3 m = monster.Position();
    const eng::Vec3 at{m.x + d, player().node().Position().y, m.z};
    if (player().rb)
      player().rb->Teleport(at);
    else
      player().node().SetPosition(at);
  }
};

}  // namespace

TEST(Hide, HoldingTheButtonStillHidesAndRunningOrLettingGoEndsIt) {
  SoundLog sounds;
  Match m;
  ASSERT_FALSE(m.player().isHide);
  m.HoldHide();
  EXPECT_TRUE(m.player().isHide) << "the held button did not hide the player";
  EXPECT_EQ(sounds.Count("sound 21 "), 1) << "hiding makes a sound";
  m.h.Step(20);
  EXPECT_TRUE(m.player().anim->IsInState("Crouch")) << m.player().anim->CurrentStateName();

  // The thumb on the stick: running ends the hiding at once.
  m.h.TouchDown(1, 400, 300);
  m.h.Step();
  m.h.TouchMove(1, 400, 450);
  m.h.Step(2);
  EXPECT_FALSE(m.player().isHide) << "a running player is not hidden";
  m.h.Step(20);
  EXPECT_FALSE(m.player().anim->IsInState("Crouch"));
  // Stopping while the button is still held hides again.
  m.h.TouchUp(1, 400, 450);
  m.h.Step(2);
  EXPECT_TRUE(m.player().isHide);
  EXPECT_EQ(sounds.Count("sound 21 "), 2);

  m.LetGoOfHide();
  EXPECT_FALSE(m.player().isHide) << "letting go of the button ends the hiding";
  m.h.Step(20);
  EXPECT_TRUE(m.player().anim->IsInState("Idle")) << m.player().anim->CurrentStateName();
}

TEST(Hide, SoundOffHidesInSilence) {
  Match m;
  prefs::Sound().Set(0);
  MngSound::ins->SetSoundSetting(false);
  SoundLog sounds;
  m.HoldHide();
  EXPECT_TRUE(m.player().isHide);
  EXPECT_EQ(sounds.Count("sound 21 "), 0);
}

TEST(Hide, TheGiantLeavesTheHiddenPlayerAloneAndThePuzzledMarkerShows) {
  Match m;
  Tallgrim& giant = *m.match().logic->tallgrim;
  m.h.StepSeconds(5.0f);  // past the giant's first pause
  m.HoldHide();
  ASSERT_TRUE(m.player().isHide);
  m.PlaceNear(giant.node(), giant.distanceChase - 2.0f);
  m.h.Step(3);
  ASSERT_TRUE(giant.askBlue);
  EXPECT_TRUE(giant.askBlue->node().ActiveSelf()) << "a hidden player in chase range puzzles the giant";
  m.PlaceNear(giant.node(), giant.distanceAttack * 0.5f);
  m.h.StepSeconds(1.0f);
  EXPECT_FALSE(m.player().isDie) << "the giant struck a hidden player";
  // Out of hiding in reach, the giant strikes.
  m.LetGoOfHide();
  m.PlaceNear(giant.node(), giant.distanceAttack * 0.5f);
  m.h.StepSeconds(1.0f);
  EXPECT_TRUE(m.player().isDie);
}

TEST(Hide, TheFlyerKillsAHiddenPlayer) {
  Match m(MatchMode::Race);
  Skrawk& flyer = *m.match().logic->skrawk;
  ASSERT_TRUE(flyer.node().ActiveInHierarchy());
  m.HoldHide();
  ASSERT_TRUE(m.player().isHide);
  m.PlaceNear(flyer.node(), flyer.distanceAttack * 0.5f);
  m.h.StepSeconds(1.0f);
  EXPECT_TRUE(m.player().isDie) << "the flyer's strike ignores hiding";
}
