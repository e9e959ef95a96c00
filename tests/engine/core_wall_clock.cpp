#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/LocalTime.h"
#include "engine/runtime/Engine.h"

namespace {

// 2027-01-04 08:30:00 UTC, a Monday.
constexpr double kMonday0830 = 1799051400.0;

// Sets TZ for one test and puts the old value back.
class ZoneScope {
 public:
  explicit ZoneScope(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
  }
  ~ZoneScope() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
  }

 private:
  std::optional<std::string> old_;
};

// Central Europe's rule written out, so the test needs no zone database: the
// clocks go forward at 02:00 on the last Sunday of March and back at 03:00 on
// the last Sunday of October.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(WallClock, SimulatedTimeIsTheEpochPlusTheSimulatedSeconds) {
  eng::EngineConfig config;
  config.simulatedFrameDelta = 1.0 / 60.0;
  config.epoch = kMonday0830;
  eng::Engine engine(std::move(config));
  EXPECT_DOUBLE_EQ(engine.time.UnixTime(), kMonday0830);
  for (int i = 0; i < 120; ++i) engine.RunFrame();
  EXPECT_NEAR(engine.time.UnixTime(), kMonday0830 + 2.0, 1e-6);
  // Scaled time standing still does not stop the calendar.
  engine.time.timeScale = 0.0f;
  for (int i = 0; i < 60; ++i) engine.RunFrame();
  EXPECT_NEAR(engine.time.UnixTime(), kMonday0830 + 3.0, 1e-6);
}

TEST(WallClock, ClocksWithAndWithoutAFixedStart) {
  eng::VirtualClock virtualClock(100.0);
  virtualClock.Advance(2.5);
  EXPECT_DOUBLE_EQ(virtualClock.UnixNow(), 102.5);
  virtualClock.SetUnixNow(kMonday0830);  // the calendar moves, the seconds stay
  EXPECT_DOUBLE_EQ(virtualClock.Now(), 2.5);
  EXPECT_DOUBLE_EQ(virtualClock.UnixNow(), kMonday0830);

  eng::RealClock fixed(kMonday0830);
  EXPECT_NEAR(fixed.UnixNow(), kMonday0830, 1.0);
  eng::RealClock live;
  EXPECT_NEAR(live.UnixNow(), eng::SystemUnixNow(), 1.0);
  // A live engine without an epoch reads the system's wall clock.
  eng::Engine engine;
  EXPECT_NEAR(engine.time.UnixTime(), eng::SystemUnixNow(), 1.0);
}

TEST(LocalTime, FollowsTheZoneOfTheEnvironment) {
  {
    ZoneScope zone("UTC");
    const eng::LocalDateTime l = eng::ToLocalTime(kMonday0830 + 0.75);
    EXPECT_EQ(l.year, 2027);
    EXPECT_EQ(l.month, 1);
    EXPECT_EQ(l.day, 4);
    EXPECT_EQ(l.hour, 8);
    EXPECT_EQ(l.minute, 30);
    EXPECT_EQ(l.second, 0);
    EXPECT_EQ(l.utcOffsetSeconds, 0);
    // Day 33 of January carries into February.
    EXPECT_EQ(eng::FromLocalTime({.year = 2027, .month = 1, .day = 33, .hour = 9}), 1801558800);
  }
  ZoneScope zone(kCentralEurope);
  const eng::LocalDateTime l = eng::ToLocalTime(kMonday0830);
  EXPECT_EQ(l.hour, 9);
  EXPECT_FALSE(l.dst);
  EXPECT_EQ(l.utcOffsetSeconds, 3600);
}

TEST(LocalTime, DaylightSavingChanges) {
  ZoneScope zone(kCentralEurope);
  // 2027-03-28: 02:00 CET becomes 03:00 CEST. From 09:00 on the 27th to 09:00
  // on the 28th is 23 hours, not 24.
  const int64_t before = eng::FromLocalTime({.year = 2027, .month = 3, .day = 27, .hour = 9});
  const int64_t after = eng::FromLocalTime({.year = 2027, .month = 3, .day = 28, .hour = 9});
  EXPECT_EQ(after - before, 23 * 3600);
  EXPECT_TRUE(eng::ToLocalTime(static_cast<double>(after)).dst);
  // 02:30 does not exist that night: it lands after the change.
  const int64_t skipped = eng::FromLocalTime({.year = 2027, .month = 3, .day = 28, .hour = 2, .minute = 30});
  EXPECT_GE(skipped, eng::FromLocalTime({.year = 2027, .month = 3, .day = 28, .hour = 3}));
  // 2027-10-31: 03:00 CEST becomes 02:00 CET, so 02:30 happens twice; the first one counts.
  const int64_t twice = eng::FromLocalTime({.year = 2027, .month = 10, .day = 31, .hour = 2, .minute = 30});
  EXPECT_EQ(twice, 1824942600);  // 00:30 UTC
  EXPECT_EQ(eng::FromLocalTime({.year = 2027, .month = 11, .day = 1, .hour = 9}) -
                eng::FromLocalTime({.year = 2027, .month = 10, .day = 31, .hour = 9}),
            24 * 3600);
  EXPECT_EQ(eng::FromLocalTime({.year = 2027, .month = 10, .day = 31, .hour = 9}) -
                eng::FromLocalTime({.year = 2027, .month = 10, .day = 30, .hour = 9}),
            25 * 3600);
}

}  // namespace
