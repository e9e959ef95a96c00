// Picking objective items up, carrying them, and the delivery centre's
// displays, counter and victory; the player's other contacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/GameLayers.h"
#include "content/scenes/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/camera/SwipeLook.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/hud/Joystick.h"
#include "game/hud/UIPlay.h"
#include "game/match/LevelData.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/objectives/Block.h"
#include "game/objectives/Center.h"
#include "game/objectives/EffectPar.h"
#include "game/objectives/Powerup.h"
#include "game/results/Revive.h"
#include "game/results/Win.h"
#include "game/shell/MngSound.h"
#include "game/stage/MngPool.h"
#include "game/stage/ZenMontain.h"
#include "support/MatchFixture.h"
#include "support/PlayingMatch.h"
#include "support/SoundLog.h"

using testing_support::Harness;
using testing_support::MatchFixture;
using testing_support::PlayingMatch;

namespace {

// A running match of `mode` with its map (and centre) built, and the real
// player rig and HUD.
struct Running : PlayingMatch {
  // Order matters here: the counter exists before Init, so the centre has a text to write to as
  // soon as the map is built, and the match then enters play with one frame run. Init's result is
  // kept in ok instead of being asserted, because a constructor cannot stop the test; each test
  // checks it first.
  explicit Running(int mode) : PlayingMatch(mode) {
    // A counter the centre writes through the context, as the real HUD's is.
    f.hud->textItemCount = &f.hud->node().CreateChild("Count").AddComponent<eng::Text>();
    f.hud->tickFindItem.clear();
    ok = f.logic->Init();
    f.match->state->PlayWithoutClock();
    h.Step();
  }
  // Follows two pointers unchecked, so call it only after ok has been asserted.
  Center& center() { return *f.match->bigMap->center; }
  std::string Counter() { return f.hud->textItemCount->text; }
  // A loose item with its "Item" trigger on its root, as the templates build them.
  eng::Node& Loose(const std::string& name, eng::Vec3 at) {
    eng::Node& n = Scene().CreateNode(name);
    n.tag = tag::kItem;
    n.layer = layer::kItem;
    n.SetPosition(at);
    n.AddComponent<eng::BoxCollider>(eng::Vec3(1.0f), eng::Vec3(0.0f), true);
    return n;
  }
  eng::Collider& Col(eng::Node& n) { return *n.GetComponent<eng::Collider>(); }
  // The name is data, not a label: the contact tests pass a checkpoint's number such as "5"
  // through it.
  eng::Node& Zone(const std::string& tag, const std::string& name) {
    eng::Node& n = Scene().CreateNode(name);
    n.tag = tag;
    n.AddComponent<eng::BoxCollider>(eng::Vec3(1.0f), eng::Vec3(0.0f), true);
    return n;
  }
  // Calls the player's trigger handler directly instead of waiting for the physics world, so the
  // node may lie anywhere on the map. It must carry a collider, since Col dereferences the result.
  void Touch(eng::Node& n) { player().OnTriggerEnter(Col(n)); }
  bool ok = false;
};

}  // namespace

