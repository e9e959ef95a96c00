// The patrol giants and the flyer on a flat test field with a navmesh: the
// distance edges per class and mode, hidden targets, the mini-game truce,
// dead and living targets, the chase that starts during a pause, the patrol
// draws, the flyer's lasting chase speed and the monsters' voices.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "game/base/PrefKeys.h"
#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/monsters/AskBlue.h"
#include "game/monsters/MonsterAnimator.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/shell/MngSound.h"
#include "support/Harness.h"
#include "support/MatchFixture.h"

using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

// A rival as the monsters see it: a character that can be hidden and killed.
class Victim : public Character {
 public:
  int deaths = 0;
  void Die() override {
    ++deaths;
    isDie = true;
  }
  bool Carries(const eng::Node&) const override { return false; }
  bool IsRival() const override { return true; }
};

enum class Kind { Giant, Flyer };

// Bare bones for the animator's poses.
void Bones(eng::Node& n) {
  for (const char* b : {"Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR"}) n.CreateChild(b);
}

// A 200 x 200 floor with its navmesh, a player far away, a closed mini-game
// panel and the sound manager (sound as the store says).
struct Field {
  // Each field writes the sound preference before MngSound is added, so a setting left by an
  // earlier test cannot decide whether voices are on.
  explicit Field(MatchMode mode, uint64_t seed = 12345, bool soundOn = true) : h(HarnessOptions{.seed = seed}) {
    prefs::Sound().Set(soundOn ? 1 : 0);
    eng::Scene& s = h.Scene();
    match = &testing_support::BareMatch(s, mode);
    eng::Node& sound = s.CreateNode("MngSound");
    sound.AddComponent<MngSound>().clip.resize(21, eng::AudioClipPtr{});
    eng::Node& floor = s.CreateNode("Floor");
    // The box is 1 thick and centred at -0.5, so its top lies at height 0, the height at which
    // PlaceAt puts characters.
    floor.SetPosition({0, -0.5f, 0});
    floor.AddComponent<eng::BoxCollider>(eng::Vec3(200, 1, 200));
    eng::NavWorld::Of(s).SetNavMesh(eng::NavMesh::ForMap("monsters field", floor));
    eng::Node& p = s.CreateNode("Player");
    p.SetPosition({80, 0, 80});
    player = &p.AddComponent<Player>();
    match->player = player;
    eng::Node& ui = s.CreateNode("MngUI");
    match->ui = &ui.AddComponent<MngUI>();
    miniGame = &ui.CreateChild("RecycleBin", false);
    match->ui->recycleBin = miniGame;
  }

  // Builds a giant but does not place it: given two or more points, the first step moves it to one
  // of them, so a test must step once before it measures distances from the giant.
  Tallgrim& Giant(std::vector<eng::Vec2> points, bool nimmara = false) {
    eng::Node& n = h.Scene().CreateNode(nimmara ? "Nimmara" : "Tallgrim");
    auto& g = n.AddComponent<Tallgrim>();
    g.isNimmara = nimmara;
    Bones(n);
    g.anim = &MakeMonsterAnimator(n, MonsterBuild::Giant);
    g.aiPath = &n.AddComponent<eng::NavMeshAgent>(5.0f);
    g.audioSource = &n.AddComponent<eng::AudioSource>();
    g.askBlue = &n.CreateChild("AskBlue", false).AddComponent<AskBlue>();
    for (eng::Vec2 p : points) g.AddPos(p.x, p.y);
    return g;
  }
  Skrawk& Flyer(std::vector<eng::Vec2> points) {
    eng::Node& n = h.Scene().CreateNode("Skrawk");
    auto& f = n.AddComponent<Skrawk>();
    Bones(n);
    f.anim = &MakeMonsterAnimator(n, MonsterBuild::Flyer);
    f.aiPath = &n.AddComponent<eng::NavMeshAgent>(4.0f);
    f.audioSource = &n.AddComponent<eng::AudioSource>();
    // The flyer takes its points from two sources: its own list in Race, a pointer to the item
    // places in the other modes. The pointer goes to a member of Field, not to the parameter,
    // which ends with this call. A second flyer in such a field would replace the list of the
    // first.
    if (match->Is(MatchMode::Race)) {
      for (eng::Vec2 p : points) f.AddPos(p.x, p.y);
    } else {
      itemPlaces = points;
      f.dataPosItem = &itemPlaces;
    }
    return f;
  }
  Victim& Rival(eng::Vec3 at) {
    eng::Node& n = h.Scene().CreateNode("Rival");
    n.SetPosition(at);
    return n.AddComponent<Victim>();
  }
  // Puts `c` at ground distance d straight along +x from `monster`.
  static void PlaceAt(Character& c, const eng::Node& monster, float d) {
    // The monster's own height is left out and the character is put at height 0. A negative d
    // gives the other side, as the truce test does with -2.
    const eng::Vec3 m = monster.Position();
    c.node().SetPosition({m.x + d, 0.0f, m.z});
  }

