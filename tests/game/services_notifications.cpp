#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>

#include "content/scenes/ServiceGates.h"
#include "engine/core/Log.h"
#include "game/base/PrefKeys.h"
#include "game/services/NotiController.h"
#include "support/Harness.h"
#include "support/SessionBus.h"

using testing_support::FakeNotificationServer;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::PrivateSessionBus;
using testing_support::TempDir;

namespace {

constexpr double kMonday0830 = 1799051400.0;  // 2027-01-04 08:30:00 UTC
// The table of the data folder at that moment: 10 and 30 minutes, then
// 19:00 tomorrow, 09:00 in two days, 12:00 in three, 18:00 in four, 20:00 in five.
const std::vector<int64_t> kDelays = {600, 1800, 124200, 174600, 271800, 379800, 473400};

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

// One launch of the game: the notification service as the loading screen makes it, and its first frames.
struct Launch {
  Launch(const std::string& userDir, eng::NotificationConfig notifications, double unixAtStart = kMonday0830)
      : h(HarnessOptions{.userDir = userDir, .unixAtStart = unixAtStart, .notifications = notifications}) {
    content::BuildNotifications(h.engine().scenes.Persistent());
    h.Step(2);
  }
  Harness h;
};

int64_t DelayOf(const FakeNotificationServer::Timer& t) {
  std::smatch m;
  const std::regex in(R"(\(in (\d+) s\))");
  return std::regex_search(t.description, m, in) ? std::stoll(m[1]) : -1;
}

std::vector<nlohmann::json> LogLines(const std::string& dir) {
  std::vector<nlohmann::json> out;
  std::ifstream in(dir + "/notifications.log");
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(Reminders, AFirstLaunchSchedulesEveryRecordOnceThroughTheServiceManager) {
  ZoneScope zone("UTC");
  PrivateSessionBus bus;
  ASSERT_FALSE(bus.address().empty()) << bus.error();
  FakeNotificationServer server(bus.address(), {.serviceManager = true});
  ASSERT_TRUE(server.ready());
  TempDir dir;
  const eng::NotificationConfig cfg{.appName = "Huvari Rush", .forceLog = false, .busAddress = bus.address()};
  {
    Launch first(dir.path(), cfg);
    EXPECT_EQ(first.h.engine().notifications().route(), eng::Notifications::Route::Timer);
    const auto timers = server.Timers();
    ASSERT_EQ(timers.size(), kDelays.size());
    for (size_t i = 0; i < timers.size(); ++i) {
      EXPECT_NE(timers[i].unit.find("-notification-" + std::to_string(i) + "-"), std::string::npos);
      EXPECT_EQ(DelayOf(timers[i]), kDelays[i]) << timers[i].description;
    }
    // The service shows the game's icon, written into the user data folder.
    EXPECT_EQ(timers[1].argv.at(11), "file://" + dir.path() + "/icon.png");
    EXPECT_EQ(timers[1].argv.at(13), "The lucky wheel has gold &amp; hats for you. Give it a spin!");
    EXPECT_EQ(prefs::Subscription().Get(), 1);
  }
  Launch second(dir.path(), cfg);
  EXPECT_EQ(server.Timers().size(), kDelays.size()) << "a later launch schedules nothing";
}

TEST(Reminders, AFirstLaunchWritesEveryRecordToTheLog) {
  ZoneScope zone("UTC");
  TempDir dir;
  {
    Launch first(dir.path(), {.appName = "Huvari Rush", .forceLog = true});
    const auto lines = LogLines(dir.path());
    ASSERT_EQ(lines.size(), kDelays.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i]["id"], static_cast<int>(i));
      EXPECT_EQ(lines[i]["delaySeconds"], kDelays[i]);
    }
    EXPECT_EQ(lines[3]["dueLocal"], "2027-01-06 09:00:00");
    EXPECT_EQ(prefs::Subscription().Get(), 1);
  }
  Launch second(dir.path(), {.appName = "Huvari Rush", .forceLog = true});
  EXPECT_EQ(LogLines(dir.path()).size(), kDelays.size());
}

