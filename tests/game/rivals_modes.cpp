// Rivals in the fight, at the stations and on the race course, and the
// stand watch that keeps any of them from standing about.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "rivals_fixture.h"

using rivals_test::Rivals;

namespace {

float NearestOf(const std::vector<eng::Vec3>& points, const eng::Vec3& p) {
  float best = 1e9f;
  for (const eng::Vec3& q : points) best = std::min(best, std::hypot(q.x - p.x, q.z - p.z));
  return best;
}

eng::Node& ActiveZone(Item& station) {
  for (eng::Node* zone : station.renderers)
    if (zone->ActiveSelf()) return *zone;
  return *station.renderers[0];
}

}  // namespace

// Alone, nobody strikes; two side by side: one strike, one death; the
// survivor has struck and never strikes again; the last death is a victory.
TEST(RivalFight, OneStrikeEachAndTheLastDeathIsAVictory) {
  Rivals w(1);
  ASSERT_TRUE(w.setUp);
  w.Freeze();
  w.PlayAll();
  w.Spread();
  w.h.StepSeconds(1.0f);
  for (Human* r : w.f.pool->humans) {
    EXPECT_FALSE(r->tweenerRotate) << "a rival struck with only itself in reach";
    EXPECT_FALSE(r->isDie);
  }
  Human& a = w.R(0);
  Human& b = w.R(1);
  a.node().SetPosition({0, 0, 0});
  b.node().SetPosition({1.0f, 0, 0.5f});
  w.h.StepSeconds(1.0f);
  ASSERT_NE(a.isDie, b.isDie) << "exactly one of the two must fall";
  Human& survivor = a.isDie ? b : a;
  EXPECT_TRUE(survivor.tweenerRotate);
  EXPECT_EQ(w.deaths, 1);
  // A harmless neighbour (it looks for nobody): the survivor has had its strike.
  Human& c = w.R(2);
  c.layerEnemy = {};
  c.node().SetPosition(survivor.node().Position() + eng::Vec3(1.0f, 0, 0));
  w.h.StepSeconds(2.0f);
  EXPECT_FALSE(c.isDie) << "a rival struck twice";
  for (size_t i = 2; i + 1 < w.f.pool->humans.size(); ++i) w.R(i).Die();
  survivor.Die();
  EXPECT_FALSE(w.f.win->Opened());
  w.R(8).Die();
  EXPECT_TRUE(w.f.win->Opened());
  const int deaths = w.deaths;
  w.R(8).Die();  // a second death of the same rival changes nothing
  EXPECT_EQ(w.deaths, deaths);
}

TEST(RivalFight, ARivalsStrikeKillsThePlayer) {
  Rivals w(1);
  ASSERT_TRUE(w.setUp);
  w.Freeze();
  w.PlayAll();
  w.Spread();
  eng::Node& p = w.f.player->node();
  p.layer = rivals_test::kPlayer;
  p.AddComponent<eng::CapsuleCollider>(0.45f, 1.8f, eng::Vec3(0, 0.9f, 0));
  p.SetPosition({0, 0, 0});
  w.R(3).node().SetPosition({1.2f, 0, 0});
  w.h.StepSeconds(1.0f);
  EXPECT_TRUE(w.f.player->isDie);
  EXPECT_TRUE(w.R(3).tweenerRotate);
}