// Thirteen places are nine below plus four above. Each egg is delivered in turn and its place, the
// counter and the victory panel are checked after every one, so a victory that came early would
// fail at the egg that caused it.
TEST(Centre, EggsFillThreeByThreeThenTwoByTwoAndTheThirteenthWins) {
  Running d(0);
  ASSERT_TRUE(d.ok) << eng::Log::LastError();
  Center& c = d.center();
  std::set<std::pair<float, float>> ground, upper;
  for (int i = 0; i < 13; ++i) {
    // Starts far from the nest, so the local positions read below can only come from AddItem
    // having moved the egg.
    eng::Node& egg = d.Loose("Egg" + std::to_string(i), {30.0f, 0.52f, 30.0f});
    c.AddItem(egg);
    const eng::Vec3 p = egg.LocalPosition();
    EXPECT_EQ(egg.Parent(), d.f.pool->itemParent);
    if (i < 9) {
      EXPECT_NEAR(p.y, 0.6f, 1e-4f) << "egg " << i;
      // Places go into a set, so two eggs put on the same spot leave it one short and the size
      // check in near fails.
      ground.insert({p.x, p.z});
    } else {
      EXPECT_NEAR(p.y, 1.647f, 1e-4f) << "egg " << i;
      upper.insert({p.x, p.z});
    }
    // Below the goal the "/13" part is wrapped in a colour tag; at the goal the text is plain.
    // With i = 4 it reads "5<color=#FF0000>/13</color>", with i = 12 just "13/13".
    EXPECT_EQ(d.Counter(), i < 12 ? std::to_string(i + 1) + "<color=#FF0000>/13</color>" : "13/13");
    EXPECT_EQ(d.f.win->Opened(), i == 12) << "egg " << i;
  }
  std::set<std::pair<float, float>> grid3, grid2;
  for (float a : {-1.22f, 0.0f, 1.22f})
    for (float b : {-1.22f, 0.0f, 1.22f}) grid3.insert({a, b});
  // Half the lower spacing of 1.22, so each upper egg rests over the middle of four lower ones:
  // (0.61, 0.61) lies between 0 and 1.22 on both axes.
  for (float a : {-0.61f, 0.61f})
    for (float b : {-0.61f, 0.61f}) grid2.insert({a, b});
  // Compares with a tolerance, because computed floats need not equal the literals bit for bit.
  // Sizes are compared first; without that, a single correct place would pass for a whole grid.
  auto near = [](const std::set<std::pair<float, float>>& got, const std::set<std::pair<float, float>>& want) {
    if (got.size() != want.size()) return false;
    for (auto [x, z] : got)
      if (std::none_of(want.begin(), want.end(),
                       [&](auto w) { return std::abs(w.first - x) < 1e-4f && std::abs(w.second - z) < 1e-4f; }))
        return false;
    return true;
  };
  EXPECT_TRUE(near(ground, grid3));
  EXPECT_TRUE(near(upper, grid2));
  EXPECT_FALSE(d.player().directorItem->node().ActiveSelf());
  // One more than the places is set aside, never waited for.
  eng::Node& extra = d.Loose("Extra", {0, 1, 0});
  c.AddItem(extra);
  EXPECT_EQ(c.itemPickedUps.size(), 13u);
  EXPECT_FALSE(extra.ActiveSelf());
}

TEST(Centre, BatteriesAreTakenInAndPinsStandInTheGenerator) {
  {
    Running d(2);
    ASSERT_TRUE(d.ok) << eng::Log::LastError();
    // Unlike eggs, delivered batteries are switched off rather than laid out, so only the counter
    // and the victory show progress towards the goal of 12.
    for (int i = 1; i <= 12; ++i) {
      eng::Node& b = d.Loose("Battery", {10, 1.27f, 10});
      d.center().AddItem(b);
      EXPECT_FALSE(b.ActiveSelf());
      if (i == 5) {
        EXPECT_EQ(d.Counter(), "5<color=#FF0000>/12</color>");
      }
      EXPECT_EQ(d.f.win->Opened(), i == 12);
    }
    EXPECT_EQ(d.Counter(), "12/12");
  }
  {
    Running d(4);
    ASSERT_TRUE(d.ok) << eng::Log::LastError();
    eng::Node& n = d.Loose("Pin", {0, 1, 0});
    Pin& pin = n.AddComponent<Pin>();
    pin.foot1 = &n.CreateChild("Foot1");
    pin.foot2 = &n.CreateChild("Foot2");
    // The test built this pin by hand, so it also enters it in the match's list before delivering
    // it.
    d.f.match->pins.push_back(&pin);
    d.center().AddItem(n);
    const Generator& g = *d.center().generator;
    // Accepts whichever slot was chosen, and compares world positions so the result does not
    // depend on which node the pin hangs from.
    EXPECT_TRUE(std::any_of(g.batterySlots.begin(), g.batterySlots.end(),
                            [&](eng::Node* s) { return glm::length(s->Position() - n.Position()) < 1e-4f; }));
    EXPECT_NEAR(n.EulerAngles().y, 180.0f, 1e-3f);
    EXPECT_NEAR(pin.foot1->LocalPosition().x, 0.862f, 1e-5f);
    EXPECT_NEAR(pin.foot2->LocalPosition().z, -0.192f, 1e-5f);
    EXPECT_EQ(d.Counter(), "1<color=#FF0000>/9</color>");
    // An item delivered twice counts once.
    d.center().AddItem(n);
    EXPECT_EQ(d.center().itemPickedUps.size(), 1u);
  }
}