  Harness h;
  MatchContext* match = nullptr;
  Player* player = nullptr;
  eng::Node* miniGame = nullptr;
  std::vector<eng::Vec2> itemPlaces;
};

// Points on whole coordinates, so distances along x come out exact.
const std::vector<eng::Vec2> kPoints = {{-40, -40}, {40, -40}, {0, 40}};

struct Hunter {
  Kind kind;
  MatchMode mode;
  float attack;
};

// What one frame with a rival at distance d does, for either class.
struct HuntOutcome {
  bool killed, chased;
};

// Builds a new field for each distance, so a kill, a raised speed or a moved monster from one
// measurement cannot reach the next.
HuntOutcome OneFrameWithRivalAt(const Hunter& c, float d) {
  Field f(c.mode);
  eng::Component* monster = c.kind == Kind::Giant ? static_cast<eng::Component*>(&f.Giant(kPoints))
                                                  : static_cast<eng::Component*>(&f.Flyer(kPoints));
  f.h.Step();  // the monster takes its place at a patrol point
  Victim& rival = f.Rival({90, 0, -90});
  Field::PlaceAt(rival, monster->node(), d);
  f.h.Step();
  const eng::NavMeshAgent* agent = monster->node().GetComponent<eng::NavMeshAgent>();
  // The chase is read from the agent's speed limit, which must be exactly 7 after the frame. The
  // flyer keeps that speed once it has chased, so this works only on a monster that has not hunted
  // before.
  return {rival.isDie, !rival.isDie && agent->maxSpeed == 7.0f};
}

}  // namespace

TEST(PatrolMonsters, KillAndChaseDistancesIncludeTheirEdgesPerClassAndMode) {
  // The last value is the expected kill distance. For the first row a rival at 3.0 dies, at 3.05
  // and at 10.0 it is chased, and at 10.05 it is left alone.
  const Hunter hunters[] = {{Kind::Giant, MatchMode::Eggs, 3.0f},
                            {Kind::Giant, MatchMode::Race, 2.5f},
                            {Kind::Flyer, MatchMode::Eggs, 3.5f},
                            {Kind::Flyer, MatchMode::Race, 2.5f}};
  for (const Hunter& c : hunters) {
    SCOPED_TRACE(testing::Message() << (c.kind == Kind::Giant ? "giant" : "flyer") << " in mode " << IndexOf(c.mode));
    const HuntOutcome atAttack = OneFrameWithRivalAt(c, c.attack);
    EXPECT_TRUE(atAttack.killed) << "a rival exactly at the attack distance is caught";
    const HuntOutcome pastAttack = OneFrameWithRivalAt(c, c.attack + 0.05f);
    EXPECT_FALSE(pastAttack.killed);
    EXPECT_TRUE(pastAttack.chased);
    const HuntOutcome atChase = OneFrameWithRivalAt(c, 10.0f);
    EXPECT_TRUE(atChase.chased) << "a rival exactly at the chase distance is chased";
    const HuntOutcome pastChase = OneFrameWithRivalAt(c, 10.05f);
    EXPECT_FALSE(pastChase.killed || pastChase.chased);
  }
}

