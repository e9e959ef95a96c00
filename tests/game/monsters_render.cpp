// Pictures of the monsters on their maps at 1280x720 and 2400x1080: each
// class standing, a giant chasing, a giant's and the flyer's kill of a rival
// in mid-strike, the wanderer and a trap. Each monster must change the picture
// where it stands (shot again with it hidden). The PNGs stay in
// /tmp/huvari_shots for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/match/MatchContext.h"
#include "game/monsters/MonsterSense.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/stage/MngPool.h"
#include "support/Harness.h"
#include "support/Shots.h"

namespace {

const std::string kOut = "/tmp/huvari_shots";

using Image = testing_support::ShotImage;

class MonstersRender : public ::testing::Test {
 protected:
  bool Open(MatchMode mode, int width, int height) {
    engine_.reset();
    engine_ = testing_support::MakeOffscreenEngine(width, height, &clock_);
    if (!engine_) return false;
    content::RegisterScenes(engine_->scenes);
    content::LoadMatch(engine_->scenes, mode);
    Step(1);
    for (int i = 0; i < 60 * 20 && !Match().Playing(); ++i) Step(1);
    size_ = width == 1280 ? "_720.png" : "_1080.png";
    return Match().Playing();
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock_->Advance(1.0 / 60.0);
      engine_->RunFrame();
    }
  }
  MatchContext& Match() { return MatchContext::Of(*engine_->scenes.Active()); }
  Player& P() { return *Match().player; }
  // Rivals off the field, but `keep` of them.
  void ClearRivals(size_t keep = 0) {
    for (size_t i = keep; i < Match().pool->humans.size(); ++i) Match().pool->humans[i]->node().SetActive(false);
  }
  // The player `distance` from `target` on the ground, facing it, with the
  // view turned a little aside so the player does not stand in front of it.
  void LookAt(const eng::Node& target, float distance, float side = 0.0f, float pitch = 14.0f) {
    const eng::Vec3 t = target.Position();
    const eng::Vec3 at{t.x + side, 1.27f, t.z + distance};
    P().node().SetPosition(at);
    const float yaw = monster::YawTowards(at, t);
    P().node().SetLocalEulerAngles({0, yaw, 0});
    P().camera->Parent()->SetLocalEulerAngles({pitch, yaw - 16.0f, 0});
  }
  Image Shot(const std::string& name) { return testing_support::SaveShot(*engine_, kOut + "/" + name + size_); }
  // Shoots `name`, then with `n` hidden for the next frame, and expects `n`
  // to change the picture around the point `up` above its origin.
  void ExpectShown(const std::string& name, eng::Node& n, float up) {
    const Image shown = Shot(name);
    const eng::Vec3 s = eng::Camera::Main()->WorldToScreenPoint(n.Position() + eng::Vec3(0, up, 0));
    n.SetActive(false);
    Step(1);
    const Image hidden = Shot("hidden_" + name);
    n.SetActive(true);
    ASSERT_FALSE(shown.rgb.empty());
    ASSERT_EQ(shown.rgb.size(), hidden.rgb.size());
    int changed = 0;
    for (int dy = -12; dy <= 12; dy += 4)
      for (int dx = -12; dx <= 12; dx += 4) {
        const int x = std::clamp(static_cast<int>(s.x) + dx, 0, shown.width - 1);
        const int y = std::clamp(shown.height - 1 - static_cast<int>(s.y) + dy, 0, shown.height - 1);
        const size_t at = (static_cast<size_t>(y) * shown.width + x) * 3;
        int diff = 0;
        for (int k = 0; k < 3; ++k) diff += std::abs(shown.rgb[at + k] - hidden.rgb[at + k]);
        changed += diff > 30;
      }
    EXPECT_GT(changed, 10) << n.Name() << " is not seen where it stands in " << name << size_;
  }

  eng::VirtualClock* clock_ = nullptr;
  std::unique_ptr<eng::Engine> engine_;
  std::string size_;
};

const std::pair<int, int> kSizes[] = {{1280, 720}, {2400, 1080}};

}  // namespace

TEST_F(MonstersRender, GiantsStandChaseAndStrike) {
  for (auto [w, h] : kSizes) {
    if (!Open(MatchMode::Eggs, w, h)) GTEST_SKIP() << "no offscreen GL ES 3 window or no match";
    ClearRivals();
    Tallgrim& g = *Match().logic->tallgrim;
    Step(60 * 5);       // the start pause is over: it walks its rounds
    P().isHide = true;  // seen from just inside chase range, it is puzzled
    LookAt(g.node(), 9.0f, 3.0f);
    Step(6);
    ExpectShown("tallgrim_puzzled", g.node(), 2.5f);
    P().isHide = false;
    LookAt(g.node(), 8.0f, 2.0f);
    Step(20);
    EXPECT_EQ(g.aiPath->maxSpeed, Tallgrim::kChaseSpeed);
    Shot("tallgrim_chase");
    // A rival caught in front of the player, who watches from beyond reach.
    Human& rival = *Match().pool->humans[0];
    rival.node().SetActive(true);
    P().isHide = true;
    LookAt(g.node(), 11.0f, 2.0f);
    rival.node().SetPosition(g.node().Position() + eng::Vec3(0.5f, 0, 2.0f));
    Step(16);
    EXPECT_TRUE(rival.isDie);
    EXPECT_TRUE(g.anim->IsInState("Attack"));
    ExpectShown("tallgrim_kill", g.node(), 2.5f);
  }
  for (auto [w, h] : kSizes) {
    if (!Open(MatchMode::Stations, w, h)) GTEST_SKIP() << "no match";
    ClearRivals();
    Tallgrim& n = *Match().logic->nimmara;
    P().isHide = true;
    Step(60 * 5);
    LookAt(n.node(), 14.0f, 4.0f, 10.0f);
    Step(4);
    ExpectShown("nimmara", n.node(), 2.5f);
  }
}

TEST_F(MonstersRender, TheFlyerAndTheTrapsOfTheRace) {
  for (auto [w, h] : kSizes) {
    if (!Open(MatchMode::Race, w, h)) GTEST_SKIP() << "no offscreen GL ES 3 window or no match";
    ClearRivals(1);
    Skrawk& s = *Match().logic->skrawk;
    Step(60 * 4);
    P().isHide = true;
    LookAt(s.node(), 14.0f, 3.0f, 4.0f);
    Human& rival = *Match().pool->humans[0];
    rival.node().SetPosition(s.node().Position() + eng::Vec3(1.0f, 0, 1.2f));
    Step(14);
    EXPECT_TRUE(rival.isDie);
    ExpectShown("skrawk_kill", s.node(), 1.2f);  // low in its dive
    eng::Node& trap = *Match().logic->huvariFriends[1];
    LookAt(trap, 10.0f, 2.0f, 12.0f);
    Step(4);
    ExpectShown("trap_race", trap, 1.5f);
  }
}

TEST_F(MonstersRender, TheWandererRoamsTheVillage) {
  for (auto [w, h] : kSizes) {
    if (!Open(MatchMode::Batteries, w, h)) GTEST_SKIP() << "no offscreen GL ES 3 window or no match";
    ClearRivals();
    Match().logic->tallgrim->node().SetActive(false);
    eng::Node& gorvin = *Match().logic->huvariFriends[0];
    Step(60 * 6);
    LookAt(gorvin, 10.0f, 2.0f, 12.0f);
    Step(3);
    ExpectShown("gorvin", gorvin, 1.2f);
  }
}