TEST(PlayerContacts, AStackIsCarriedInPickUpOrderAndDeliveredOneByOne) {
  // Item i of the stack sits at height base + step * i in the space of blockParent. In mode 0 the
  // fourth item (i = 3) is at 0.003 + 3 * 0.01385 = 0.04455; in mode 4 it is at 0.009 + 3 *
  // 0.00673 = 0.02919.
  struct Case {
    int mode;
    float base, step, z;
  } cases[] = {{0, 0.003f, 0.01385f, 0.014f}, {2, 0.003f, 0.01385f, 0.011f}, {4, 0.009f, 0.00673f, 0.01185f}};
  for (const Case& k : cases) {
    Running d(k.mode);
    ASSERT_TRUE(d.ok) << eng::Log::LastError();
    Player& p = d.player();
    std::vector<eng::Node*> picked;
    for (int i = 0; i < 4; ++i) {
      eng::Node& item = d.Loose("Item" + std::to_string(i), {5.0f + i, 1.0f, 5.0f});
      d.Touch(item);
      picked.push_back(&item);
      EXPECT_EQ(item.Parent(), p.blockParent);
      // The collider is switched off on pick-up, so a carried item stops acting as a trigger while
      // it travels with the player.
      EXPECT_FALSE(d.Col(item).Enabled());
      EXPECT_NEAR(item.LocalPosition().y, k.base + k.step * static_cast<float>(i), 1e-5f) << "mode " << k.mode;
      EXPECT_NEAR(item.LocalPosition().z, k.z, 1e-5f);
      // Only a range is required of the yaw, up to 45 degrees either way. DeltaAngle wraps the
      // value, so 350 counts as -10 and passes.
      EXPECT_LE(std::abs(eng::DeltaAngle(0.0f, item.LocalEulerAngles().y)), 45.0f + 1e-3f);
      if (k.mode == 2) {
        // The size must hold after the parent's scale is applied: under a parent scaled by s, the
        // item's own scale has to be 0.2 / s.
        EXPECT_NEAR(item.LocalScale().x * p.blockParent->LocalScale().x, 0.2f, 1e-4f);
      }
    }
    EXPECT_EQ(p.itemHoldings, picked);
    // The centre empty-handed changes nothing; with the stack, one delivery per item, oldest first.
    eng::Node& centre = d.center().node();
    // The tag is set on the node that owns the collider, which is what the handler receives.
    centre.tag = tag::kCenter;
    auto& trigger = centre.AddComponent<eng::BoxCollider>(eng::Vec3(6.0f), eng::Vec3(0.0f), true);
    p.OnTriggerEnter(trigger);
    // Comparing the whole lists checks the order of delivery as well as the number of items.
    EXPECT_EQ(d.center().itemPickedUps, picked);
    EXPECT_EQ(MatchContext::Of(p.node()).state->countItemPicked, 4);
    EXPECT_TRUE(p.itemHoldings.empty());
    p.OnTriggerEnter(trigger);
    EXPECT_EQ(MatchContext::Of(p.node()).state->countItemPicked, 4);
    EXPECT_EQ(d.Counter(), "4<color=#FF0000>/" + std::to_string(k.mode == 0 ? 13 : k.mode == 2 ? 12 : 9) + "</color>");
  }
}