TEST(PatrolMonsters, AHiddenPlayerEscapesTheGiantButNotTheFlyer) {
  {
    Field f(MatchMode::Eggs);
    Tallgrim& g = f.Giant(kPoints);
    f.h.Step();
    f.player->isHide = true;
    // 2 is inside the 3 units at which this giant kills in Eggs mode, so only the hiding keeps the
    // player alive.
    Field::PlaceAt(*f.player, g.node(), 2.0f);
    f.h.StepSeconds(1.0f);
    EXPECT_FALSE(f.player->isDie);
    EXPECT_FALSE(g.askBlue->node().ActiveSelf()) << "no puzzled marker within attack distance";
    EXPECT_NE(g.aiPath->maxSpeed, Tallgrim::kChaseSpeed);

    // In chase range it is puzzled: the marker shows 1.5 s and the giant pauses, then walks on.
    Field::PlaceAt(*f.player, g.node(), 6.0f);
    f.h.Step();
    EXPECT_TRUE(g.askBlue->node().ActiveSelf());
    EXPECT_TRUE(g.isIdle);
    EXPECT_FALSE(g.anim->GetBool("run"));
    // The player leaves before the 1.5 s are over; still hidden and in chase range, it could
    // puzzle the giant again and mask the end of the pause.
    f.player->node().SetPosition({80, 0, 80});
    f.h.StepSeconds(1.55f);
    EXPECT_FALSE(g.askBlue->node().ActiveSelf());
    EXPECT_FALSE(g.isIdle) << "the pause of the puzzle ends in a walk";
  }
  {
    Field f(MatchMode::Eggs);
    Skrawk& s = f.Flyer(kPoints);
    f.h.Step();
    f.player->isHide = true;
    Field::PlaceAt(*f.player, s.node(), 6.0f);
    f.h.Step();
    EXPECT_NE(s.aiPath->maxSpeed, Skrawk::kChaseSpeed) << "a hidden player in chase range is ignored";
    Field::PlaceAt(*f.player, s.node(), 3.5f);
    f.h.Step();
    EXPECT_TRUE(f.player->isDie) << "the flyer's attack ignores hiding";
  }
}

TEST(PatrolMonsters, AnOpenMiniGameKeepsTheGiantOffThePlayerOnly) {
  Field f(MatchMode::Stations);
  Tallgrim& g = f.Giant(kPoints, true);
  // These points mirror kPoints in z, so the two monsters share none and start at least 40 units
  // apart. A victim placed beside one is out of reach of the other.
  Skrawk& s = f.Flyer({{-40, 40}, {40, 40}, {0, -40}});
  f.h.Step();
  f.miniGame->SetActive(true);
  // The player is the nearer of the two, 1 unit against 2, and both are within attack distance, so
  // the rival's death shows that the giant passed over the player and was not merely out of range.
  Field::PlaceAt(*f.player, g.node(), 1.0f);
  Victim& rival = f.Rival({0, 0, 0});
  Field::PlaceAt(rival, g.node(), -2.0f);
  f.h.Step();
  EXPECT_FALSE(f.player->isDie);
  EXPECT_TRUE(rival.isDie) << "the giant still hunts rivals";
  EXPECT_TRUE(g.anim->GetBool("run")) << "it walks on past the busy player";

  Field::PlaceAt(*f.player, s.node(), 1.0f);
  f.h.StepSeconds(0.6f);
  EXPECT_TRUE(f.player->isDie) << "the flyer knows no truce";
}

