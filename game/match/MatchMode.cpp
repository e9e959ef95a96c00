/*
 * Holds one row of fixed settings per match mode and turns a mode or a raw index into a row or
 * mode. The rest of the match reads its differences from these rows; for example, race rivals draw
 * from 4 steps on top of 9.5, giving speeds of 9.5, 10.5, 11.5 or 12.5.
 */
#include "game/match/MatchMode.h"

#include <array>

namespace {
// clang-format off
const std::array<ModeSettings, kModeCount> kModes = {{
  // mode               map               objective             count extra player start            colour     magnet standings arena  shiftX  guide items  routes
  {MatchMode::Eggs,      MatchMap::BigMap1, Objective::Eggs,      13,   0,   std::nullopt,             {0, 1},    true,  false,    false, 0.0f,   13,   true,  false,
   /* guide, weapons, finish, rival speed, steps */ Guide::NearestObjective, false, false, 14.0f, 0,
   /* delivery, target, carried at, step */ Delivery::EggPile, 13, {0.0f, 0.003f, 0.014f}, 0.01385f},
  {MatchMode::Fight,     MatchMap::BigMap2, Objective::None,      0,    0,   eng::Vec2(-19.0f, 38.3f), {},        true,  false,    true,  0.0f,   0,    false, false,
   Guide::RandomRival,      true,  false, 0.0f,  0,
   Delivery::None,      0,  {0.0f, 0.0f, 0.0f},       0.0f},
  {MatchMode::Batteries, MatchMap::BigMap1, Objective::Batteries, 12,   0,   std::nullopt,             {0, 2},    true,  false,    false, 0.0f,   12,   true,  false,
   Guide::NearestObjective, false, false, 14.5f, 0,
   Delivery::Consumed,  12, {0.0f, 0.003f, 0.011f},   0.01385f},
  {MatchMode::Stations,  MatchMap::BigMap1, Objective::FindItems, 5,    4,   std::nullopt,             {0, 3},    false, false,    false, 0.0f,   14,   true,  false,
   Guide::NearestObjective, false, false, 8.0f,  0,
   Delivery::None,      0,  {0.0f, 0.0f, 0.0f},       0.0f},
  {MatchMode::Race,      MatchMap::BigMap6, Objective::Coins,     0,    0,   eng::Vec2(-15.9f, 54.0f), {1, 2, 3}, true,  true,     false, -15.9f, 9,    false, true,
   Guide::Hidden,           false, true,  9.5f,  4,
   Delivery::Generator, 9,  {0.0f, 0.009f, 0.01185f}, 0.00673f},
}};
// clang-format on
}  // namespace

// The lookup uses the mode's number as the array position and does not search the mode column, so
// rows must stay in enum order and a new mode needs its row at its own number.
const ModeSettings& SettingsOf(MatchMode mode) { return kModes[static_cast<size_t>(IndexOf(mode))]; }

// The range check comes before the cast, so -1 and 5 give an empty result and 4 gives Race;
// SettingsOf does no such check itself.
std::optional<MatchMode> ModeFromIndex(int index) {
  if (index < 0 || index >= kModeCount) return std::nullopt;
  return static_cast<MatchMode>(index);
}