// A station touched by a rival is hidden, played 3 s standing still and ticked;
// the fifth tick is a victory. A rival that dies at a station brings it back
// unticked; a rival at one station ignores the next.
TEST(RivalStations, PlayedForThreeSecondsTickedAndTheFifthWins) {
  Rivals w(3);
  ASSERT_TRUE(w.setUp);
  w.Freeze();
  w.PlayAll();
  auto& stations = w.f.pool->items;
  ASSERT_EQ(stations.size(), 5u);
  auto tickOf = [&](eng::Node& zone) { return w.f.hud->tickFindItem[static_cast<size_t>(zone.Name()[0] - '0')]; };

  Human& dying = w.R(1);
  eng::Node& lost = ActiveZone(*stations[0]);
  dying.OnTriggerEnter(*lost.GetComponent<eng::Collider>());
  EXPECT_FALSE(stations[0]->node().ActiveSelf());
  w.h.StepSeconds(1.0f);
  dying.Die();
  EXPECT_TRUE(stations[0]->node().ActiveSelf()) << "the station did not come back";
  w.h.StepSeconds(2.5f);
  EXPECT_FALSE(tickOf(lost)->ActiveSelf());

  for (size_t i = 0; i < 5; ++i) {
    Human& r = w.R(i + 2);
    eng::Node& zone = ActiveZone(*stations[i]);
    r.OnTriggerEnter(*zone.GetComponent<eng::Collider>());
    EXPECT_EQ(r.itemHolding, &zone);
    EXPECT_FALSE(r.aiPath->canMove);
    if (i == 0) {
      eng::Node& next = ActiveZone(*stations[1]);
      r.OnTriggerEnter(*next.GetComponent<eng::Collider>());
      EXPECT_TRUE(stations[1]->node().ActiveSelf()) << "one rival played two stations at once";
    }
    w.h.StepSeconds(2.9f);
    EXPECT_FALSE(tickOf(zone)->ActiveSelf()) << "ticked before three seconds";
    EXPECT_FALSE(w.f.win->Opened());
    w.h.StepSeconds(0.2f);
    EXPECT_TRUE(tickOf(zone)->ActiveSelf());
    EXPECT_EQ(r.itemHolding, nullptr);
    if (i < 4) {
      EXPECT_TRUE(r.aiPath->canMove);
    }
  }
  EXPECT_TRUE(w.f.win->Opened());
}

// The legs: a skrawk point, a tallgrim point, a nimmara point, the finish
// house within 8 on each axis, and after that the house itself: the last
// point may lie outside the 10 of the finish, or the rival may have been
// sent to the centre with a pin, and it must not stand there for good.
TEST(RivalRace, TheLegsFollowTheCourseOrder) {
  Rivals w(4);
  ASSERT_TRUE(w.setUp);
  w.Freeze();
  w.PlayAll();
  Human& r = w.R(0);
  const eng::Vec3 house = w.f.match->bigMap->houseFinish->Position();
  const std::vector<eng::Vec3>* patrols[] = {&w.f.skrawk->PosItems(), &w.f.tallgrim->PosItems(),
                                             &w.f.nimmara->PosItems()};
  for (int leg = 0; leg < 6; ++leg) {
    r.Run();
    w.h.Step();
    const eng::Vec3 d = r.aiPath->Destination();
    if (leg < 3) {
      EXPECT_LT(NearestOf(*patrols[leg], d), 0.5f) << "leg " << leg;
    } else if (leg == 3) {
      EXPECT_LE(std::abs(d.x - house.x), 8.0f + 1e-3f);
      EXPECT_LE(std::abs(d.z - house.z), 8.0f + 1e-3f);
    } else {
      EXPECT_LT(glm::length(eng::Vec3(d.x - house.x, 0, d.z - house.z)), 1e-3f) << "leg " << leg;
    }
  }
  EXPECT_EQ(r.levelPass, 6);
}

TEST(RivalRace, FinishingWithinTenTakesTheNextRank) {
  Rivals w(4);
  ASSERT_TRUE(w.setUp);
  w.Freeze();
  w.PlayAll();
  w.f.match->state->finishers = 1;  // the player is home already
  const eng::Vec3 house = w.f.match->bigMap->houseFinish->Position();
  const float k = 1.0f / std::sqrt(2.0f);
  w.R(0).node().SetPosition(house + eng::Vec3(9.9f * k, 0, 9.9f * k));
  w.R(1).node().SetPosition(house + eng::Vec3(-10.1f * k, 0, 10.1f * k));
  w.h.Step(3);
  EXPECT_TRUE(w.R(0).isWin);
  EXPECT_EQ(w.R(0).levelRank, 19);
  EXPECT_FALSE(w.R(1).isWin);
  w.R(1).node().SetPosition(house + eng::Vec3(5, 0, 0));
  w.h.Step(3);
  EXPECT_TRUE(w.R(1).isWin);
  EXPECT_EQ(w.R(1).levelRank, 18);
  EXPECT_EQ(w.f.match->state->finishers, 3);
}

