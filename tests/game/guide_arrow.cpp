// The guide arrow: how it turns toward its target, and the rules that choose
// the next target when the current one may have gone stale.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "game/characters/DirectorItem.h"
#include "rivals_fixture.h"

using rivals_test::Rivals;

namespace {

eng::Node* Target(Rivals& w) { return w.f.player->directorItem->GetTarget(); }

// Sends every objective of `list` far down the map, out of the way of the case at hand.
template <class T>
void FarAway(const std::vector<T*>& list) {
  for (size_t i = 0; i < list.size(); ++i) list[i]->node().SetPosition({150.0f + 3.0f * i, 0.52f, -300.0f});
}

}  // namespace

// Yaw 0 looks along +z and 90 along +x, on the ground plane only: the arrow
// ignores height and its parent's turn, and keeps following a moving target
// until the target is gone.
TEST(GuideArrow, TurnsOnTheGroundToFaceItsTargetWhateverItsParentDoes) {
  testing_support::Harness h;
  eng::Scene& s = h.Scene();
  eng::Node& carrier = s.CreateNode("Carrier");
  carrier.SetPosition({5, 1, 5});
  carrier.SetEulerAngles({0, 40, 0});
  eng::Node& arrowNode = carrier.CreateChild("Arrow");
  DirectorItem& arrow = arrowNode.AddComponent<DirectorItem>();
  eng::Node& target = s.CreateNode("Target");
  const struct {
    eng::Vec3 offset;
    float yaw;
  } cases[] = {{{0, 0, 4}, 0}, {{4, 0, 0}, 90}, {{0, 9, -4}, 180}, {{-4, -3, 0}, -90}, {{3, 0, 3}, 45}};
  for (const auto& c : cases) {
    target.SetPosition(carrier.Position() + c.offset);
    arrow.SetTarget(&target);  // turns at once, before any frame
    EXPECT_NEAR(eng::DeltaAngle(arrowNode.EulerAngles().y, c.yaw), 0.0f, 0.01f) << c.yaw;
    EXPECT_NEAR(arrowNode.EulerAngles().x, 0.0f, 0.01f);
    EXPECT_NEAR(arrowNode.EulerAngles().z, 0.0f, 0.01f);
  }
  // Every frame after: the carrier turns and the target moves; the arrow keeps pointing.
  carrier.SetEulerAngles({0, 200, 0});
  target.SetPosition(carrier.Position() + eng::Vec3(-4, 0, 0));
  h.Step();
  EXPECT_NEAR(eng::DeltaAngle(arrowNode.EulerAngles().y, -90.0f), 0.0f, 0.01f);
  // A deactivated target still draws the arrow; a destroyed one leaves it where it was.
  target.SetActive(false);
  target.SetPosition(carrier.Position() + eng::Vec3(0, 0, 4));
  h.Step();
  EXPECT_NEAR(eng::DeltaAngle(arrowNode.EulerAngles().y, 0.0f), 0.0f, 0.01f);
  target.Destroy();
  h.Step();
  EXPECT_EQ(arrow.GetTarget(), nullptr);
  EXPECT_NEAR(eng::DeltaAngle(arrowNode.EulerAngles().y, 0.0f), 0.0f, 0.01f);
}

// Eggs carried by the player, delivered or held by a rival are passed over;
// of two free eggs at exactly the same distance the earlier in the spawner's
// list wins; once every egg is accounted for, the centre.
TEST(GuideRetarget, EggsTheNearestFreeOneEarlierOnATieThenTheCentre) {
  Rivals w(0);
  ASSERT_TRUE(w.setUp);
  Player& p = *w.f.player;
  const std::vector<Block*>& eggs = w.f.pool->blocks;
  ASSERT_EQ(eggs.size(), 13u);
  FarAway(eggs);
  // Whole numbers keep the two distances of the tie exactly equal in floats.
  p.node().SetPosition({0, 1.2f, 54});
  const eng::Vec3 me = p.node().Position();
  auto near = [&](size_t i, float dx, float dz) { eggs[i]->node().SetPosition(me + eng::Vec3(dx, 0, dz)); };
  near(0, 1, 0);  // held by a rival
  w.R(0).itemHolding = &eggs[0]->node();
  near(1, 0, 1.5f);  // on the player's back
  p.itemHoldings.push_back(&eggs[1]->node());
  near(2, -2, 0);  // delivered
  w.Centre().itemPickedUps.push_back(&eggs[2]->node());
  near(5, 3, 4);  // five away: the tie, egg 4 comes earlier in the list
  near(4, -4, -3);
  near(6, 0, 6);
  p.SetTargetAgain();
  EXPECT_EQ(Target(w), &eggs[4]->node());

  // Rivals only walking to the free eggs do not count in this mode: still an egg.
  for (size_t i = 3; i < eggs.size(); ++i) w.R(i % 9).itemTarget = &eggs[i]->node();
  p.SetTargetAgain();
  EXPECT_EQ(Target(w), &eggs[4]->node());

  // Carried 2 + delivered 2 + held by the nine rivals 9: all 13 accounted for.
  for (size_t i = 1; i < 9; ++i) w.R(i).itemHolding = &eggs[2 + i]->node();  // eggs 3..10
  p.itemHoldings.push_back(&eggs[11]->node());
  w.Centre().itemPickedUps.push_back(&eggs[12]->node());
  p.SetTargetAgain();
  EXPECT_EQ(Target(w), &w.Centre().node());
}

