// The local event store: names checked, one whole record per line with its
// session and sequence, and a kill at any moment damages at most the last
// line, which the next run cuts before it appends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "game/services/EventStore.h"
#include "support/Harness.h"

using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::TempDir;

namespace {

HarnessOptions In(const std::string& dir) {
  HarnessOptions o;
  o.userDir = dir;
  return o;
}

std::vector<events::StoredRecord> Read(const std::string& dir, std::vector<int>& damaged) {
  return events::ReadStore(dir + "/events.jsonl", damaged);
}

}  // namespace

TEST(EventStore, RecordsCarryTheirSchemaSessionSequenceServiceAndParametersInOrder) {
  TempDir dir;
  {
    Harness h(In(dir.path()));
    eng::Log::SetQuiet(true);
    EXPECT_TRUE(events::Record(events::Service::Analytics, "start_level_01"));
    EXPECT_TRUE(events::Record(events::Service::Revenue, "ad_impression", {{"value", 0.5}, {"currency", "USD"}}));
    for (const char* bad : {"", "Start", "1st", "a-b", "a b", "x\"}", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})
      EXPECT_FALSE(events::Record(events::Service::Analytics, bad)) << bad;
    EXPECT_FALSE(events::Record(events::Service::Analytics, "ok", {{"Bad Name", 1.0}}));
    eng::Log::SetQuiet(false);
  }
  {
    events::ResetSession();     // as a new process would start
    Harness h(In(dir.path()));  // a second run: a new session, its own sequence
    EXPECT_TRUE(events::Record(events::Service::Attribution, "completed_level_3"));
  }
  std::vector<int> damaged;
  const auto r = Read(dir.path(), damaged);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_TRUE(damaged.empty());
  EXPECT_EQ(r[0].version, events::kSchemaVersion);
  EXPECT_EQ(r[0].service, "analytics");
  EXPECT_EQ(r[0].sequence, 1);
  EXPECT_EQ(r[1].sequence, 2);
  EXPECT_EQ(r[1].session, r[0].session);
  ASSERT_EQ(r[1].parameters.size(), 2u);
  EXPECT_EQ(r[1].parameters[0].first, "value");
  EXPECT_EQ(r[1].parameters[1].second, "\"USD\"");
  EXPECT_EQ(r[2].service, "attribution");
  EXPECT_NE(r[2].session, r[0].session);
  EXPECT_EQ(r[2].sequence, 1);
  EXPECT_EQ(std::filesystem::status(dir.path() + "/events.jsonl").permissions() & std::filesystem::perms::group_read,
            std::filesystem::perms::none);
}

// A child process records events as fast as it can and is killed at a random
// moment; only the last line may be damaged, the viewer's reader skips it, and
// the next run cuts it so the store stays whole.
TEST(EventStore, AKillAtARandomMomentDamagesAtMostTheLastLine) {
  std::mt19937 random(std::random_device{}());
  for (int round = 0; round < 6; ++round) {
    TempDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Harness h(In(dir.path()));
      eng::Log::SetQuiet(true);
      for (long i = 0;; ++i)
        events::Record(events::Service::Analytics, "ad_impression",
                       {{"ad_platform", std::string(200 + i % 300, 'x')}, {"value", static_cast<double>(i)}});
    }
    // Once the child is writing (it may start slowly on a busy machine), at a random moment.
    const std::string store = dir.path() + "/events.jsonl";
    for (int wait = 0; wait < 1000 && !std::filesystem::exists(store); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 150000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<int> damaged;
    const auto records = Read(dir.path(), damaged);
    int lines = 0;
    {
      std::ifstream in(dir.path() + "/events.jsonl");
      std::string l;
      while (std::getline(in, l)) ++lines;
    }
    ASSERT_GT(records.size(), 0u) << "the child wrote nothing before the kill";
    ASSERT_LE(damaged.size(), 1u);
    if (!damaged.empty()) {
      EXPECT_EQ(damaged.front(), lines) << "a damaged line other than the last";
    }
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].sequence, static_cast<long long>(i + 1));
    {
      events::ResetSession();  // the next run
      Harness h(In(dir.path()));
      eng::Log::SetQuiet(true);
      EXPECT_TRUE(events::Record(events::Service::Analytics, "start_level_01"));
      eng::Log::SetQuiet(false);
    }
    damaged.clear();
    const auto after = Read(dir.path(), damaged);
    EXPECT_TRUE(damaged.empty());
    EXPECT_EQ(after.size(), records.size() + 1);
  }
}
