/*
 * Holds the per-mode settings as a constant table and answers questions about modes from it. A
 * mode's number is its position in the table, so a lookup is plain indexing. Integers from
 * elsewhere go through ModeFromIndex first, because the lookup has no range check of its own.
 */
#include "game/match/MatchMode.h"

#include <array>

namespace {
// Rows must stand in the order of the enum's values: SettingsOf picks by position and never looks
// at a row's mode field. A field a row leaves out keeps its default, so the fight runs on the 35
// second clock. Stack heights follow from carryBase and carryStep: the third egg, n = 2, sits at
// 0.003 + 2 * 0.01385 = 0.0307 up.
const std::array<ModeSettings, kModeCount> kModes = {{
    {
        .mode = MatchMode::Eggs,
        .objective = Objective::Eggs,
        .objectiveCount = 13,
        .colourMonsters = {0, 1},
        .guideCount = 13,
        .needsItemPlaces = true,
        .rivalSpeed = 14.0f,
        .delivery = Delivery::EggPile,
        .deliveryTarget = 13,
        .carryBase = {0.0f, 0.003f, 0.014f},
        .carryStep = 0.01385f,
        .counterTarget = 13,
        .monsters = {.tallgrim = true},
        .items = ItemKind::Egg,
    },
    {
        .mode = MatchMode::Fight,
        .map = MatchMap::BigMap2,
        .playerStart = eng::Vec2(-19.0f, 38.3f),
        .arenaRivals = true,
        .guide = Guide::RandomRival,
        .weapons = true,
        .pursuit = Pursuit::Strike,
        .killsEndMatch = true,
        .clockWins = true,
        .startCountdown = false,
    },
    {
        .mode = MatchMode::Batteries,
        .objective = Objective::Batteries,
        .objectiveCount = 12,
        .colourMonsters = {0, 2},
        .guideCount = 12,
        .needsItemPlaces = true,
        .rivalSpeed = 14.5f,
        .delivery = Delivery::Consumed,
        .deliveryTarget = 12,
        .carryBase = {0.0f, 0.003f, 0.011f},
        .carryStep = 0.01385f,
        .counterTarget = 12,
        .monsters = {.tallgrim = true},
        .items = ItemKind::Battery,
    },
    {
        .mode = MatchMode::Stations,
        .objective = Objective::FindItems,
        .objectiveCount = 5,
        .extraPatrolPoints = 4,
        .colourMonsters = {0, 3},
        .magnet = false,
        .guideCount = 14,
        .needsItemPlaces = true,
        .rivalSpeed = 8.0f,
        .monsters = {.nimmara = true},
        .items = ItemKind::Station,
        .pursuit = Pursuit::Stations,
    },
    {
        .mode = MatchMode::Race,
        .map = MatchMap::BigMap6,
        .objective = Objective::Coins,
        .playerStart = eng::Vec2(-15.9f, 54.0f),
        .colourMonsters = {1, 2, 3},
        .standings = true,
        .rivalShiftX = -15.9f,
        .guideCount = 9,
        .needsPatrolRoutes = true,
        .guide = Guide::Hidden,
        .finishHouse = true,
        .rivalSpeed = 9.5f,
        .rivalSpeedSteps = 4,
        .delivery = Delivery::Generator,
        .deliveryTarget = 9,
        .carryBase = {0.0f, 0.009f, 0.01185f},
        .carryStep = 0.00673f,
        .clockSeconds = 50,
        .counterTarget = 9,
        .monsters = {.tallgrim = true, .nimmara = true, .skrawk = true},
        .items = ItemKind::Pin,
        .pursuit = Pursuit::Course,
        .monsterReach = 2.5f,
    },
}};
}  // namespace

const ModeSettings& SettingsOf(MatchMode mode) { return kModes[static_cast<size_t>(IndexOf(mode))]; }

// The range is tested before the cast, so 4 gives Race while -1 and 5 give an empty result.
std::optional<MatchMode> ModeFromIndex(int index) {
  if (index < 0 || index >= kModeCount) return std::nullopt;
  return static_cast<MatchMode>(index);
}

std::string CounterText(int delivered, int target) {
  const std::string suffix = "/" + std::to_string(target);
  // With a target of 12, 11 deliveries give "11<color=#FF0000>/12</color>" and 12 give a plain
  // "12/12"; the tags colour the slash along with the target.
  return std::to_string(delivered) + (delivered == target ? suffix : "<color=#FF0000>" + suffix + "</color>");
}