// The batteries count the rivals walking to one as well: when carried,
// delivered and sought add up to 12, the arrow goes to the centre though a
// battery still lies free. The player's own pick-up of its target turns it
// to the nearest battery still free, and to the centre with the last one.
TEST(GuideRetarget, BatteriesCountTheSeekersAndAPickUpTurnsToTheNextFreeOne) {
  Rivals w(2);
  ASSERT_TRUE(w.setUp);
  Player& p = *w.f.player;
  const std::vector<Capacitor*>& batteries = w.f.pool->capacitors;
  ASSERT_EQ(batteries.size(), 12u);
  FarAway(batteries);
  batteries[7]->node().SetPosition(p.node().Position() + eng::Vec3(2, 0, 0));
  p.SetTargetAgain();
  EXPECT_EQ(Target(w), &batteries[7]->node());
  for (size_t i = 0; i < 9; ++i) w.R(i).itemTarget = &batteries[i]->node();  // 7 among them
  p.itemHoldings.push_back(&batteries[9]->node());
  w.Centre().itemPickedUps.push_back(&batteries[10]->node());
  w.Centre().itemPickedUps.push_back(&batteries[11]->node());
  p.SetTargetAgain();
  EXPECT_EQ(Target(w), &w.Centre().node());

  Rivals fresh(2);
  ASSERT_TRUE(fresh.setUp);
  Player& me = *fresh.f.player;
  const std::vector<Capacitor*>& free = fresh.f.pool->capacitors;
  FarAway(free);
  const eng::Vec3 at = me.node().Position();
  free[3]->node().SetPosition(at + eng::Vec3(30, 0, 0));
  free[5]->node().SetPosition(at + eng::Vec3(0, 0, 20));  // nearer than 3
  free[8]->node().SetPosition(at + eng::Vec3(1, 0, 0));
  me.directorItem->SetTarget(&free[8]->node());
  me.OnTriggerEnter(*free[8]->node().GetComponent<eng::Collider>());
  ASSERT_EQ(me.itemHoldings.size(), 1u);
  EXPECT_EQ(Target(fresh), &free[5]->node());
  // Every other battery delivered: the last one picked up sends the arrow home.
  for (size_t i = 0; i < free.size(); ++i)
    if (i != 8 && i != 5) fresh.Centre().itemPickedUps.push_back(&free[i]->node());
  free[5]->node().SetPosition(me.node().Position() + eng::Vec3(0, 0, 1));
  me.OnTriggerEnter(*free[5]->node().GetComponent<eng::Collider>());
  ASSERT_EQ(me.itemHoldings.size(), 2u);
  EXPECT_EQ(Target(fresh), &fresh.Centre().node());
}

// The nearest station still standing, free or not; when all five have been
// played (hidden), the centre.
TEST(GuideRetarget, StationsTheNearestStandingOneThenTheCentre) {
  Rivals w(3);
  ASSERT_TRUE(w.setUp);
  Player& p = *w.f.player;
  const std::vector<Item*>& stations = w.f.pool->items;
  ASSERT_EQ(stations.size(), 5u);
  for (size_t i = 0; i < stations.size(); ++i)
    stations[i]->node().SetPosition(p.node().Position() + eng::Vec3(0, 0, 5.0f + 5.0f * i));
  for (size_t played = 0; played < stations.size(); ++played) {
    p.SetTargetAgain();
    EXPECT_EQ(Target(w), &stations[played]->node()) << played << " played";
    stations[played]->node().SetActive(false);
  }
  p.SetTargetAgain();
  EXPECT_EQ(Target(w), &w.Centre().node());
}

// When the arrow's rival dies the arrow jumps to a living one, drawn at
// random; a death elsewhere leaves it; the last death leaves it on that rival.
TEST(GuideRetarget, FightJumpsToARandomLivingRivalAndKeepsTheLast) {
  std::set<const eng::Node*> firstJumps;
  for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    Rivals w(1, seed);
    ASSERT_TRUE(w.setUp);
    eng::Node* t = Target(w);
    ASSERT_NE(t, nullptr);
    Human* aimed = Character::Of(*t) ? dynamic_cast<Human*>(Character::Of(*t)) : nullptr;
    ASSERT_NE(aimed, nullptr) << "the fight starts with the arrow on a rival";
    Human& bystander = &w.R(0) == aimed ? w.R(1) : w.R(0);
    bystander.Die();
    EXPECT_EQ(Target(w), t) << "a death elsewhere moved the arrow";
    for (int deaths = 1; deaths < 8; ++deaths) {
      Human* before = dynamic_cast<Human*>(Character::Of(*Target(w)));
      ASSERT_NE(before, nullptr);
      before->Die();
      Human* after = dynamic_cast<Human*>(Character::Of(*Target(w)));
      ASSERT_NE(after, nullptr);
      EXPECT_FALSE(after->isDie) << "seed " << seed << ": the arrow went to a dead rival";
      if (deaths == 1) firstJumps.insert(&after->node());
    }
    Human* last = dynamic_cast<Human*>(Character::Of(*Target(w)));
    ASSERT_NE(last, nullptr);
    for (Human* r : w.f.pool->humans) EXPECT_NE(r->isDie, r == last) << "seed " << seed;
    last->Die();
    EXPECT_EQ(Target(w), &last->node());
  }
  EXPECT_GT(firstJumps.size(), 1u) << "the jump always lands on the same rival";
}
