#pragma once
// The five kinds of match and the one table of what sets them apart. Code that
// behaves differently per mode reads a row of this table instead of comparing
// mode numbers, so "the stations have no magnet" is written once.
#include <optional>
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

struct ModeSettings {
  MatchMode mode;
  MatchMap map;
  Objective objective;
  int objectiveCount;                    // items the set-up scatters: eggs, batteries or find-items
  int extraPatrolPoints;                 // further item places that serve only as patrol points
  std::optional<eng::Vec2> playerStart;  // ground (x, z) the set-up moves the player to; else kPenStart
  std::vector<int> colourMonsters;       // the colour-monster entries this mode activates
  bool magnet;                           // the player's pull on loose items runs
  bool standings;                        // live standings rows replace the member icons
  bool arenaRivals;                      // rivals scatter over the arena instead of the start pen
  float rivalShiftX;                     // added to a rival's start x in the pen
  int guideCount;                        // objective count the guide arrow works with
  bool needsItemPlaces;                  // the set-up draws from "ItemPos"
  bool needsPatrolRoutes;                // the set-up reads "PosCombine"
  Guide guide;
  bool weapons;         // characters carry weapons and strike
  bool finishHouse;     // reaching the finish house ends the run
  float rivalSpeed;     // a rival's path speed; 0 keeps the scene's own
  int rivalSpeedSteps;  // whole units 0..steps-1 drawn on top of rivalSpeed, per rival
  Delivery delivery;
  int deliveryTarget;  // deliveries, by everybody together, that win the match
  // Where a carried item sits under the carrying node: the n-th item of a
  // stack (from 0) at carryBase + n * carryStep up. A rival carries one.
  eng::Vec3 carryBase;
  float carryStep;
};

// Where the player starts when its mode names no place of its own: the start pen.
inline constexpr eng::Vec2 kPenStart{0.0f, 54.0f};

// The row of `mode`.
const ModeSettings& SettingsOf(MatchMode mode);
// The mode of an index 0..4; empty for anything else.
std::optional<MatchMode> ModeFromIndex(int index);
inline int IndexOf(MatchMode mode) { return static_cast<int>(mode); }
