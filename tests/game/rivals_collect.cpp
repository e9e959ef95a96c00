// Rivals in the collecting modes: whom they target, what they may pick up,
// where a carried item goes when they die, and delivering from inside the
// centre's volume.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "game/monsters/Tallgrim.h"
#include "rivals_fixture.h"

using rivals_test::Rivals;

namespace {

// Distance is measured on the ground plane only, so height differences don't count. An empty list
// returns 1e9, which fails any "closer than" check instead of passing it.
float NearestOf(const std::vector<eng::Vec3>& points, const eng::Vec3& p) {
  float best = 1e9f;
  for (const eng::Vec3& q : points) best = std::min(best, std::hypot(q.x - p.x, q.z - p.z));
  return best;
}

// The node must carry a collider of its own: the result is dereferenced without a check.
eng::Collider& ColliderOf(eng::Node& n) { return *n.GetComponent<eng::Collider>(); }

}  // namespace

TEST(RivalTargets, NoTwoShareAFreeEggAndWithNoneFreeTheyHeadForTheGiant) {
  Rivals w(0);
  ASSERT_TRUE(w.setUp);
  w.Freeze();
  w.PlayAll();
  std::set<const eng::Node*> targets;
  for (Human* r : w.f.pool->humans) {
    // The rivals choose one after another, so each later choice has to respect the targets already
    // held. Two equal choices would collapse into one set entry and leave fewer than nine.
    r->Run();
    ASSERT_NE(r->itemTarget, nullptr);
    targets.insert(r->itemTarget);
  }
  EXPECT_EQ(targets.size(), 9u) << "two rivals chose the same egg";
  // The player takes the four eggs nobody targets: none is free any more.
  for (Block* b : w.f.pool->blocks)
    if (!targets.count(&b->node())) w.f.player->itemHoldings.push_back(&b->node());
  // Nine targeted eggs and these four make up the whole pool of 13.
  ASSERT_EQ(w.f.player->itemHoldings.size(), 4u);
  Human& r = w.R(0);
  // Rival 0 already held a target. The null expected below means that choosing again does not hand
  // it back its own former egg either.
  r.Run();
  EXPECT_EQ(r.itemTarget, nullptr);
  w.h.Step();
  EXPECT_LT(NearestOf(w.f.tallgrim->PosItems(), r.aiPath->Destination()), 0.5f);
}

TEST(RivalPickUp, APassingRivalTakesAnotherOnesTargetWhoChoosesAgain) {
  Rivals w(0);
  ASSERT_TRUE(w.setUp);
  w.Freeze();
  w.PlayAll();
  Human& passer = w.R(0);
  Human& seeker = w.R(1);
  seeker.Run();
  eng::Node* egg = seeker.itemTarget;
  ASSERT_NE(egg, nullptr);
  // The trigger callback is called directly, so the passer need not walk to the egg or overlap it.
  passer.OnTriggerEnter(ColliderOf(*egg));
  EXPECT_EQ(passer.itemHolding, egg);
  EXPECT_EQ(egg->Parent(), passer.blockParent);
  const eng::Vec3 at = egg->LocalPosition();
  EXPECT_NEAR(glm::length(at - eng::Vec3(0, 0.003f, 0.014f)), 0.0f, 1e-5f);
  // DeltaAngle wraps the yaw, so 355 degrees counts as -5 and passes, while 345 counts as -15 and
  // fails.
  EXPECT_LE(std::abs(eng::DeltaAngle(0.0f, egg->LocalEulerAngles().y)), 10.0f + 1e-3f);
  EXPECT_FALSE(ColliderOf(*egg).Enabled());
  EXPECT_NE(seeker.itemTarget, egg) << "the rival whose egg was taken kept walking to it";
  EXPECT_NE(seeker.itemTarget, nullptr);
  w.h.Step();
  const eng::Vec3 dest = passer.aiPath->Destination();
  // The fixture creates the centre node without an offset, so the distance is taken from the
  // origin.
  EXPECT_LT(std::hypot(dest.x, dest.z), 0.5f) << "a carrying rival heads for the centre";
}

TEST(RivalPickUp, ItemsThatAreNotFreeOrFullHandsAreLeftAlone) {
  struct Case {
    const char* what;
    std::function<void(Rivals&, eng::Node& egg)> arrange;
  } cases[] = {
      {"in the player's stack", [](Rivals& w, eng::Node& egg) { w.f.player->itemHoldings.push_back(&egg); }},
      {"carried by another rival", [](Rivals& w, eng::Node& egg) { w.R(1).OnTriggerEnter(ColliderOf(egg)); }},
      {"delivered", [](Rivals& w, eng::Node& egg) { w.Centre().AddItem(egg); }},
      {"hands full", [](Rivals& w, eng::Node&) { w.R(0).OnTriggerEnter(ColliderOf(w.f.pool->blocks.back()->node())); }},
  };
  for (const Case& c : cases) {
    // A fresh match for each case keeps one arrangement from leaking into the next.
    Rivals w(0);
    ASSERT_TRUE(w.setUp);
    w.PlayAll();
    eng::Node& egg = w.f.pool->blocks.front()->node();
    c.arrange(w, egg);
    // Null in the first three cases; with full hands it is the pool's last block, chosen to differ
    // from the egg under test.
    eng::Node* before = w.R(0).itemHolding;
    w.R(0).OnTriggerEnter(ColliderOf(egg));
    EXPECT_EQ(w.R(0).itemHolding, before) << c.what;
    // Checked as well as the holding pointer, because an egg could be moved onto the rival's back
    // while that pointer stays unchanged.
    EXPECT_NE(egg.Parent(), w.R(0).blockParent) << c.what;
  }
}