TEST(PlayerContacts, ItemsCarriedByARivalOrDeliveredStayWhereTheyAre) {
  Running d(0);
  ASSERT_TRUE(d.ok) << eng::Log::LastError();
  Human& rival = *d.f.pool->humans.at(0);
  eng::Node& held = d.Loose("Held", {3, 1, 3});
  // Set by hand: being some rival's itemHolding is enough to make an item unavailable, with its
  // collider still on and its parent unchanged.
  rival.itemHolding = &held;
  eng::Node& delivered = d.Loose("Delivered", {4, 1, 4});
  d.center().AddItem(delivered);
  delivered.SetParent(nullptr, true);  // even back on the ground, the centre has it
  d.Touch(held);
  d.Touch(delivered);
  EXPECT_TRUE(d.player().itemHoldings.empty());
  // A pick-up would have disabled this collider, so finding it enabled shows the touch was refused
  // before anything was changed.
  EXPECT_TRUE(d.Col(held).Enabled());
}

TEST(PlayerContacts, TheArrowMovesOnOnlyWhenItsTargetIsTaken) {
  Running d(0);
  ASSERT_TRUE(d.ok) << eng::Log::LastError();
  Player& p = d.player();
  const std::vector<Block*>& eggs = d.f.pool->blocks;
  ASSERT_EQ(eggs.size(), 13u);
  eng::Node* target = p.directorItem->GetTarget();
  // Takes the first egg, or the second when the first happens to be the target, so the test does
  // not depend on which egg the arrow chose.
  ASSERT_NE(target, nullptr);
  // Another egg: the arrow stays.
  eng::Node& other = &eggs[0]->node() == target ? eggs[1]->node() : eggs[0]->node();
  other.AddComponent<eng::BoxCollider>(eng::Vec3(1.0f), eng::Vec3(0.0f), true);
  other.tag = tag::kItem;
  p.OnTriggerEnter(*other.GetComponent<eng::Collider>());
  EXPECT_EQ(p.directorItem->GetTarget(), target);
  // The target: the arrow moves to the nearest egg still free.
  target->AddComponent<eng::BoxCollider>(eng::Vec3(1.0f), eng::Vec3(0.0f), true);
  target->tag = tag::kItem;
  p.OnTriggerEnter(*target->GetComponent<eng::Collider>());
  eng::Node* next = p.directorItem->GetTarget();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, target);
  EXPECT_NE(next, &other);
  // Works out the nearest remaining egg independently, over x and z only, leaving out the two
  // already taken.
  float best = 1e9f;
  for (Block* b : eggs)
    if (&b->node() != target && &b->node() != &other)
      best = std::min(best, glm::length(eng::Vec2(b->node().Position().x - p.node().Position().x,
                                                  b->node().Position().z - p.node().Position().z)));
  // Compares distances rather than nodes, so two eggs equally far away are both accepted.
  EXPECT_NEAR(
      glm::length(eng::Vec2(next->Position().x - p.node().Position().x, next->Position().z - p.node().Position().z)),
      best, 1e-3f);
}

