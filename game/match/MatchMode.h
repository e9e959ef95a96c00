#pragma once
// The five kinds of match and the one table of what sets them apart. Code that
// behaves differently per mode reads a row of this table instead of comparing
// mode numbers, so "the stations have no magnet" is written once.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

enum class MatchMode : int { Eggs = 0, Fight = 1, Batteries = 2, Stations = 3, Race = 4 };

// The mode a match has when nothing chose one.
inline constexpr MatchMode kDefaultMode = MatchMode::Batteries;
inline constexpr int kModeCount = 5;
// The tuning switch of the director (`MngLogic.levelNew`): always on, and every rule is written for it.
inline constexpr bool kLevelNew = true;

enum class MatchMap { BigMap1, BigMap2, BigMap6 };
enum class Objective { Eggs, None, Batteries, FindItems, Coins };
// What the guide arrow points at when the match is set up.
enum class Guide { NearestObjective, RandomRival, Hidden };
// What the delivery centre does with what it is given.
enum class Delivery {
  None,       // nothing is carried in this mode
  EggPile,    // a 3 x 3 layer of eggs, then 2 x 2 on top
  Consumed,   // taken in: the item disappears
  Generator,  // stood in one of the generator's 9 slots
};
// What the things tagged "Item" are, and so what a character does on touching one.
enum class ItemKind {
  None,     // nothing to touch
  Egg,      // carried in a stack to the centre
  Battery,  // carried (shrunk on the back) to the centre
  Station,  // a station: a touch plays its puzzle, nothing is carried
  Pin,      // carried to the generator
};
// What the characters go for once play has begun.
enum class Pursuit {
  Collect,   // the loose items, then the centre
  Strike,    // anybody within reach, roaming the arena
  Stations,  // the stations, on the patrol of the one monster that guards them
  Course,    // the monsters' routes one after another, then the finish house
};
// Which of the three big monsters take part; the others wait off the field.
struct MonsterCast {
  bool tallgrim = false;
  bool nimmara = false;
  bool skrawk = false;
};

// A row names only what its mode sets; every default is the plain case.
struct ModeSettings {
  MatchMode mode = kDefaultMode;
  MatchMap map = MatchMap::BigMap1;
  Objective objective = Objective::None;
  int objectiveCount = 0;                // items the set-up scatters: eggs, batteries or find-items
  int extraPatrolPoints = 0;             // further item places that serve only as patrol points
  std::optional<eng::Vec2> playerStart;  // ground (x, z) the set-up moves the player to; else kPenStart
  std::vector<int> colourMonsters;       // the colour-monster entries this mode activates
  bool magnet = true;                    // the player's pull on loose items runs
  bool standings = false;                // live standings rows replace the member icons
  bool arenaRivals = false;              // rivals scatter over the arena instead of the start pen
  float rivalShiftX = 0.0f;              // added to a rival's start x in the pen
  int guideCount = 0;                    // objective count the guide arrow works with
  bool needsItemPlaces = false;          // the set-up draws from "ItemPos"
  bool needsPatrolRoutes = false;        // the set-up reads "PosCombine" (the flyer then keeps its own route)
  Guide guide = Guide::NearestObjective;
  bool weapons = false;      // characters carry weapons and strike; the struck lie out of reach
  bool finishHouse = false;  // reaching the finish house ends the run
  float rivalSpeed = 0.0f;   // a rival's path speed; 0 keeps the scene's own
  int rivalSpeedSteps = 0;   // whole units 0..steps-1 drawn on top of rivalSpeed, per rival
  Delivery delivery = Delivery::None;
  int deliveryTarget = 0;  // deliveries, by everybody together, that win the match
  // Where a carried item sits under the carrying node: the n-th item of a
  // stack (from 0) at carryBase + n * carryStep up. A rival carries one.
  eng::Vec3 carryBase{0.0f, 0.0f, 0.0f};
  float carryStep = 0.0f;
  int clockSeconds = 35;               // the match clock's length before any booster
  int counterTarget = 0;               // what the HUD's item counter counts to; 0: the mode shows no counter
  MonsterCast monsters;                // the big monsters that take part
  ItemKind items = ItemKind::None;     // what the "Item" tags of the match are
  Pursuit pursuit = Pursuit::Collect;  // what the characters go for in play
  bool killsEndMatch = false;          // striking down the last rival wins the match
  bool clockWins = false;              // lasting out the clock wins (the time booster takes time off)
  bool startCountdown = true;          // a countdown opens play; without it play opens when the booster popup closes
  float monsterReach = 0.0f;           // how near the big monsters come to kill; 0 keeps each monster's own
};

// Where the player starts when its mode names no place of its own: the start pen.
inline constexpr eng::Vec2 kPenStart{0.0f, 54.0f};

// The row of `mode`.
const ModeSettings& SettingsOf(MatchMode mode);
// The mode of an index 0..4; empty for anything else.
std::optional<MatchMode> ModeFromIndex(int index);
inline int IndexOf(MatchMode mode) { return static_cast<int>(mode); }
// The item counter's rich text: "n/T", the "/T" in red while short of the target.
std::string CounterText(int delivered, int target);