// A carrying rival dies: the item is put down upright under the item parent,
// at its mode's resting height, and can be picked up again; the idle rivals
// choose again at once.
TEST(RivalDeath, WhatItCarriedComesToRestUprightAndFreeAgain) {
  struct Case {
    int mode;
    float restY;
    eng::Vec3 scale;
    bool spins;  // a loose battery turns about all its axes all the time
  } cases[] = {{0, 0.52f, eng::Vec3(1), false}, {2, 1.27f, {0.4f, 1.6f, 0.4f}, true}, {4, 0.986f, eng::Vec3(1), false}};
  for (const Case& c : cases) {
    Rivals w(c.mode);
    ASSERT_TRUE(w.setUp) << c.mode;
    w.Freeze();
    w.PlayAll();
    eng::Node* item = nullptr;
    if (c.mode == 0) item = &w.f.pool->blocks.front()->node();
    if (c.mode == 2) item = &w.f.pool->capacitors.front()->node();
    // The fixture sets up no pin template, so a pin is built by hand with its trigger and listed
    // in the match.
    if (c.mode == 4) {
      eng::Node& n = w.f.pool->itemParent->CreateChild("Pin");
      n.layer = rivals_test::kItem;
      Pin& pin = n.AddComponent<Pin>();
      pin.col = &rivals_test::Trigger(n, tag::kItem, 1.0f);
      w.f.match->pins.push_back(&pin);
      item = &n;
    }
    Human& carrier = w.R(0);
    // Well outside the centre's volume, so no delivery can take the item before the carrier dies.
    carrier.node().SetPosition({20, 0, 20});
    carrier.node().SetLocalEulerAngles({0, 35, 0});
    carrier.blockParent->SetLocalEulerAngles({30, 0, 20});  // carried tilted, as on a running back
    carrier.OnTriggerEnter(ColliderOf(*item));
    ASSERT_EQ(carrier.itemHolding, item) << c.mode;
    w.h.Step(3);
    carrier.Die();
    w.h.StepSeconds(0.3f);
    const std::string what = "mode " + std::to_string(c.mode);
    EXPECT_EQ(carrier.itemHolding, nullptr) << what;
    EXPECT_EQ(item->Parent(), w.f.pool->itemParent) << what;
    EXPECT_NEAR(item->Position().y, c.restY, 1e-3f) << what;
    const eng::Vec3 e = item->EulerAngles();
    if (!c.spins) {
      // The angles are wrapped before summing, so 359.999 counts as nearly upright. Yaw is left
      // unchecked.
      EXPECT_NEAR(std::abs(eng::DeltaAngle(0.0f, e.x)) + std::abs(eng::DeltaAngle(0.0f, e.z)), 0.0f, 1e-2f) << what;
    }
    EXPECT_NEAR(glm::length(item->LocalScale() - c.scale), 0.0f, 1e-4f) << what;
    EXPECT_TRUE(ColliderOf(*item).Enabled()) << what;
    // Starts at 1 because rival 0 is the one that died.
    for (size_t i = 1; c.mode != 4 && i < w.f.pool->humans.size(); ++i) {
      EXPECT_NE(w.R(i).itemTarget, nullptr) << what << ": rival " << i << " did not choose again";
    }
    // Comes after the target checks, since it fills rival 1's hands.
    w.R(1).OnTriggerEnter(ColliderOf(*item));
    EXPECT_EQ(w.R(1).itemHolding, item) << what << ": the dropped item cannot be picked up";
  }
}

TEST(RivalDelivery, PickedUpInsideTheCentreItIsDeliveredOnTheNextPhysicsStep) {
  Rivals w(0);
  ASSERT_TRUE(w.setUp);
  w.Freeze();
  w.PlayAll();
  Human& r = w.R(0);
  r.node().SetPosition({0.5f, 0, 0.5f});
  // The rival's entry into the volume is over before it holds anything, so the delivery cannot
  // depend on a fresh entry while carrying.
  w.h.Step(5);  // inside the centre's volume already, empty-handed
  eng::Node& egg = w.f.pool->blocks.front()->node();
  r.OnTriggerEnter(ColliderOf(egg));
  ASSERT_EQ(r.itemHolding, &egg);
  w.h.Step(2);
  // The parent alone would not prove a delivery: a dropped item ends up under the same item
  // parent.
  EXPECT_TRUE(w.Centre().IsPickedUp(egg));
  EXPECT_EQ(r.itemHolding, nullptr);
  EXPECT_EQ(egg.Parent(), w.f.pool->itemParent);
}