TEST(PlayerContacts, CheckpointsCoinsAndStations) {
  {
    Running d(4);
    ASSERT_TRUE(d.ok);
    Player& p = d.player();
    d.Touch(d.Zone(tag::kRank, "5"));
    d.Touch(d.Zone(tag::kRank, "3"));
    // A lower number touched later replaces a higher one: 5 and then 3 leaves 3, so the highest
    // checkpoint is not what is kept.
    EXPECT_EQ(p.levelRank, 3);
    d.Touch(d.Zone(tag::kRank, "4b"));  // not a whole number: ignored
    EXPECT_EQ(p.levelRank, 3);
    eng::Node& coin = d.Zone(tag::kCoin, "Coin");
    coin.SetPosition({2, 1, -40});
    d.Touch(coin);
    EXPECT_FALSE(coin.ActiveSelf());
    EXPECT_EQ(MatchContext::Of(p.node()).state->coinPicked, 1);
    ASSERT_EQ(d.f.pool->EffCoinCount(), 1u);
    d.h.Step();
    // The inactive coin's trigger is out of the world: it cannot count again.
    EXPECT_FALSE(d.Col(coin).InWorld());
  }
  {
    Running d(3);
    ASSERT_TRUE(d.ok);
    // Created inactive, so finding it active later proves that the station opened it.
    eng::Node& game2 = d.Scene().CreateNode("Experiment", false);
    d.f.match->ui->experiment = &game2;
    eng::Node& station = d.Scene().CreateNode("Station");
    // The zone's name picks the mini-game, here 2 for the experiment panel, while the node hidden
    // on contact is its parent, the station.
    eng::Node& zone = station.CreateChild("2");
    zone.tag = tag::kItem;
    zone.AddComponent<eng::BoxCollider>(eng::Vec3(1.0f), eng::Vec3(0.0f), true);
    // A finger is held down so the joystick is showing; otherwise the check that opening a
    // mini-game hides it would prove nothing.
    d.h.TouchDown(1, 300, 300);
    d.h.Step(2);
    ASSERT_TRUE(d.stick().node().ActiveSelf());
    d.Touch(zone);
    EXPECT_FALSE(station.ActiveSelf());
    EXPECT_TRUE(game2.ActiveSelf());
    EXPECT_FALSE(d.stick().node().ActiveSelf());
    EXPECT_TRUE(d.player().itemHoldings.empty());
    // A zone named by no mini-game hides its station and opens nothing.
    eng::Node& odd = d.Scene().CreateNode("Odd");
    eng::Node& oddZone = odd.CreateChild("7");
    oddZone.tag = tag::kItem;
    oddZone.AddComponent<eng::BoxCollider>(eng::Vec3(1.0f), eng::Vec3(0.0f), true);
    d.Touch(oddZone);
    EXPECT_FALSE(odd.ActiveSelf());
  }
}

TEST(PlayerContacts, LavaFreezesThenReturnsToTheModesCheckpoint) {
  // The two modes return to different places: x is 0 in mode 0 and -15.9 in mode 4, with z 54 in
  // both.
  for (int mode : {0, 4}) {
    Running d(mode);
    ASSERT_TRUE(d.ok);
    Player& p = d.player();
    eng::Node& egg = d.Loose("Egg", {1, 1, 1});
    // Only mode 0 picks the egg up. In mode 4 it stays loose as a control: lava hides what is
    // carried and leaves other items alone.
    if (mode == 0) d.Touch(egg);
    // A value different from the pitch of 20 that the return gives the pivot, so the test can tell
    // that the return leaves this field as it was.
    d.look().angleXCamera = 35.0f;
    p.node().SetPosition({20, 1.3f, -20});
    eng::Node& lava = d.Scene().CreateNode("Lava");
    lava.tag = tag::kLava;
    eng::Collision hit;
    hit.node = &lava;
    p.OnCollisionEnter(hit);
    EXPECT_EQ(d.h.engine().time.timeScale, 0.0f);
    EXPECT_FALSE(p.rb->useGravity);
    EXPECT_EQ(egg.ActiveSelf(), mode != 0);
    // The time scale is 0 during this wait, so the return has to be timed on unscaled time. After
    // the first 2.1 s the player has been moved but the game is still frozen; the second 2.1 s
    // brings back time and gravity.
    d.h.StepSeconds(2.1f);
    EXPECT_NEAR(p.node().Position().x, mode == 4 ? -15.9f : 0.0f, 1e-3f);
    EXPECT_NEAR(p.node().Position().z, 54.0f, 1e-3f);
    EXPECT_NEAR(d.Pivot().LocalEulerAngles().y, 180.0f, 1e-2f);
    EXPECT_NEAR(d.Pivot().LocalEulerAngles().x, 20.0f, 1e-2f);
    EXPECT_EQ(d.look().angleXCamera, 35.0f);
    EXPECT_EQ(d.h.engine().time.timeScale, 0.0f);
    EXPECT_TRUE(egg.ActiveSelf());
    d.h.StepSeconds(2.1f);
    EXPECT_EQ(d.h.engine().time.timeScale, 1.0f);
    EXPECT_TRUE(p.rb->useGravity);
    EXPECT_FALSE(p.isDie);
    EXPECT_EQ(p.itemHoldings.size(), mode == 0 ? 1u : 0u);
  }
}

