// The mode table's rows must agree with each other: a counter that counts to
// a number no delivery reaches, or a rival told to patrol a monster that
// never takes part, would show only deep inside a match.
#include <gtest/gtest.h>

#include "game/match/MatchMode.h"

namespace {
bool Carried(ItemKind k) { return k == ItemKind::Egg || k == ItemKind::Battery || k == ItemKind::Pin; }
}  // namespace

TEST(ModeTable, EveryRowAgreesWithItself) {
  for (int i = 0; i < kModeCount; ++i) {
    const MatchMode mode = *ModeFromIndex(i);
    const ModeSettings& m = SettingsOf(mode);
    SCOPED_TRACE("mode " + std::to_string(i));
    EXPECT_EQ(m.mode, mode);
    EXPECT_GT(m.clockSeconds, 0);
    // What is carried is what is delivered, and the counter counts the deliveries.
    EXPECT_EQ(Carried(m.items), m.delivery != Delivery::None);
    EXPECT_EQ(m.counterTarget, m.deliveryTarget);
    EXPECT_TRUE(m.delivery == Delivery::None || m.deliveryTarget > 0);
    EXPECT_EQ(m.items == ItemKind::Station, m.objective == Objective::FindItems);
    // Striking wins only where there is something to strike with.
    EXPECT_TRUE(!m.killsEndMatch || m.weapons);
    EXPECT_EQ(m.pursuit == Pursuit::Strike, m.weapons);
    // The course is the monsters' routes, read from the routes data.
    EXPECT_EQ(m.pursuit == Pursuit::Course, m.needsPatrolRoutes);
    // Rivals with nothing left to fetch patrol the giant; at the stations, Nimmara.
    EXPECT_TRUE(m.pursuit != Pursuit::Collect || m.monsters.tallgrim);
    EXPECT_TRUE(m.pursuit != Pursuit::Stations || m.monsters.nimmara);
    EXPECT_TRUE(m.pursuit != Pursuit::Course || (m.monsters.tallgrim && m.monsters.nimmara && m.monsters.skrawk));
  }
}