TEST(PatrolMonsters, ADeadPlayerIsPassedOverForTheRivals) {
  Field f(MatchMode::Eggs);
  Tallgrim& g = f.Giant(kPoints);
  f.h.Step();
  // The flag is set without calling Die, so the player's speed stays untouched. As isDie is
  // already true it cannot show a second kill, which is why the check below reads the speed.
  f.player->isDie = true;
  Field::PlaceAt(*f.player, g.node(), 1.0f);
  Victim& rival = f.Rival({0, 0, 0});
  Field::PlaceAt(rival, g.node(), 8.0f);
  f.h.Step();
  EXPECT_EQ(f.player->speed, 12.0f) << "a dead player is not killed again";
  EXPECT_EQ(g.aiPath->maxSpeed, Tallgrim::kChaseSpeed) << "the rival behind it is chased";
  EXPECT_FALSE(rival.isDie);

  // Once the player lives again it is the first target again.
  f.player->isDie = false;
  Field::PlaceAt(*f.player, g.node(), 2.0f);
  f.h.Step();
  EXPECT_TRUE(f.player->isDie);
  EXPECT_FALSE(rival.isDie);
}

TEST(PatrolMonsters, AChaseFromThePauseStopsAtItsLastDestinationAndWaitsThere) {
  for (Kind kind : {Kind::Giant, Kind::Flyer}) {
    SCOPED_TRACE(kind == Kind::Giant ? "giant" : "flyer");
    Field f(MatchMode::Race);
    eng::Component* monster = kind == Kind::Giant ? static_cast<eng::Component*>(&f.Giant(kPoints))
                                                  : static_cast<eng::Component*>(&f.Flyer(kPoints));
    const char* walk = kind == Kind::Giant ? "Walk" : "Run";
    f.h.Step();
    ASSERT_TRUE(monster->IsPending(walk)) << "the start pause";
    Victim& rival = f.Rival({0, 0, 0});
    Field::PlaceAt(rival, monster->node(), 8.0f);
    const eng::Vec3 bait = rival.node().Position();
    f.h.Step();
    EXPECT_FALSE(monster->IsPending(walk)) << "the chase cancels the pending walk";
    const bool idle =
        kind == Kind::Giant ? static_cast<Tallgrim*>(monster)->isIdle : static_cast<Skrawk*>(monster)->isIdle;
    EXPECT_TRUE(idle) << "a chase leaves the pause flag as it was";
    // The rival gets away: the monster runs to where it last saw it and stays.
    rival.node().SetPosition({90, 0, -90});
    // At the chase speed of 7 the 8 units take little more than a second, so 12 s leave ample time
    // to show that no new patrol walk begins after the arrival.
    f.h.StepSeconds(12.0f);
    const eng::Vec3 at = monster->node().Position();
    EXPECT_NEAR(at.x, bait.x, 0.3f);
    EXPECT_NEAR(at.z, bait.z, 0.3f);
    EXPECT_FALSE(monster->IsPending(walk));
    EXPECT_TRUE(monster->node().GetComponentInChildren<eng::Animator>()->GetBool("run")) << "still running in place";
    if (kind == Kind::Giant) {
      EXPECT_TRUE(monster->IsPending("PlayFootstepRun"));
    }
  }
}

TEST(PatrolMonsters, TheStartIsNeverTheLastPointAndNoPatrolPointRepeats) {
  // All 24 seeds check the first draw, where index 2 is the last of the three points; only the
  // first four go on to the long walk of 2400 frames.
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    Field f(MatchMode::Eggs, seed);
    Tallgrim& g = f.Giant({{-6, 0}, {6, 0}, {0, 6}});
    f.h.Step();
    ASSERT_TRUE(g.Begun());
    EXPECT_NE(g.indexPosLast, 2) << "seed " << seed;
    if (seed > 4) continue;
    // Short hops between close points: every walk that begins names a new point.
    std::vector<int> walks;
    bool wasIdle = true;
    for (int frame = 0; frame < 60 * 40; ++frame) {
      f.h.Step();
      // A walk begins on the frame where isIdle falls from true to false, and the point is read at
      // that moment, once per walk. wasIdle starts true to catch the first walk out of the start
      // pause.
      if (wasIdle && !g.isIdle) walks.push_back(g.indexPosLast);
      wasIdle = g.isIdle;
    }
    // Four walks give at least three pairs to compare; without this the loop below could pass on
    // an empty list.
    ASSERT_GE(walks.size(), 4u);
    for (size_t i = 1; i < walks.size(); ++i) EXPECT_NE(walks[i], walks[i - 1]) << "seed " << seed << " walk " << i;
  }
}

