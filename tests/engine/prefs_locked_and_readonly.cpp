// The preference store next to other programs: a second connection holding
// the file locked, a folder or file the game may read but not write, and a
// damaged file that cannot be moved aside. In none of these may the player's
// saved values be lost or the good file be taken for damaged.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoreCommits.h"
#include "support/Harness.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

struct StoreFolder : ::testing::Test {
  TempDir dir;
  std::string path = dir.path() + "/prefs.db";
  void SetUp() override { eng::Log::SetQuiet(true); }
  void TearDown() override {
    eng::Log::SetQuiet(false);
    fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
  }
  int Asides() const {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) ++n;
    return n;
  }
  void Fill() {
    auto p = eng::Prefs::Open(path);
    p->SetInt("Gold", 1500);
    p->SetString("Nickname", "Keeper");
    p->SetFloat("WinReward", 37.5f);
  }
  void ExpectFilled(eng::Prefs& p, const std::string& what) {
    EXPECT_EQ(p.GetInt("Gold"), 1500) << what;
    EXPECT_EQ(p.GetString("Nickname"), "Keeper") << what;
    EXPECT_FLOAT_EQ(p.GetFloat("WinReward"), 37.5f) << what;
  }
};

// Another program's connection to the same file.
struct OtherProgram {
  sqlite3* db = nullptr;
  explicit OtherProgram(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK); }
  ~OtherProgram() { sqlite3_close(db); }
  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
  // A lock that stops writers only (how SQLite writers lock a WAL file).
  void HoldWriteLock() { ASSERT_EQ(Exec("BEGIN IMMEDIATE"), SQLITE_OK) << sqlite3_errmsg(db); }
  // A lock that stops readers too (a tool that takes the file for itself).
  void HoldWholeFile() {
    ASSERT_EQ(Exec("PRAGMA locking_mode=EXCLUSIVE"), SQLITE_OK);
    ASSERT_EQ(Exec("BEGIN EXCLUSIVE"), SQLITE_OK) << sqlite3_errmsg(db);
    ASSERT_EQ(Exec("INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('Other', 0, 9)"), SQLITE_OK)
        << sqlite3_errmsg(db);
  }
  int Commit() { return Exec("COMMIT"); }
};

TEST_F(StoreFolder, AStoreLockedAtStartIsNeverTakenForDamaged) {
  struct Case {
    const char* name;
    bool wholeFile;      // readers are locked out too
    int releaseAfterMs;  // -1: the lock outlasts the start
  } cases[] = {
      {"writers locked out through the start", false, -1},
      {"whole file locked, freed during the start", true, 400},
      {"whole file locked through the start", true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    Fill();
    auto other = std::make_unique<OtherProgram>(path);
    if (c.wholeFile)
      other->HoldWholeFile();
    else
      other->HoldWriteLock();
    std::thread release;
    if (c.releaseAfterMs >= 0)
      release = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(c.releaseAfterMs));
        EXPECT_EQ(other->Commit(), SQLITE_OK);
        other.reset();
      });
    auto p = eng::Prefs::Open(path);
    if (release.joinable()) release.join();
    EXPECT_EQ(Asides(), 0);
    const bool readable = !c.wholeFile || c.releaseAfterMs >= 0;
    if (readable) {
      ExpectFilled(*p, "at start");
      p->SetInt("Gold", 1600);  // while the lock may still be held
      EXPECT_EQ(p->GetInt("Gold"), 1600);
    } else {
      // Nothing could be read: defaults now, and nothing written over the file.
      EXPECT_NE(eng::Log::LastError().find("cannot be read"), std::string::npos) << eng::Log::LastError();
      EXPECT_EQ(p->GetInt("Gold"), 0);
      p->SetInt("Gold", 5);
      EXPECT_FALSE(p->Writable());
    }
    if (other) {
      EXPECT_EQ(other->Commit(), SQLITE_OK) << "the other program's commit must still go through";
      other.reset();
    }
    // The lock has gone: the next change saves the one kept in memory as well.
    if (readable) p->SetString("Nickname", "Keeper2");
    EXPECT_EQ(p->Unsaved(), 0u);
    p.reset();
    auto again = eng::Prefs::Open(path);
    EXPECT_EQ(again->GetInt("Gold"), readable ? 1600 : 1500);
    EXPECT_EQ(again->GetString("Nickname"), readable ? "Keeper2" : "Keeper");
    EXPECT_FLOAT_EQ(again->GetFloat("WinReward"), 37.5f);
    if (c.wholeFile) {
      EXPECT_EQ(again->GetInt("Other"), 9);
    }
    EXPECT_EQ(Asides(), 0);
  }
}

TEST_F(StoreFolder, AWriteRefusedByALongLockIsRetriedAtTheNextWriteOrAtExit) {
  for (bool atExit : {false, true}) {
    SCOPED_TRACE(atExit ? "saved when the store closes" : "saved with the next change");
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    Fill();
    auto p = eng::Prefs::Open(path);
    {
      OtherProgram other(path);
      other.HoldWriteLock();
      p->SetInt("Gold", 2000);  // waits out the busy timeout, then keeps the value
      EXPECT_NE(eng::Log::LastError().find("kept in memory"), std::string::npos) << eng::Log::LastError();
      EXPECT_EQ(p->GetInt("Gold"), 2000);
      EXPECT_EQ(p->Unsaved(), 1u);
      p->SetInt("Diamond", 3);
      EXPECT_EQ(p->Unsaved(), 2u);
      EXPECT_EQ(other.Commit(), SQLITE_OK);
    }
    if (!atExit) {
      p->SetString("Nickname", "Later");
      EXPECT_EQ(p->Unsaved(), 0u);
    }
    p.reset();
    auto again = eng::Prefs::Open(path);
    EXPECT_EQ(again->GetInt("Gold"), 2000);
    EXPECT_EQ(again->GetInt("Diamond"), 3);
    EXPECT_EQ(again->GetString("Nickname"), atExit ? "Keeper" : "Later");
  }
  // A lock shorter than the busy timeout is simply waited out.
  auto p = eng::Prefs::Open(path);
  auto other = std::make_unique<OtherProgram>(path);
  other->HoldWriteLock();
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(eng::Prefs::kBusyTimeoutMs / 3));
    other->Commit();
  });
  p->SetInt("Gold", 2100);
  release.join();
  EXPECT_EQ(p->Unsaved(), 0u);
}

