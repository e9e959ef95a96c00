// Match rules a player notices at once: where the guide arrow points, the
// standings colours and slots, the race's finish radius, victory stopping
// time, and how fast the rivals run in each mode.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/SwipeLook.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/hud/EleRank.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/results/Win.h"
#include "game/stage/MngPool.h"
#include "game/stage/ZenMontain.h"
#include "support/MatchFixture.h"

using testing_support::Harness;
using testing_support::MatchFixture;

TEST(GuideArrow, PointsAtItsTargetInEveryQuadrantAndFollowsIt) {
  Harness h;
  eng::Scene& s = h.Scene();
  eng::Node& carrier = s.CreateNode("Player");
  carrier.SetPosition({3, 1, -2});
  carrier.SetLocalEulerAngles({0, 70, 0});  // the character's own turn must not matter
  // The arrow is a child of the turning character and would inherit its yaw, so it has to aim in
  // world space.
  auto& arrow = carrier.CreateChild("Arrow").AddComponent<DirectorItem>();
  eng::Node& target = s.CreateNode("Target");
  // One offset per quadrant and one per axis, so a swapped axis or a lost sign shows up. For (4,
  // 5) the arrow must face about (0.625, 0.781).
  const eng::Vec2 offsets[] = {{4, 5}, {-4, 5}, {-4, -5}, {4, -5}, {6, 0}, {0, 6}, {-6, 0}, {0, -6}};
  for (const eng::Vec2& o : offsets) {
    target.SetPosition(carrier.Position() + eng::Vec3(o.x, 7.0f, o.y));  // height plays no part
    // Setting the target aims the arrow at once; no frame runs inside this loop.
    arrow.SetTarget(&target);
    const eng::Vec3 f = arrow.node().Forward();
    const eng::Vec2 want = glm::normalize(o);
    EXPECT_NEAR(f.x, want.x, 1e-4f) << o.x << ", " << o.y;
    EXPECT_NEAR(f.z, want.y, 1e-4f) << o.x << ", " << o.y;
    EXPECT_NEAR(f.y, 0.0f, 1e-5f);  // on the ground plane
  }
  // Every frame while a target is set, also when the character turns under it.
  target.SetPosition(carrier.Position() + eng::Vec3(-3, 0, -3));
  carrier.SetLocalEulerAngles({0, -20, 0});
  // The target and the character have both moved since SetTarget was last called, so only the
  // arrow's own update in this frame can turn it to the new direction.
  h.Step();
  const eng::Vec3 f = arrow.node().Forward();
  EXPECT_NEAR(f.x, -std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(f.z, -std::sqrt(0.5f), 1e-4f);
}

namespace {

// A node's rect on the screen: min and max corners.
void ScreenBox(eng::Node& n, eng::Vec2& min, eng::Vec2& max) {
  eng::Vec2 c[4];
  n.GetComponent<eng::RectTransform>()->WorldCorners(c);
  min = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
  max = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
}

}  // namespace

// The race's standings through the model's sort, for the player at every
// place: four rows shown, each in its own slot inside the frame, the podium
// coloured, the player's own row always among them.
TEST(Standings, EveryShownRowHasItsOwnSlotInsideTheFrameAndThePlayersIsAlwaysShown) {
  Harness h;
  MatchFixture f(h, 4, 12, true);  // the real HUD rows
  ASSERT_TRUE(f.logic->Init());
  const eng::Color yellow{1, 1, 0, 1}, pink{1, 0, 0.72f, 1}, cyan{0, 1, 1, 1}, white{1, 1, 1, 1}, green{0, 1, 0, 1};
  eng::Node& rows = *f.hud->eleRanks[0]->node().Parent();
  eng::Node& frame = *rows.Parent();
  frame.SetActive(true);
  eng::Vec2 frameMin, frameMax, windowMin, windowMax;
  ScreenBox(frame, frameMin, frameMax);
  ScreenBox(rows, windowMin, windowMax);
  // The rows' window clips what moves; it lies inside the frame.
  ASSERT_NE(rows.GetComponent<eng::Mask>(), nullptr);
  EXPECT_TRUE(windowMin.x >= frameMin.x && windowMin.y >= frameMin.y && windowMax.x <= frameMax.x &&
              windowMax.y <= frameMax.y);
  const int rivals = f.state->RivalCount();
  ASSERT_GE(rivals, 4);
  for (int place : {0, 2, 3, 4, rivals, 0}) {
    const std::string what = "the player at place " + std::to_string(place + 1);
    // Rivals 0 .. place-1 ahead of the player, the rest behind.
    for (int j = 0; j < rivals; ++j) f.state->SetLevel(j, j < place ? 20 - j : 1);
    f.state->SetLevel(MatchState::kPlayerRow, 5);
    f.state->SortStandings();
    h.StepSeconds(0.3f);
    std::set<int> slots;
    for (int row = 0; row < MatchState::kRows; ++row) {
      EleRank& r = *f.hud->eleRanks[static_cast<size_t>(row)];
      const int p = f.state->PlaceOf(row);
      if (row >= rivals && row != MatchState::kPlayerRow) {
        EXPECT_FALSE(r.node().ActiveInHierarchy()) << what << ": row " << row << " of nobody shown";
        continue;
      }
      EXPECT_EQ(r.indexRank, p) << what;
      EXPECT_EQ(r.rank->text, "#" + std::to_string(p + 1)) << what;
      if (!r.node().ActiveInHierarchy()) {
        EXPECT_TRUE(p >= 3 && row != MatchState::kPlayerRow) << what << ", row " << row << " hidden";
        continue;
      }
      const int slot = p <= 2 ? p : 3;
      EXPECT_TRUE(slots.insert(slot).second) << what << ": two rows in slot " << slot;
      EXPECT_NEAR(r.node().LocalPosition().y, 72.4f - 84.15f * static_cast<float>(slot), 1e-3f) << what;
      const eng::Color want = p == 0 ? yellow : p == 1 ? pink : p == 2 ? cyan : row == 9 ? green : white;
      EXPECT_EQ(r.rank->color, want) << what << ", row " << row;
      EXPECT_EQ(r.name->color, want) << what << ", row " << row;
      eng::Vec2 min, max;
      ScreenBox(r.node(), min, max);
      EXPECT_TRUE(min.y >= windowMin.y - 0.5f && max.y <= windowMax.y + 0.5f) << what << ", row " << row;
    }
    EXPECT_EQ(slots.size(), 4u) << what;
    EXPECT_TRUE(f.hud->eleRanks[9]->node().ActiveInHierarchy()) << what;
    EXPECT_EQ(f.state->PlaceOf(MatchState::kPlayerRow), place) << what;
  }
  // While rows move: the player last, a new leader each time, the others of
  // the podium one slot down and the third gone. Rows leave at once and come
  // back in a free slot, never sliding across the player's row.
  EleRank& me = *f.hud->eleRanks[9];
  for (int j = 0; j < rivals; ++j) f.state->SetLevel(j, 2 + j);
  f.state->SetLevel(MatchState::kPlayerRow, 1);
  f.state->SortStandings();
  h.StepSeconds(0.3f);  // the player's row has come down to its slot
  for (int leaders = 1; leaders <= 3; ++leaders) {
    for (int j = 0; j < rivals; ++j) f.state->SetLevel(j, 2 + (j + rivals - leaders) % rivals);
    f.state->SetLevel(MatchState::kPlayerRow, 1);
    std::array<bool, MatchState::kRows> wasShown{};
    for (int row = 0; row < MatchState::kRows; ++row)
      wasShown[static_cast<size_t>(row)] = f.hud->eleRanks[static_cast<size_t>(row)]->node().ActiveInHierarchy();
    f.state->SortStandings();
    for (int n = 0; n < 20; ++n) {
      h.Step();
      auto overlap = [](EleRank& a, EleRank& b) {
        eng::Vec2 aMin, aMax, bMin, bMax;
        ScreenBox(a.node(), aMin, aMax);
        ScreenBox(b.node(), bMin, bMax);
        return aMax.y > bMin.y + 0.5f && aMin.y < bMax.y - 0.5f;
      };
      for (int row = 0; row < MatchState::kRows; ++row) {
        EleRank& r = *f.hud->eleRanks[static_cast<size_t>(row)];
        if (!r.node().ActiveInHierarchy()) continue;
        if (row != 9) {
          EXPECT_FALSE(overlap(r, me)) << "row " << row << " crosses the player's row " << n
                                       << " frames after the sort";
        }
        // A row that comes back shows in a free slot.
        if (!wasShown[static_cast<size_t>(row)])
          for (int other = 0; other < MatchState::kRows; ++other) {
            EleRank& o = *f.hud->eleRanks[static_cast<size_t>(other)];
            if (other != row && o.node().ActiveInHierarchy()) {
              EXPECT_FALSE(overlap(r, o))
                  << "row " << row << " shows over row " << other << ", " << n << " frames after the sort";
            }
          }
      }
      for (int row = 0; row < MatchState::kRows; ++row)
        wasShown[static_cast<size_t>(row)] = f.hud->eleRanks[static_cast<size_t>(row)]->node().ActiveInHierarchy();
    }
  }
}

TEST(Standings, ThirdPlaceFromTheSortIsAPodiumPlace) {
  Harness h;
  MatchFixture f(h, 4, 12, true);
  ASSERT_TRUE(f.logic->Init());
  f.state->SetLevel(4, 6);
  f.state->SetLevel(1, 5);
  f.state->SetLevel(MatchState::kPlayerRow, 4);
  f.state->SetLevel(7, 3);
  f.state->SortStandings();
  h.StepSeconds(0.3f);
  EleRank& me = *f.hud->eleRanks[9];
  EXPECT_EQ(me.indexRank, 2);
  EXPECT_EQ(me.rank->text, "#3");
  EXPECT_EQ(me.rank->color, (eng::Color{0, 1, 1, 1}));
  EXPECT_NEAR(me.node().LocalPosition().y, -95.9f, 1e-3f);
  EleRank& fourth = *f.hud->eleRanks[7];
  EXPECT_EQ(fourth.indexRank, 3);
  EXPECT_EQ(fourth.rank->color, eng::Color::White());
  EXPECT_NEAR(fourth.node().LocalPosition().y, -180.05f, 1e-3f);
}

TEST(RaceFinish, WithinSevenUnitsOnTheGroundFinishesAndVictoryStopsTime) {
  struct Case {
    float distance;
    bool finishes;
  } cases[] = {{6.9f, true}, {7.1f, false}};
  for (const Case& k : cases) {
    Harness h;
    MatchFixture f(h, 4, 12, true);
    ASSERT_TRUE(f.logic->Init());
    f.match->state->PlayWithoutClock();
    eng::Node& house = f.match->bigMap->node().CreateChild("HouseFinish");
    f.match->bigMap->houseFinish = &house;
    // Diagonal, and well above: only the ground distance counts.
    const float d = k.distance / std::sqrt(2.0f);
    house.SetPosition(f.player->node().Position() + eng::Vec3(d, 4.0f, -d));
    f.player->levelRank = 12;
    h.Step(3);
    const std::string what = "finish at " + std::to_string(k.distance);
    EXPECT_EQ(f.player->isWin, k.finishes) << what;
    EXPECT_EQ(f.win->Opened(), k.finishes) << what;
    const double t0 = h.engine().time.time;
    h.Step(10);
    if (k.finishes) {
      EXPECT_EQ(f.player->levelRank, 20) << what;
      EXPECT_EQ(h.engine().time.timeScale, 0.0f) << what;
      EXPECT_EQ(h.engine().time.time, t0) << what;  // game time stands still
      EXPECT_FALSE(f.match->Playing()) << what;
    } else {
      EXPECT_EQ(h.engine().time.timeScale, 1.0f) << what;
      EXPECT_GT(h.engine().time.time, t0) << what;
    }
  }
}

TEST(Victory, EveryWayInStopsTime) {
  for (int mode : {0, 1, 2, 3, 4}) {
    Harness h;
    MatchFixture f(h, mode, 12, true);
    ASSERT_TRUE(f.logic->Init());
    f.match->state->PlayWithoutClock();
    h.Step();
    f.state->Win();
    EXPECT_EQ(h.engine().time.timeScale, 0.0f) << "mode " << mode;
    EXPECT_TRUE(f.win->node().ActiveSelf()) << "mode " << mode;
  }
}

TEST(RivalSpeed, EachModeSetsItsMaximumSpeed) {
  constexpr float kSceneSpeed = 6.25f;  // the template's own value, kept in the fight
  struct Case {
    int mode;
    // These speeds are all exact in a float, so set lookup and set equality work without a
    // tolerance.
    std::set<float> allowed;
  } cases[] = {{0, {14.0f}}, {1, {kSceneSpeed}}, {2, {14.5f}}, {3, {8.0f}}, {4, {9.5f, 10.5f, 11.5f, 12.5f}}};
  for (const Case& c : cases) {
    // Collects the speeds over all seeds of a mode. The lookup in the loop rejects a speed that is
    // not allowed, and the comparison at the end also fails if an allowed speed never turned up.
    std::set<float> seen;
    // The race draws a whole base speed per rival: enough matches show every value.
    for (uint64_t seed = 1; seed <= (c.mode == 4 ? 6u : 1u); ++seed) {
      testing_support::HarnessOptions o;
      o.seed = seed;
      Harness h(o);
      MatchFixture f(h, c.mode);
      // The template is copied before it is replaced, and the lambda holds that copy. Calling
      // through the pool instead would make the new template call itself without end.
      eng::Template bare = f.pool->human;
      f.pool->human = [bare](eng::Node& n) {
        bare(n);
        Human& rival = *n.GetComponent<Human>();
        // Each rival needs a starting speed and an agent before the set-up assigns its maximum. In
        // the fight this starting speed must come back unchanged as the agent's maximum.
        rival.speedBegin = kSceneSpeed;
        rival.aiPath = &n.AddComponent<eng::NavMeshAgent>(3.5f);
      };
      ASSERT_TRUE(f.logic->Init()) << "mode " << c.mode;
      ASSERT_EQ(f.pool->humans.size(), 9u);
      for (Human* r : f.pool->humans) {
        EXPECT_TRUE(c.allowed.count(r->aiPath->maxSpeed)) << "mode " << c.mode << ": " << r->aiPath->maxSpeed;
        seen.insert(r->aiPath->maxSpeed);
      }
    }
    EXPECT_EQ(seen, c.allowed) << "mode " << c.mode;
  }
}
