/*
 * Checks that the preference store keeps typed values on disk across a clean close, a SIGKILL and
 * nested batches, and that it still gives a working store when the file is damaged or cannot be
 * created. Tests that care about the file set values through one store, close it or kill its
 * process, and only then open the same path again, so that the answers come from disk and not from
 * memory. Damage and odd rows are made behind the store's back, by file operations or a direct
 * SQLite connection.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "support/Harness.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

struct PrefsTest : ::testing::Test {
  TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in declaration
  // order.
  std::string path = dir.path() + "/prefs.db";
  void SetUp() override { eng::Log::SetQuiet(true); }
  void TearDown() override { eng::Log::SetQuiet(false); }
  // Runs `work` in a child process with its own store handle and kills the
  // child (SIGKILL, the store still open) once `work` has returned.
  template <class Work>
  void KilledAfter(Work work) {
    // The pipe tells the parent when to strike: the child sends one byte once work has returned,
    // and the parent blocks in read until then.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      work();
      const char done = 1;
      if (write(pipeFds[1], &done, 1) != 1) _exit(2);
      pause();  // killed here
      _exit(0);
    }
    // With the parent's own write end left open, read would wait for ever if the child died before
    // sending. Closed, read returns 0 and the assertion fails.
    close(pipeFds[1]);
    char got = 0;
    ASSERT_EQ(read(pipeFds[0], &got, 1), 1);
    close(pipeFds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  // Counts damaged stores, not files: a main file set aside together with its -wal and -shm
  // companions counts as one.
  int DamagedCopies() const {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().find("prefs.db.damaged-") == 0 &&
          e.path().filename().string().find("-wal") == std::string::npos &&
          e.path().filename().string().find("-shm") == std::string::npos)
        ++n;
    return n;
  }
};

TEST_F(PrefsTest, ReadsAreTypedAndAnotherTypeGivesTheReadersDefault) {
  auto p = eng::Prefs::Open(path);
  p->SetFloat("WinReward", 50.0f);
  EXPECT_FLOAT_EQ(p->GetFloat("WinReward"), 50.0f);
  p->SetInt("WinReward", 0);  // the reward popup's reset
  // This 0 could be the stored int converted or the default; asking again with 7.5 as default
  // tells the two apart.
  EXPECT_FLOAT_EQ(p->GetFloat("WinReward"), 0.0f);
  EXPECT_FLOAT_EQ(p->GetFloat("WinReward", 7.5f), 7.5f);  // it really is the default
  EXPECT_EQ(p->GetInt("WinReward", 3), 0);
  EXPECT_EQ(p->GetString("WinReward", "none"), "none");
  // Text that looks like a number is not parsed: GetInt gives its default 0, not 100.
  p->SetString("Gold", "100");
  EXPECT_EQ(p->GetInt("Gold"), 0);
  EXPECT_EQ(p->GetInt("Missing", -1), -1);
  // The same holds after a reopen: the type is stored with the value.
  p.reset();
  p = eng::Prefs::Open(path);
  EXPECT_FLOAT_EQ(p->GetFloat("WinReward", 7.5f), 7.5f);
  EXPECT_EQ(p->GetInt("WinReward", 3), 0);
}

TEST_F(PrefsTest, ValuesSurviveReopeningIncludingOddKeysAndText) {
  const std::string longText(100000, 'x');
  struct Entry {
    std::string key, text;
  } texts[] = {
      {"Nickname", "Player0042"},
      {"Quote's \"key\"", "it's a \"name\""},
      {"x'); DROP TABLE prefs; --", "still here"},
      {"Unicode", "\xC3\xA9\xE2\x9C\x93 \xF0\x9F\x90\xB1"},
      {"Empty", ""},
      {"Long", longText},
  };
  {
    auto p = eng::Prefs::Open(path);
    for (auto& e : texts) p->SetString(e.key, e.text);
    p->SetInt("Gold", 2147483647);
    p->SetInt("Diamond", -4);
    p->SetFloat("WinReward", 33.333f);
    p->SetInt("Gold", 1500);  // overwrite
  }
  auto p = eng::Prefs::Open(path);
  // The default "?" keeps a lost row apart from the entry whose stored text is empty.
  for (auto& e : texts) EXPECT_EQ(p->GetString(e.key, "?"), e.text) << e.key;
  EXPECT_EQ(p->GetInt("Gold"), 1500);
  EXPECT_EQ(p->GetInt("Diamond"), -4);
  EXPECT_FLOAT_EQ(p->GetFloat("WinReward"), 33.333f);
  EXPECT_EQ(DamagedCopies(), 0);
}

TEST_F(PrefsTest, AProcessKilledRightAfterASetKeepsTheValue) {
  KilledAfter([this] {
    auto p = eng::Prefs::Open(path);
    for (int i = 1; i <= 50; ++i) p->SetInt("Gold", i);
    p->SetString("Nickname", "Survivor");
    // Without the release, the store would close as the lambda returns, and the test would only
    // show a clean close.
    p.release();  // still open when the kill comes
  });
  auto p = eng::Prefs::Open(path);
  EXPECT_EQ(p->GetInt("Gold"), 50);
  EXPECT_EQ(p->GetString("Nickname"), "Survivor");
  EXPECT_EQ(DamagedCopies(), 0);
}

// A batch reaches the file whole at its end: killed inside it, the file
// holds none of its values; after it, all of them. Nested batches commit
// with the outermost.
TEST_F(PrefsTest, ABatchIsSavedWholeAtItsEndAndKilledInsideItLeavesNoneOfIt) {
  for (const bool killInside : {true, false}) {
    SCOPED_TRACE(killInside);
    fs::remove(path);
    {
      auto p = eng::Prefs::Open(path);
      // Saved before the batch, so a batch that is thrown away has an old value to fall back to:
      // 5, not 0.
      p->SetInt("Diamond", 5);
    }
    KilledAfter([this, killInside] {
      auto p = eng::Prefs::Open(path);
      p->BeginBatch();
      p->SetInt("UnlockMode_2", 1);
      p->BeginBatch();
      p->SetInt("Diamond", 0);
      // Ends only the inner batch. Had it committed, the pass killed inside would find Diamond at
      // 0 instead of 5.
      p->EndBatch();
      if (!killInside) p->EndBatch();
      p.release();  // still open when the kill comes
    });
    auto p = eng::Prefs::Open(path);
    EXPECT_EQ(p->GetInt("UnlockMode_2"), killInside ? 0 : 1);
    EXPECT_EQ(p->GetInt("Diamond"), killInside ? 5 : 0);
  }
  // An end without a beginning is logged and changes nothing.
  auto p = eng::Prefs::Open(path);
  p->EndBatch();
  // Must be saved at once: the stray end may not leave the store waiting for a batch to finish.
  p->SetInt("Gold", 7);
  p.reset();
  EXPECT_EQ(eng::Prefs::Open(path)->GetInt("Gold"), 7);
}

// Writes a file as SQLite would never leave it.
using Damage = void (*)(const std::string& path);

void Garbage(const std::string& path) {
  std::ofstream(path, std::ios::binary) << std::string("\x13\x37 not a database \xFF\xFE", 21)
                                        << std::string(5000, '\x5A');
}

// Closes the store first so that the rows are in the main file, then cuts it to half its size plus
// 100 bytes. The SQLite header survives, but pages it counts on are gone.
void Truncated(const std::string& path) {
  {
    auto p = eng::Prefs::Open(path);
    for (int i = 0; i < 500; ++i) p->SetString("Key" + std::to_string(i), std::string(200, 'v'));
  }
  fs::resize_file(path, fs::file_size(path) / 2 + 100);
}

// A valid SQLite file whose prefs table lacks the key, type and value columns, so only a look at
// the schema can show that it is unusable.
void WrongSchema(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, amount REAL)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndTheStoreStartsFromDefaults) {
  struct Case {
    const char* name;
    Damage damage;
  } cases[] = {{"garbage bytes", Garbage}, {"truncated", Truncated}, {"another program's table", WrongSchema}};
  for (auto& c : cases) {
    // Clears the copy set aside by the previous case, as each case expects exactly one.
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    c.damage(path);
    // The last error outlives a case, so the message is compared with the earlier one to show that
    // this Open logged its own.
    const std::string before = eng::Log::LastError();
    auto p = eng::Prefs::Open(path);
    EXPECT_NE(eng::Log::LastError(), before) << c.name;
    EXPECT_NE(eng::Log::LastError().find("damaged"), std::string::npos) << c.name << ": " << eng::Log::LastError();
    EXPECT_EQ(DamagedCopies(), 1) << c.name;
    EXPECT_EQ(p->GetInt("Key1", -1), -1) << c.name;
    EXPECT_EQ(p->GetInt("Music", 1), 1) << c.name;
    // The fresh store works and keeps what is set from now on.
    p->SetInt("Gold", 7);
    p.reset();
    EXPECT_EQ(eng::Prefs::Open(path)->GetInt("Gold"), 7) << c.name;
  }
}

TEST_F(PrefsTest, RowsAWellFormedFileShouldNotHoldAreSkipped) {
  {
    // This first open creates the prefs table that the direct INSERT below needs.
    auto p = eng::Prefs::Open(path);
    p->SetInt("Gold", 12);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // A key of NULL (SQLite allows it in a text primary key) and an unknown type tag.
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs (key, type, value) VALUES (NULL, 0, 5), ('Odd', 9, 1)", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto p = eng::Prefs::Open(path);
  EXPECT_EQ(p->GetInt("Gold"), 12);
  // The row is there with value 1, but its type tag 9 is unknown, so the reader gets the default.
  EXPECT_EQ(p->GetInt("Odd", -1), -1);
  EXPECT_EQ(DamagedCopies(), 0);
}

TEST_F(PrefsTest, AStoreThatCannotBeCreatedKeepsValuesInMemory) {
  auto p = eng::Prefs::Open(dir.path() + "/no/such/folder/prefs.db");
  EXPECT_NE(eng::Log::LastError().find("cannot be created"), std::string::npos);
  p->SetInt("Gold", 3);
  EXPECT_EQ(p->GetInt("Gold"), 3);
  auto memory = eng::Prefs::Open("");
  memory->SetFloat("WinReward", 1.5f);
  EXPECT_FLOAT_EQ(memory->GetFloat("WinReward"), 1.5f);
}

TEST(PrefsEngine, TheEngineKeepsItsStoreInTheUserFolder) {
  TempDir dir;
  {
    // The inner scope destroys the whole engine, and its store with it, before a second one opens
    // the same folder.
    testing_support::Harness h({.userDir = dir.path()});
    h.engine().prefs().SetString("Nickname", "Player1234");
  }
  testing_support::Harness h({.userDir = dir.path()});
  EXPECT_EQ(h.engine().prefs().GetString("Nickname"), "Player1234");
}

}  // namespace
