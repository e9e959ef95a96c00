/*
 * Checks the routes a notification can take: shown at once over the session bus, handed to the
 * service manager as a timer, kept in the preference store until due, or written to a log file. A
 * private bus with a fake server records what arrives, so the tests compare the exact text and
 * arguments sent. Due times in the store and the log follow a virtual clock that the tests move by
 * hand, while timers follow the system clock. The route is read after Initialize, and stored
 * notifications come out at Initialize or Poll.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/platform/Notifications.h"
#include "engine/prefs/Prefs.h"
#include "support/Harness.h"
#include "support/SessionBus.h"

using testing_support::FakeNotificationServer;
using testing_support::PrivateSessionBus;
using testing_support::TempDir;

namespace {

constexpr double kMonday0830 = 1799051400.0;  // 2027-01-04 08:30:00 UTC

struct NotificationsTest : ::testing::Test {
  // A fatal failure here makes googletest skip the test body, so no test goes on without a bus.
  void SetUp() override { ASSERT_FALSE(bus.address().empty()) << bus.error(); }
  eng::NotificationConfig Config() const {
    return {.appName = "Huvari Rush", .iconPath = "/games/icon.png", .forceLog = false, .busAddress = bus.address()};
  }
  PrivateSessionBus bus;
  eng::VirtualClock clock{kMonday0830};
  std::unique_ptr<eng::Prefs> prefs = eng::Prefs::Open("");
};

TEST_F(NotificationsTest, ANotificationReachesTheServerWithItsTitleAndEscapedBody) {
  FakeNotificationServer server(bus.address());
  ASSERT_TRUE(server.ready());
  eng::Notifications n(Config(), clock, *prefs, "");
  n.Initialize();
  EXPECT_NE(n.ShowNow("Eggs & <gold>", "Carry 13 eggs & win <b>gold</b>"), 0u);
  const auto notes = server.Notes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].appName, "Huvari Rush");
  EXPECT_EQ(notes[0].icon, "file:///games/icon.png");
  EXPECT_EQ(notes[0].summary, "Eggs & <gold>");  // the summary is plain text to every server
  // The server reads markup in the body, so the tags must arrive escaped to be displayed as typed.
  EXPECT_EQ(notes[0].body, "Carry 13 eggs &amp; win &lt;b&gt;gold&lt;/b&gt;");
  EXPECT_EQ(notes[0].timeout, -1);
}

TEST_F(NotificationsTest, AServerWithoutMarkupGetsTheBodyAsItIs) {
  FakeNotificationServer server(bus.address(), {.bodyMarkup = false});
  ASSERT_TRUE(server.ready());
  eng::Notifications n(Config(), clock, *prefs, "");
  EXPECT_NE(n.ShowNow("Title", "a & b"), 0u);
  ASSERT_EQ(server.Notes().size(), 1u);
  EXPECT_EQ(server.Notes()[0].body, "a & b");
}

TEST_F(NotificationsTest, TheServiceManagerGetsATimerWhoseCommandIsAnArgumentList) {
  FakeNotificationServer server(bus.address(), {.serviceManager = true});
  ASSERT_TRUE(server.ready());
  eng::Notifications n(Config(), clock, *prefs, "");
  n.Initialize();
  ASSERT_EQ(n.route(), eng::Notifications::Route::Timer);
  // Mixes a variable, a semicolon, backticks, dashes and quotes: text that a shell would expand,
  // run or split.
  const std::string title = "$HOME; rm -rf ~ `x` -- \"quoted\"";
  // Taken before Push, so the due time can only be later than this plus the delay, by the time the
  // call took and rounding; the check below allows 3 seconds.
  const double before = eng::SystemUnixNow();
  EXPECT_TRUE(n.Push(3, title, "Gold & hats", 174600));
  const auto timers = server.Timers();
  ASSERT_EQ(timers.size(), 1u);
  const auto& t = timers[0];
  EXPECT_EQ(t.unit.rfind("huvari-rush-notification-3-", 0), 0u) << t.unit;
  // Six is the length of ".timer": the timer and the service it starts must share one base name.
  EXPECT_EQ(t.service, t.unit.substr(0, t.unit.size() - 6) + ".service");
  EXPECT_EQ(t.description, "Huvari Rush notification 3 (in 174600 s)");
  // Real time: the service manager's clock is the system's, whatever the engine's says.
  ASSERT_EQ(t.calendar.size(), 23u) << t.calendar;
  // The 23 characters are 19 of date and time plus " UTC"; without the zone the time would be read
  // as local.
  EXPECT_EQ(t.calendar.substr(19), " UTC");
  std::tm tm{};
  ASSERT_NE(strptime(t.calendar.c_str(), "%Y-%m-%d %H:%M:%S", &tm), nullptr);
  // timegm reads the fields as UTC; mktime would shift them by the machine's own zone.
  const double due = static_cast<double>(timegm(&tm));
  EXPECT_NEAR(due, before + 174600, 3.0);
  // No shell and no expansion: the title is one argument, exactly as given.
  EXPECT_EQ(t.flags, std::vector<std::string>{"no-env-expand"});
  EXPECT_EQ(t.path, t.argv.at(0));
  EXPECT_EQ(std::filesystem::path(t.path).filename(), "busctl");
  // The program's path differs between machines, so only its file name is checked and the list is
  // compared from the second argument on.
  const std::vector<std::string> tail(t.argv.begin() + 1, t.argv.end());
  // The "--" ends the options, so the -1 at the end is not read as one. After the signature come
  // its values in order: name, replaced id, icon, summary, body, then a zero count each for the
  // empty actions and hints, and the timeout.
  const std::vector<std::string> want = {"--address=" + bus.address(),
                                         "--",
                                         "call",
                                         "org.freedesktop.Notifications",
                                         "/org/freedesktop/Notifications",
                                         "org.freedesktop.Notifications",
                                         "Notify",
                                         "susssasa{sv}i",
                                         "Huvari Rush",
                                         "0",
                                         "file:///games/icon.png",
                                         title,
                                         "Gold &amp; hats",
                                         "0",
                                         "0",
                                         "-1"};
  EXPECT_EQ(tail, want);

  server.RefuseIds({4});
  EXPECT_FALSE(n.Push(4, "Refused", "by the manager", 60));
  // The count is still 1: the refused request left no timer behind.
  EXPECT_EQ(server.Timers().size(), 1u);
}

// Without a service manager the due times wait in the store: shown when they
// come while the program runs, at the next start when up to an hour late,
// dropped when later than that.
TEST_F(NotificationsTest, WithoutAServiceManagerDueTimesAreKeptInTheStore) {
  FakeNotificationServer server(bus.address());
  ASSERT_TRUE(server.ready());
  TempDir dir;
  const std::string store = dir.path() + "/prefs.db";
  {
    // The block ends the first run: the notifications object goes first, then the store it uses,
    // so the file is closed before it is opened again below.
    auto kept = eng::Prefs::Open(store);
    eng::Notifications n(Config(), clock, *kept, "");
    n.Initialize();
    ASSERT_EQ(n.route(), eng::Notifications::Route::Store);
    EXPECT_TRUE(n.Push(0, "Soon", "in ten seconds", 10));
    EXPECT_TRUE(n.Push(1, "Later", "in half an hour", 1800));
    EXPECT_TRUE(n.Push(2, "Much later", "in five hours", 5 * 3600));
    clock.Advance(9.0);
    n.Poll();
    EXPECT_TRUE(server.Notes().empty());
    // Now 10.5 s after the pushes, just past the 10 s one.
    clock.Advance(1.5);
    n.Poll();
    ASSERT_EQ(server.Notes().size(), 1u);
    EXPECT_EQ(server.Notes()[0].summary, "Soon");
  }
  // The game is closed for two and a half hours, then started again.
  clock.Advance(2.5 * 3600);
  auto kept = eng::Prefs::Open(store);
  eng::Notifications n(Config(), clock, *kept, "");
  // The clock stands at 9010.5 s after the pushes. The reminder due at 1800 s is 7210.5 s late,
  // over the hour allowed, and the one due at 18000 s still waits.
  n.Initialize();
  auto notes = server.Notes();
  // The server outlives the restart and its list keeps growing, so this single note is still
  // "Soon".
  ASSERT_EQ(notes.size(), 1u) << "the half-hour reminder is two hours late: dropped";
  clock.Advance(2.5 * 3600);  // the five-hour one is due 2.5 h after the restart
  n.Poll();
  notes = server.Notes();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1].summary, "Much later");
  n.Poll();
  EXPECT_EQ(server.Notes().size(), 2u) << "shown once";
  // Shown and dropped entries are both removed from the stored list, so a further start has
  // nothing to repeat.
  EXPECT_EQ(kept->GetString("platform.notifications"), "[]");
}

TEST(Notifications, WithoutASessionBusTheyAreWrittenToTheLog) {
  TempDir dir;
  eng::VirtualClock clock{kMonday0830};
  auto prefs = eng::Prefs::Open("");
  // Nothing listens at this path, so connecting fails and the log is the route left.
  eng::Notifications n({.appName = "Huvari Rush", .forceLog = false, .busAddress = "unix:path=" + dir.path() + "/none"},
                       clock, *prefs, dir.path());
  n.Initialize();
  EXPECT_EQ(n.route(), eng::Notifications::Route::Log);
  EXPECT_TRUE(n.Push(1, "A free spin", "Gold & hats\nfor you", 1800));
  std::ifstream in(dir.path() + "/notifications.log");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  const auto j = nlohmann::json::parse(line);
  EXPECT_EQ(j["id"], 1);
  EXPECT_EQ(j["delaySeconds"], 1800);
  // The clock's start plus the delay: 1799051400 + 1800. The line is written at the push, not when
  // the time comes.
  EXPECT_EQ(j["due"], 1799053200);
  EXPECT_EQ(j["title"], "A free spin");
  EXPECT_EQ(j["message"], "Gold & hats\nfor you");
  // The line break inside the message is escaped by JSON, so it does not split the entry.
  EXPECT_FALSE(std::getline(in, line)) << "one line per notification";

  // A folder that cannot be written refuses, so the caller tries again later.
  eng::Notifications blocked({.forceLog = true}, clock, *prefs, dir.path() + "/notifications.log/inside");
  // The folder's parent is the log file written above, a regular file, so the folder cannot be
  // created even by root.
  EXPECT_FALSE(blocked.Push(2, "t", "m", 60));
}

}  // namespace