TEST(PatrolMonsters, TheFlyerKeepsItsChaseSpeedForTheRestOfTheMatch) {
  Field f(MatchMode::Race);
  Skrawk& s = f.Flyer(kPoints);
  f.h.Step();
  // Read before any rival is near, as the speed to compare with: if it equalled the chase speed,
  // the last check would prove nothing.
  const float cruise = s.aiPath->maxSpeed;
  Victim& rival = f.Rival({0, 0, 0});
  Field::PlaceAt(rival, s.node(), 8.0f);
  f.h.Step();
  rival.node().SetPosition({90, 0, -90});
  f.h.StepSeconds(20.0f);
  EXPECT_NE(cruise, Skrawk::kChaseSpeed);
  EXPECT_EQ(s.aiPath->maxSpeed, Skrawk::kChaseSpeed);
}

TEST(PatrolMonsters, ShortPatrolListsOrMissingPartsLeaveTheMonsterStill) {
  Field f(MatchMode::Race);
  Tallgrim& g = f.Giant({{5, 5}});
  // One point is too few for the giant, as none is for the flyer, so neither begins. A giant that
  // has not begun does not hunt either, even with a rival 1 unit away, inside the 2.5 of Race
  // mode.
  Skrawk& s = f.Flyer({});
  Victim& rival = f.Rival({0, 0, 0});
  f.h.Step(2);
  Field::PlaceAt(rival, g.node(), 1.0f);
  f.h.Step();
  EXPECT_FALSE(g.Begun());
  EXPECT_FALSE(s.Begun());
  EXPECT_FALSE(rival.isDie);
  // A second point arriving later starts its rounds.
  g.AddPos(-5, -5);
  f.h.Step();
  EXPECT_TRUE(g.Begun());
}

TEST(PatrolMonsters, VoicesFadeWithThePlayersDistanceOnlyWhileSoundIsOn) {
  {
    Field f(MatchMode::Race);
    Tallgrim& nimmara = f.Giant(kPoints, true);
    Tallgrim& plain = f.Giant(kPoints);
    f.h.Step();
    // 12 is beyond the chase distance of 10, so the giant does not run at the player and the
    // distance holds; the expected volume is 18 / 30 = 0.6.
    Field::PlaceAt(*f.player, nimmara.node(), 12.0f);
    f.h.Step();
    EXPECT_NEAR(nimmara.audioSource->volume, (30.0f - 12.0f) / 30.0f, 0.02f);
    EXPECT_NEAR(nimmara.distancePlayer, 12.0f, 0.05f);
    // At 40 units the same formula would give -10 / 30, so the expected 0 shows that the volume
    // has a floor.
    f.player->node().SetPosition(nimmara.node().Position() + eng::Vec3(40, 0, 0));
    f.h.Step();
    EXPECT_EQ(nimmara.audioSource->volume, 0.0f) << "silent from 30 units on";
    EXPECT_FALSE(nimmara.audioSource->mute);
    EXPECT_TRUE(nimmara.IsPending("EndPlaySound")) << "Nimmara roars every 3 s";
    EXPECT_FALSE(plain.IsPending("EndPlaySound")) << "the other giant never roars";
  }
  {
    Field f(MatchMode::Race, 7, false);
    Tallgrim& g = f.Giant(kPoints);
    f.h.Step();
    EXPECT_TRUE(g.audioSource->mute);
    const float first = g.audioSource->volume;
    Field::PlaceAt(*f.player, g.node(), 12.0f);
    f.h.Step(3);
    EXPECT_EQ(g.audioSource->volume, first) << "with sound off the volume is left as it was";
  }
}