// The browser copies the store's file to IndexedDB when told a commit
// returned: once per committed set or batch, never for a write a lock refused,
// and again when the kept values are finally saved.
int gCommits = 0;
void CountCommit() { ++gCommits; }

TEST_F(StoreFolder, EachCommitIsAnnouncedOnceAndARefusedWriteOnlyWhenItIsSaved) {
  gCommits = 0;
  eng::SetStoreCommitListener(CountCommit);
  auto p = eng::Prefs::Open(path);
  p->SetInt("Gold", 5);
  EXPECT_EQ(gCommits, 1);
  {
    eng::PrefsBatch batch(*p);
    p->SetInt("Gold", 10);
    p->SetInt("Diamond", 2);
    EXPECT_EQ(gCommits, 1) << "a batch is one commit, at its end";
  }
  EXPECT_EQ(gCommits, 2);
  {
    OtherProgram other(path);
    other.HoldWriteLock();
    p->SetInt("Gold", 20);  // refused: kept in memory
    EXPECT_EQ(gCommits, 2);
    EXPECT_EQ(other.Commit(), SQLITE_OK);
  }
  p->SetInt("Diamond", 3);  // saves the kept value with it
  EXPECT_EQ(gCommits, 3);
  eng::SetStoreCommitListener(nullptr);
  p->SetInt("Gold", 30);
  EXPECT_EQ(gCommits, 3);
}

// Runs `body` in a child process that may read but not write the files the
// test made: as an unprivileged user when the tests run as root (for whom
// file modes change nothing), else as the test's own user. Returns what the
// body wrote.
std::string WithoutWriteAccess(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    close(fds[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    const std::string out = body();
    if (write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) _exit(4);
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " [child failed]";
  return out;
}

void MakeReadOnly(const std::string& folder, bool folderToo) {
  for (auto& e : fs::directory_iterator(folder))
    fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(folder, folderToo ? fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec
                                    : fs::perms::all);
}

// Leaves the newest values in the write-ahead log, as a killed game does.
void FillAndKill(const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    auto p = eng::Prefs::Open(path);
    p->SetInt("Gold", 1500);
    p->SetString("Nickname", "Keeper");
    p->SetFloat("WinReward", 37.5f);
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

TEST_F(StoreFolder, AStoreThatCanBeReadButNotWrittenIsLoadedReadOnly) {
  struct Case {
    const char* name;
    bool folderReadOnly;
    bool killed;  // the newest values are still in the write-ahead log
  } cases[] = {
      {"read-only file in a writable folder", false, false},
      {"read-only folder after a clean exit", true, false},
      {"read-only folder after a kill", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(dir.path(), fs::perms::all);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    if (c.killed)
      FillAndKill(path);
    else
      Fill();
    ASSERT_EQ(c.killed, fs::exists(path + "-wal"));
    MakeReadOnly(dir.path(), c.folderReadOnly);
    const std::string got = WithoutWriteAccess([&] {
      auto p = eng::Prefs::Open(path);
      std::ostringstream out;
      out << p->GetInt("Gold") << "|" << p->GetString("Nickname") << "|" << p->GetFloat("WinReward") << "|"
          << p->Writable() << "|";
      p->SetInt("Gold", 1);  // kept for this run, silently: the warning was given once
      out << p->GetInt("Gold") << "|" << eng::Log::LastError();
      return out.str();
    });
    EXPECT_EQ(got.rfind("1500|Keeper|37.5|0|1|", 0), 0u) << got;
    EXPECT_NE(got.find("will not be saved this time"), std::string::npos) << got;
    EXPECT_EQ(got.find("damaged"), std::string::npos) << got;
    EXPECT_EQ(Asides(), 0);
    fs::permissions(dir.path(), fs::perms::all);
    EXPECT_EQ(eng::Prefs::Open(path)->GetInt("Gold"), 1500);
  }
}

TEST_F(StoreFolder, ADamagedStoreThatCannotBeMovedAsideSaysSoAndStaysAsItIs) {
  const std::string junk = std::string("\x13\x37 not a database ", 19) + std::string(5000, 'Z');
  std::ofstream(path, std::ios::binary) << junk;
  MakeReadOnly(dir.path(), true);
  const std::string got = WithoutWriteAccess([&] {
    auto p = eng::Prefs::Open(path);
    p->SetInt("Gold", 4);
    return std::to_string(p->GetInt("Gold")) + "|" + eng::Log::LastError();
  });
  EXPECT_EQ(got.rfind("4|", 0), 0u) << got;
  EXPECT_NE(got.find("could not be moved aside"), std::string::npos) << got;
  EXPECT_EQ(got.find("kept as"), std::string::npos) << got;
  EXPECT_EQ(Asides(), 0);
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), junk);
}

}  // namespace
