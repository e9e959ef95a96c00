// Pictures of the objectives in the real match scene, at 16:9 and 20:9: a
// stack of eggs on the runner's back, the egg pile on the centre's nest, a
// battery stack, a station. Written under /tmp/huvari_shots for a person to
// look at; the checks guard against what is carried or delivered drawing nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/Scenes.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/monsters/Tallgrim.h"
#include "game/objectives/Block.h"
#include "game/objectives/Capacitor.h"
#include "game/objectives/Center.h"
#include "game/objectives/Item.h"
#include "game/stage/MngPool.h"
#include "game/stage/ZenMontain.h"
#include "support/Harness.h"
#include "support/Shots.h"

namespace {

const std::string kOut = "/tmp/huvari_shots";

class ObjectivesRender : public ::testing::Test {
 protected:
  bool Open(MatchMode mode, int width, int height) {
    engine_.reset();  // one engine at a time
    engine_ = testing_support::MakeOffscreenEngine(width, height, &clock_);
    if (!engine_) return false;
    content::RegisterScenes(engine_->scenes);
    content::LoadMatch(engine_->scenes, mode);
    Step(1);
    for (int i = 0; i < 60 * 20 && !Match().Playing(); ++i) Step(1);
    // Nobody else on the map and no HUD over it: the pictures show what the player did.
    if (Match().hud) Match().hud->node().SetActive(false);
    for (Human* r : Match().pool->humans) r->node().SetActive(false);
    for (Tallgrim* t : {Match().logic->tallgrim, Match().logic->nimmara})
      if (t) t->node().SetActive(false);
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
  void Take(eng::Node& item) { P().OnTriggerEnter(*item.GetComponent<eng::Collider>()); }
  // Puts the runner at (x, z) facing `yaw`, the view behind it.
  void Place(float x, float z, float yaw, float pitch = 20.0f) {
    P().node().SetPosition({x, 1.27f, z});
    P().node().SetLocalEulerAngles({0, yaw, 0});
    P().camera->Parent()->SetLocalEulerAngles({pitch, yaw, 0});
    Step(40);
  }

  using Image = testing_support::ShotImage;
  Image Shot(const std::string& name) { return testing_support::SaveShot(*engine_, kOut + "/" + name); }
  // Shoots `name`, then again with `nodes` hidden, and expects each node to
  // change the picture near its centre.
  void ExpectDrawn(const std::string& name, const std::vector<eng::Node*>& nodes) {
    const Image shown = Shot(name);
    for (eng::Node* n : nodes) n->SetActive(false);
    Step(1);
    const Image hidden = Shot("hidden_" + name);
    for (eng::Node* n : nodes) n->SetActive(true);
    ASSERT_FALSE(shown.rgb.empty());
    ASSERT_EQ(shown.rgb.size(), hidden.rgb.size());
    for (eng::Node* n : nodes) {
      const eng::Vec3 s = eng::Camera::Main()->WorldToScreenPoint(n->Position());
      bool changed = false;
      for (int dy = -12; dy <= 12 && !changed; dy += 3)
        for (int dx = -12; dx <= 12 && !changed; dx += 3) {
          const int x = std::clamp(static_cast<int>(s.x) + dx, 0, shown.width - 1);
          const int y = std::clamp(shown.height - 1 - static_cast<int>(s.y) + dy, 0, shown.height - 1);
          const size_t at = (static_cast<size_t>(y) * shown.width + x) * 3;
          int diff = 0;
          for (int k = 0; k < 3; ++k) diff += std::abs(shown.rgb[at + k] - hidden.rgb[at + k]);
          changed = diff > 30;
        }
      EXPECT_TRUE(changed) << n->Name() << " draws nothing at its centre in " << name;
    }
  }

  eng::VirtualClock* clock_ = nullptr;
  std::unique_ptr<eng::Engine> engine_;
};

const std::pair<int, int> kSizes[] = {{1280, 720}, {2400, 1080}};

std::string Suffix(int w) { return w == 1280 ? "_720.png" : "_1080.png"; }

}  // namespace

TEST_F(ObjectivesRender, EggStackAndPile) {
  for (auto [w, h] : kSizes) {
    if (!Open(MatchMode::Eggs, w, h)) GTEST_SKIP() << "no offscreen GL ES 3 window or no match";
    const std::vector<Block*>& eggs = Match().pool->blocks;
    ASSERT_EQ(eggs.size(), 13u);
    // Eleven on the nest: the bottom layer full and two on top.
    for (int i = 0; i < 11; ++i) Match().bigMap->center->AddItem(eggs[static_cast<size_t>(i)]->node());
    Match().hud->HideMemberRow();  // the row of member icons would cover the top of the pile
    Place(0, 7.5f, 180, 38);
    ExpectDrawn("egg_pile" + Suffix(w), {&eggs[0]->node(), &eggs[10]->node()});
    // The last two on the back, seen from behind.
    Place(20, 30, 0);
    Take(eggs[11]->node());
    Take(eggs[12]->node());
    Step(2);
    ExpectDrawn("egg_stack" + Suffix(w), {&eggs[12]->node()});
  }
}

TEST_F(ObjectivesRender, BatteryStackAndStation) {
  for (auto [w, h] : kSizes) {
    if (!Open(MatchMode::Batteries, w, h)) GTEST_SKIP() << "no offscreen GL ES 3 window or no match";
    const std::vector<Capacitor*>& batteries = Match().pool->capacitors;
    ASSERT_GE(batteries.size(), 3u);
    Place(20, 30, 0);
    for (int i = 0; i < 3; ++i) Take(batteries[static_cast<size_t>(i)]->node());
    Step(2);
    ExpectDrawn("battery_stack" + Suffix(w), {&batteries[2]->node()});

    ASSERT_TRUE(Open(MatchMode::Stations, w, h));
    const std::vector<Item*>& stations = Match().pool->items;
    ASSERT_EQ(stations.size(), 5u);
    const eng::Vec3 at = stations[0]->node().Position();
    Place(at.x, at.z + 7.0f, 180);
    ExpectDrawn("station" + Suffix(w), {&stations[0]->node()});
  }
}