// Held where it stands with an egg to fetch, a rival gives the egg up after
// 2.5 s and chooses another; a rival walking freely is left alone.
TEST(RivalStandWatch, AStuckRivalChoosesAgainAndAWalkingOneDoesNot) {
  Rivals w(0);
  ASSERT_TRUE(w.setUp);
  w.Freeze();
  w.PlayAll();
  Human& stuck = w.R(0);
  Human& walker = w.R(1);
  walker.aiPath->maxSpeed = 14.0f;
  stuck.Run();
  walker.node().SetPosition({-150, 0, -150});  // far from every egg: a long walk
  walker.Run();
  eng::Node* first = stuck.itemTarget;
  ASSERT_NE(first, nullptr);
  w.h.StepSeconds(2.3f);
  EXPECT_EQ(stuck.stuckReplans, 0);
  w.h.StepSeconds(0.4f);
  EXPECT_EQ(stuck.stuckReplans, 1);
  EXPECT_NE(stuck.itemTarget, first);
  EXPECT_GE(stuck.longestStand, 2.5f);
  EXPECT_EQ(walker.stuckReplans, 0);
  EXPECT_LT(walker.longestStand, 0.5f);
}

// A rival home first goes to the top of the standings in the very frame it
// reaches the house, not at the next checkpoint's sort.
TEST(RivalRace, ARivalReachingTheHouseLeadsTheStandingsInThatFrame) {
  Rivals w(4);
  ASSERT_TRUE(w.setUp);
  w.Freeze();
  w.PlayAll();
  MatchState& state = *w.f.match->state;
  Human& r = w.R(5);
  state.SortStandings();  // nobody past a checkpoint: the player leads, rivals in spawn order
  const int row = r.StandingsRow();
  ASSERT_GT(state.PlaceOf(row), 0);
  r.node().SetPosition(w.f.match->bigMap->houseFinish->Position() + eng::Vec3(3, 0, 0));
  int frames = 0;
  while (!r.isWin && frames < 5) {
    w.h.Step();
    ++frames;
    if (r.isWin) {
      EXPECT_EQ(state.PlaceOf(row), 0) << "the standings were not sorted in the finishing frame";
    }
  }
  ASSERT_TRUE(r.isWin);
}

// A rival's strike search in the fight reaches 2 units, give or take one
// drawn each frame (to the victim's body, 0.45 units round its centre): a
// victim at 3.5 units is never struck, one at 2.5 once the draw reaches it,
// one at 0.9 at once.
TEST(RivalFight, TheStrikeSearchReachesTwoGiveOrTakeOne) {
  struct Case {
    float distance;
    bool struck;
  } cases[] = {{3.5f, false}, {2.5f, true}, {0.9f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("a victim at " + std::to_string(c.distance));
    Rivals w(1);
    ASSERT_TRUE(w.setUp);
    w.Freeze();
    w.PlayAll();
    w.Spread();
    w.h.StepSeconds(0.5f);
    Human& striker = w.R(0);
    Human& victim = w.R(1);
    victim.layerEnemy = {};  // it looks for nobody itself
    striker.node().SetPosition({0, 0, 0});
    victim.node().SetPosition({c.distance, 0, 0});
    int frames = 0;
    while (!striker.tweenerRotate && frames < (c.distance < 1.0f ? 2 : 300)) {
      w.h.Step();
      ++frames;
      striker.node().SetPosition({0, 0, 0});  // both stay put while the search runs
      victim.node().SetPosition({c.distance, 0, 0});
    }
    EXPECT_EQ(static_cast<bool>(striker.tweenerRotate), c.struck) << "after " << frames << " frames";
    if (c.struck) {
      w.h.StepSeconds(1.5f);
      EXPECT_TRUE(victim.isDie);
    } else {
      EXPECT_FALSE(victim.isDie);
    }
  }
}