TEST(PlayerActions, TheStrikeKillsTheRivalInItsBoxOnlyOnce) {
  Running d(1);
  ASSERT_TRUE(d.ok) << eng::Log::LastError();
  Player& p = d.player();
  for (Human* h : d.f.pool->humans) h->node().SetPosition({200, 1, 200});  // far from the probe
  p.Attack();
  // Runs past the 0.3 s delay of the strike, so a miss is judged after the strike has looked for a
  // target.
  d.h.StepSeconds(0.35f);
  EXPECT_EQ(MatchContext::Of(p.node()).state->countItemPicked, 0);
  EXPECT_TRUE(p.colliderEnemy.empty());

  Human& rival = *d.f.pool->humans[0];
  rival.node().layer = layer::kHuman;
  rival.node().AddComponent<eng::BoxCollider>(eng::Vec3(1.0f, 2.0f, 1.0f), eng::Vec3(0.0f, 1.0f, 0.0f));
  // The box is centred 1 above its node, so placing the node 1 below the probe puts the middle of
  // the box on it. With the probe at height 1.5, the node is at 0.5 and the box spans 0.5 to 2.5.
  rival.node().SetPosition(p.objFindEnemy->Position() - eng::Vec3(0, 1, 0));
  d.h.Step();
  p.Attack();
  d.h.Step(5);
  EXPECT_FALSE(rival.isDie);  // the strike lands 0.3 s after the swing
  d.h.StepSeconds(0.3f);
  EXPECT_TRUE(rival.isDie);
  EXPECT_EQ(MatchContext::Of(p.node()).state->countItemPicked, 1);
  // The dead rival leaves the human layer, and the further attack below adds nothing to the count.
  EXPECT_EQ(rival.node().layer, layer::kInvisible);
  p.Attack();
  d.h.StepSeconds(0.35f);
  EXPECT_EQ(MatchContext::Of(p.node()).state->countItemPicked, 1);
}

TEST(PlayerActions, DeathStopsTheMatchUnderTheDefeatPanel) {
  Running d(2);
  ASSERT_TRUE(d.ok);
  Player& p = d.player();
  // Read beforehand and compared as a difference, so the test holds whatever number of defeats is
  // already stored.
  const int lost = prefs::LoseMode(2).Get();
  p.Die();
  EXPECT_TRUE(p.isDie);
  EXPECT_EQ(p.speed, 0.0f);
  ASSERT_NE(d.f.hud->bgMember[0], nullptr);
  EXPECT_EQ(d.f.hud->bgMember[0]->color.r, 0.6f);
  EXPECT_TRUE(d.f.revive->ActiveSelf());
  EXPECT_EQ(d.h.engine().time.timeScale, 0.0f);
  ASSERT_NE(d.f.revivePanel, nullptr);
  EXPECT_EQ(prefs::LoseMode(2).Get(), lost + 1);
  // After a victory a death opens nothing more.
  Running w(2);
  // Victory is declared directly on the state, so no deliveries are needed to reach it.
  w.f.state->Win();
  w.player().Die();
  EXPECT_FALSE(w.f.revive->ActiveSelf());
}

