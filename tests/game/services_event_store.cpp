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
#include <map>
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

namespace {

// Both files of a store, oldest first, as the viewer reads them; `damaged`
// holds "file:line" of each skipped line.
std::vector<events::StoredRecord> ReadBoth(const std::string& dir, std::vector<std::string>& damaged) {
  std::vector<events::StoredRecord> all;
  for (const char* file : {"events.1.jsonl", "events.jsonl"}) {
    std::vector<int> lines;
    auto records = events::ReadStore(dir + "/" + file, lines);
    for (int line : lines) damaged.push_back(std::string(file) + ":" + std::to_string(line));
    all.insert(all.end(), records.begin(), records.end());
  }
  return all;
}

int Lines(const std::string& path) {
  std::ifstream in(path);
  std::string l;
  int n = 0;
  while (std::getline(in, l)) ++n;
  return n;
}

// Within each session the stored sequence counts up by one, record to record.
void ExpectNoGaps(const std::vector<events::StoredRecord>& records) {
  std::map<std::string, long long> last;
  for (const auto& r : records) {
    auto it = last.find(r.session);
    if (it != last.end()) {
      EXPECT_EQ(r.sequence, it->second + 1) << "session " << r.session << " line " << r.line;
    }
    last[r.session] = r.sequence;
  }
}

}  // namespace

// A child process records events as fast as it can (rotating the store on the
// way) and is killed at a random moment. Only the last line of the store may
// be damaged, every whole record of the child's session follows the one
// before it, and the next run cuts the torn line and starts its own session.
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

    std::vector<std::string> damaged;
    const auto records = ReadBoth(dir.path(), damaged);
    ASSERT_GT(records.size(), 0u) << "the child wrote nothing before the kill";
    ASSERT_LE(damaged.size(), 1u);
    if (!damaged.empty()) {
      EXPECT_EQ(damaged.front(), "events.jsonl:" + std::to_string(Lines(store)));
    }
    const std::string session = records.front().session;
    for (const auto& r : records) ASSERT_EQ(r.session, session);
    ExpectNoGaps(records);
    if (!std::filesystem::exists(dir.path() + "/events.1.jsonl")) {
      EXPECT_EQ(records.front().sequence, 1);
    }

    {
      events::ResetSession();  // the next run
      Harness h(In(dir.path()));
      eng::Log::SetQuiet(true);
      EXPECT_TRUE(events::Record(events::Service::Analytics, "start_level_01"));
      eng::Log::SetQuiet(false);
    }
    damaged.clear();
    const auto after = ReadBoth(dir.path(), damaged);
    EXPECT_TRUE(damaged.empty()) << damaged.front();
    ASSERT_GE(after.size(), 2u);
    EXPECT_NE(after.back().session, session);
    EXPECT_EQ(after.back().sequence, 1);
    EXPECT_EQ(after[after.size() - 2].sequence, records.back().sequence) << "a whole record was lost";
    ExpectNoGaps(after);
  }
}

// Past the size limit the store moves to events.1.jsonl (replacing an older
// one) and a fresh events.jsonl goes on; the session's sequence runs on
// across the two files.
TEST(EventStore, TheStoreRotatesAtItsSizeLimitKeepingOneOlderFile) {
  TempDir dir;
  Harness h(In(dir.path()));
  const std::string store = dir.path() + "/events.jsonl", older = dir.path() + "/events.1.jsonl";
  const std::vector<EventParameter> bulk = {{"ad_platform", std::string(1000, 'x')}};
  int rotations = 0;
  long long firstOfOlder = 0;
  for (int i = 0; rotations < 2 && i < 10000; ++i) {
    const auto before = std::filesystem::exists(store) ? std::filesystem::file_size(store) : 0;
    ASSERT_TRUE(events::Record(events::Service::Analytics, "ad_impression", bulk));
    if (std::filesystem::file_size(store) < before) {
      ++rotations;
      EXPECT_GE(before, events::kRotateBytes);
      EXPECT_EQ(std::filesystem::file_size(older), before) << "the full store moved whole";
      EXPECT_EQ(Lines(store), 1);
      std::vector<int> none;
      firstOfOlder = events::ReadStore(older, none).front().sequence;
    }
  }
  ASSERT_EQ(rotations, 2);
  EXPECT_GT(firstOfOlder, 1) << "the second rotation replaced the first older file";
  std::vector<std::string> damaged;
  const auto records = ReadBoth(dir.path(), damaged);
  EXPECT_TRUE(damaged.empty());
  EXPECT_EQ(records.front().sequence, firstOfOlder);
  ExpectNoGaps(records);
  EXPECT_EQ(std::filesystem::status(older).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
}

// A run killed between writing the waiting records to the store and removing
// them from events.pending.jsonl: the next run writes only those the store
// lacks, so each event is stored exactly once.
TEST(EventStore, WaitingRecordsTheStoreHoldsAlreadyAreNotWrittenAgain) {
  TempDir dir;
  const auto line = [](int seq, const char* name) {
    return std::string(R"({"v":1,"time":1700000000,"session":"0123456789abcdef","seq":)") + std::to_string(seq) +
           R"(,"service":"analytics","name":")" + name + R"(","params":[]})" + "\n";
  };
  {
    std::ofstream(dir.path() + "/events.jsonl") << line(1, "start_level_01") << line(2, "win_level_01");
    std::ofstream(dir.path() + "/events.pending.jsonl")
        << line(1, "start_level_01") << line(2, "win_level_01") << line(3, "start_level_02");
  }
  {
    events::ResetSession();
    Harness h(In(dir.path()));
    events::Flush();
    EXPECT_TRUE(events::Record(events::Service::Analytics, "start_tut_1"));
  }
  std::vector<int> damaged;
  std::vector<std::string> names;
  for (const auto& r : Read(dir.path(), damaged)) names.push_back(r.name);
  EXPECT_TRUE(damaged.empty());
  EXPECT_EQ(names, (std::vector<std::string>{"start_level_01", "win_level_01", "start_level_02", "start_tut_1"}));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/events.pending.jsonl"));
}