TEST(Reminders, ARefusedRecordIsPushedAgainAtTheNextLaunch) {
  ZoneScope zone("UTC");
  PrivateSessionBus bus;
  ASSERT_FALSE(bus.address().empty()) << bus.error();
  TempDir dir;
  const eng::NotificationConfig cfg{.appName = "Huvari Rush", .forceLog = false, .busAddress = bus.address()};
  {
    FakeNotificationServer server(bus.address(), {.serviceManager = true});
    server.RefuseIds({2});
    Launch first(dir.path(), cfg);
    EXPECT_EQ(server.Timers().size(), kDelays.size() - 1);
    EXPECT_EQ(prefs::Subscription().Get(), 0) << "not every record was accepted";
    EXPECT_EQ(prefs::NotiAccepted().Get(), "0,1,3,4,5,6");
  }
  FakeNotificationServer server(bus.address(), {.serviceManager = true});
  {
    // A day later the manager takes it: only record 2 goes, with the delay of that moment.
    Launch next(dir.path(), cfg, kMonday0830 + 86400);
    const auto timers = server.Timers();
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_NE(timers[0].unit.find("-notification-2-"), std::string::npos);
    EXPECT_EQ(DelayOf(timers[0]), 124200);  // 19:00 the day after
    EXPECT_EQ(prefs::Subscription().Get(), 1);
  }
  Launch third(dir.path(), cfg, kMonday0830 + 2 * 86400);
  EXPECT_EQ(server.Timers().size(), 1u);
}

TEST(Reminders, TheTableIsCheckedRecordByRecord) {
  struct Case {
    const char* record;
    bool kept;
  };
  // Index 0 and 1 take minutes, from 2 on an hour of day.
  const std::vector<std::pair<int, Case>> cases = {
      {0, {R"({"title":"t","message":"m","timeDelay":10})", true}},
      {0, {R"({"title":"t","message":"m","timeDelay":0})", false}},
      {1, {R"({"title":"t","message":"m","timeDelay":-5})", false}},
      {1, {R"({"title":"","message":"m","timeDelay":5})", false}},
      {1, {R"({"title":"t","timeDelay":5})", false}},
      {1, {R"({"title":"t","message":"m","timeDelay":"5"})", false}},
      {1, {R"({"title":"t","message":"m","timeDelay":2.5})", false}},
      {2, {R"({"title":"t","message":"m","timeDelay":0})", true}},
      {2, {R"({"title":"t","message":"m","timeDelay":23})", true}},
      {2, {R"({"title":"t","message":"m","timeDelay":24})", false}},
      {3, {R"({"title":"t","message":"m","timeDelay":-1})", false}},
      {3, {R"({"title":"t","message":"","timeDelay":9})", false}},
      {3, {R"(["t","m",9])", false}},
  };
  for (const auto& [index, c] : cases) {
    SCOPED_TRACE(std::to_string(index) + " " + c.record);
    std::string json = R"({"datas":[)";
    for (int i = 0; i < index; ++i) json += R"({"title":"x","message":"y","timeDelay":1},)";
    json += std::string(c.record) + "]}";
    const NotiTable table = ParseNotiTable(json, "test");
    const bool kept = !table.datas.empty() && table.datas.back().index == index;
    EXPECT_EQ(kept, c.kept);
    if (!c.kept) {
      EXPECT_NE(eng::Log::LastError().find("record " + std::to_string(index) + " refused"), std::string::npos);
    }
  }
  EXPECT_TRUE(ParseNotiTable("{not json", "test").datas.empty());
  EXPECT_TRUE(ParseNotiTable(R"({"datas":{}})", "test").datas.empty());
  // A refused record keeps its place: the next one is still record 2 to the platform.
  const NotiTable gap =
      ParseNotiTable(R"({"datas":[{"title":"a","message":"b","timeDelay":1},{"title":"a","message":"b","timeDelay":0},)"
                     R"({"title":"a","message":"b","timeDelay":9}]})",
                     "test");
  ASSERT_EQ(gap.datas.size(), 2u);
  EXPECT_EQ(gap.datas[1].index, 2);
}

// Hours ahead are counted on the calendar, so a night that is an hour shorter
// or longer gives a delay an hour shorter or longer.
TEST(Reminders, DelaysAcrossADaylightSavingChange) {
  ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
  struct Case {
    double launch;  // Unix seconds
    int day;
    int hour;
    int64_t seconds;
  };
  const std::vector<Case> cases = {
      {1806132600.0, 2, 9, 84600},          // Sat 2027-03-27 08:30 CET: 09:00 CEST on Sunday is 23.5 h on
      {1806132600.0, 3, 9, 171000},         // and Monday's 09:00 47.5 h on
      {1824877800.0, 2, 9, 91800},          // Sat 2027-10-30 08:30 CEST: 09:00 CET on Sunday is 25.5 h on
      {1806132600.0, 2, 8, 171000 - 3600},  // 08:00 has passed today: the day after tomorrow
  };
  for (const Case& c : cases) {
    Harness h({.unixAtStart = c.launch});
    NotiController& noti = h.Scene().CreateNode("Noti").AddComponent<NotiController>();
    EXPECT_EQ(noti.DelaySeconds(c.day, c.hour), c.seconds) << c.launch << " day " << c.day << " hour " << c.hour;
    EXPECT_DOUBLE_EQ(noti.GetMinutesByHour(c.day, c.hour), static_cast<double>(c.seconds) / 60.0);
  }
}

}  // namespace