TEST(MatchData, AnItemPlaceOutsideTheMapOrAMissingCentreRefusesTheMatch) {
  {
    // Uses the bare fixture because Running calls Init in its constructor, and here the data and
    // the map builder must be replaced before Init runs.
    Harness h;
    MatchFixture f(h, 0);
    LevelDataSet data = leveldata::Cached(h.engine().resources);
    data.posItem->push_back({500.0f, 0.0f});
    // The logic holds a pointer to this local set, so the set must stay alive until Init has
    // returned.
    f.logic->levelData = &data;
    // The old builder is copied into the capture before the member is overwritten; calling the
    // member from inside would recurse forever. It runs first, so the ZenMontain it adds can then
    // have its bounds set to 89 each way, which leaves the item at x = 500 outside.
    f.pool->bigMap1 = [bigMap = f.pool->bigMap1](eng::Node& n) {
      bigMap(n);
      auto* zen = n.GetComponent<ZenMontain>();
      zen->insideMin = eng::Vec2(-89.0f);
      zen->insideMax = eng::Vec2(89.0f);
    };
    EXPECT_FALSE(f.logic->Init());
    EXPECT_NE(eng::Log::LastError().find("\"ItemPos\""), std::string::npos) << eng::Log::LastError();
    // The refusal leaves no eggs behind, not even for the places that were valid.
    EXPECT_TRUE(f.pool->blocks.empty());
  }
  {
    Harness h;
    MatchFixture f(h, 2);
    // Builds a map component and nothing else, so there is no centre for the match to use.
    f.pool->bigMap1 = [](eng::Node& n) { n.AddComponent<ZenMontain>(); };
    EXPECT_FALSE(f.logic->Init());
    EXPECT_NE(eng::Log::LastError().find("centre"), std::string::npos) << eng::Log::LastError();
  }
}

TEST(Marker, FacesThePlayerWhateverItsParentsTurn) {
  Running d(3);
  ASSERT_TRUE(d.ok);
  // The marker has to cancel its parent's turn. To show its -z side towards +z it needs a world
  // yaw of 180, so under a parent at 70 its own yaw must be 110.
  for (float parentYaw : {0.0f, 70.0f, -135.0f}) {
    eng::Node& parent = d.Scene().CreateNode("Station");
    parent.SetLocalEulerAngles({0, parentYaw, 0});
    parent.SetPosition({10, 0, 10});
    eng::Node& marker = parent.CreateChild("Marker");
    Powerup& p = marker.AddComponent<Powerup>();
    d.player().node().SetPosition({10, 1.27f, 30});  // due +z of the marker
    d.h.Step();
    // The sprite's face looks along its -z: towards the player, straight up +z.
    const eng::Vec3 face = marker.TransformDirection({0, 0, -1});
    EXPECT_NEAR(face.z, 1.0f, 1e-3f) << "parent yaw " << parentYaw;
    EXPECT_EQ(p.index, 0);
  }
}

// The attack is heard: a swing at every press, a hit only when the strike lands.
TEST(PlayerActions, TheAttackSwingsAndAStrikeThatLandsHits) {
  Running d(1);
  ASSERT_TRUE(d.ok) << eng::Log::LastError();
  // Switched on explicitly, so the result does not depend on a stored setting.
  prefs::Sound().Set(1);
  content::BuildSoundManager(d.Scene());
  d.h.Step();
  testing_support::SoundLog sounds;
  Player& p = d.player();
  for (Human* h : d.f.pool->humans) h->node().SetPosition({200, 1, 200});
  p.Attack();
  d.h.StepSeconds(0.35f);
  // Sound 25 is the swing and 26 the hit. The counts add up over the whole test, so the second
  // attack below brings the swings to 2 and the hits to 1.
  EXPECT_EQ(sounds.Count("sound 25 "), 1);
  EXPECT_EQ(sounds.Count("sound 26 "), 0) << "a swing at nobody hits nothing";
  Human& rival = *d.f.pool->humans[0];
  rival.node().layer = layer::kHuman;
  rival.node().AddComponent<eng::BoxCollider>(eng::Vec3(1.0f, 2.0f, 1.0f), eng::Vec3(0.0f, 1.0f, 0.0f));
  rival.node().SetPosition(p.objFindEnemy->Position() - eng::Vec3(0, 1, 0));
  d.h.Step();
  p.Attack();
  d.h.StepSeconds(0.35f);
  // Asserted before the sounds are counted, because a rival that survived would make the hit count
  // meaningless.
  ASSERT_TRUE(rival.isDie);
  EXPECT_EQ(sounds.Count("sound 25 "), 2);
  EXPECT_EQ(sounds.Count("sound 26 "), 1);
  // With the sound setting off, neither is heard.
  MngSound::ins->SetSoundSetting(false);
  p.Attack();
  d.h.StepSeconds(0.35f);
  EXPECT_EQ(sounds.Count("sound 25 "), 2);
}
