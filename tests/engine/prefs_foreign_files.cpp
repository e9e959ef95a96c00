// What the store finds at its path besides its own file: things that are not
// files at all (a FIFO, a device, a socket, a folder), which are never opened,
// moved or written; and SQLite files of another program (its own tables, or a
// prefs table whose rules refuse the game's writes), which are kept aside like
// damaged ones so the game saves into a fresh file. The store and its journal
// are the player's alone (mode 0600), and a write that fails says what refused it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

std::string ModeOf(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return "missing";
  char text[8];
  std::snprintf(text, sizeof text, "%03o", st.st_mode & 0777);
  return text;
}

int DamagedCopies(const std::string& dir, std::string* name = nullptr) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir)) {
    const std::string f = e.path().filename().string();
    if (f.find("prefs.db.damaged-") == 0 && f.find("-wal") == std::string::npos &&
        f.find("-shm") == std::string::npos) {
      ++n;
      if (name) *name = e.path().string();
    }
  }
  return n;
}

void Exec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << error;
  sqlite3_close(db);
}

// The names of the tables in a file, in order.
std::string Tables(const std::string& path) {
  sqlite3* db = nullptr;
  std::string names;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &q, nullptr);
    while (q && sqlite3_step(q) == SQLITE_ROW)
      names += (names.empty() ? "" : ",") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return names;
}

// A listening Unix socket bound at `path`; the descriptor stays open.
int BindSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
  return fd;
}

struct PrefsForeign : ::testing::Test {
  TempDir dir;
  std::string path = dir.path() + "/prefs.db";
  void SetUp() override { eng::Log::SetQuiet(true); }
  void TearDown() override { eng::Log::SetQuiet(false); }
};

}  // namespace

// Each case opens the store in a child with a deadline: a FIFO that the store
// opened would block it for ever.
TEST_F(PrefsForeign, WhatIsNotAFileIsLeftUntouchedAndTheGameRunsOnDefaults) {
  struct Case {
    const char* kind;
    const char* at;  // the store itself or one of its journals
    const char* says;
  } cases[] = {
      {"fifo", "", "is a FIFO, not a file"},     {"device", "", "is a device, not a file"},
      {"socket", "", "is a socket, not a file"}, {"folder", "", "is a folder, not a file"},
      {"fifo", "-wal", "-wal is a FIFO"},        {"fifo", "-shm", "-shm is a FIFO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " at prefs.db" + c.at);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    const std::string at = path + c.at;
    int socketFd = -1;
    const std::string kind = c.kind;
    if (kind == "fifo") {
      ASSERT_EQ(mkfifo(at.c_str(), 0644), 0);
    } else if (kind == "device") {
      fs::create_symlink("/dev/null", at);
    } else if (kind == "socket") {
      ASSERT_GE(socketFd = BindSocket(at), 0);
    } else {
      fs::create_directory(at);
    }
    const std::string logPath = dir.path() + "/child.log";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(10);  // a store waiting on the FIFO dies here, failing the case
      eng::Log::OpenFile(logPath);
      auto p = eng::Prefs::Open(path);
      p->SetInt("Gold", 9);  // kept in memory only
      const bool ok = p->GetInt("Gold") == 9 && p->GetInt("Music", 1) == 1 && !p->Writable();
      p.reset();
      eng::Log::CloseFile();
      _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (socketFd >= 0) close(socketFd);
    ASSERT_TRUE(WIFEXITED(status)) << "the store hung or crashed (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream log(logPath);
    const std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_NE(said.find("starts from defaults and will not be saved"), std::string::npos) << said;
    // Nothing was moved aside or made in its place.
    EXPECT_EQ(DamagedCopies(dir.path()), 0);
    struct stat st {};
    ASSERT_EQ(lstat(at.c_str(), &st), 0);
    const bool same = kind == "fifo"     ? S_ISFIFO(st.st_mode)
                      : kind == "device" ? S_ISLNK(st.st_mode) && fs::read_symlink(at) == "/dev/null"
                      : kind == "socket" ? S_ISSOCK(st.st_mode)
                                         : S_ISDIR(st.st_mode) && fs::is_empty(at);
    EXPECT_TRUE(same) << "the " << kind << " was changed";
  }
}

// Another program's SQLite file: kept aside whole (its tables untouched, no
// prefs table added), and the game saves into a fresh store. A file of the
// game's own with an extra table beside it is the player's and stays.
TEST_F(PrefsForeign, AnotherProgramsLayoutIsKeptAsideAndSavesGoToAFreshStore) {
  const std::string ours = "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);";
  struct Case {
    const char* what;
    std::string sql;
    const char* says;  // nullptr: the file is the game's and stays
    const char* tablesKept;
  } cases[] = {
      {"another program's table",
       "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);",
       "another program's table scores and no prefs table", "scores"},
      {"another program's tables", "CREATE TABLE a (x); CREATE TABLE b (y); CREATE TABLE c (z); CREATE TABLE d (w);",
       "another program's tables a, b, c ... and no prefs table", "a,b,c,d"},
      {"a view named prefs", "CREATE TABLE t (x); CREATE VIEW prefs AS SELECT x FROM t;", "a view named prefs", "t"},
      {"a CHECK on the values",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value CHECK (value < 0));",
       "a prefs table of another layout", "prefs"},
      {"an INTEGER key", "CREATE TABLE prefs (key INTEGER PRIMARY KEY, type INTEGER NOT NULL, value);",
       "a prefs table of another layout", "prefs"},
      {"a trigger that raises",
       ours + "CREATE TRIGGER guard BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'read only'); END;",
       "a trigger on the prefs table (guard)", "prefs"},
      {"a unique index on the values", ours + "CREATE UNIQUE INDEX one ON prefs (value);",
       "a index on the prefs table (one)", "prefs"},
      {"the game's table written by hand", "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);",
       nullptr, "prefs"},
      {"the game's table and one beside it", ours + "CREATE TABLE notes (x);", nullptr, "notes,prefs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    Exec(path, c.sql);
    const std::string before = eng::Log::LastError();
    auto p = eng::Prefs::Open(path);
    std::string aside;
    if (c.says) {
      EXPECT_NE(eng::Log::LastError().find(c.says), std::string::npos) << eng::Log::LastError();
      EXPECT_NE(eng::Log::LastError().find("kept as"), std::string::npos) << eng::Log::LastError();
      ASSERT_EQ(DamagedCopies(dir.path(), &aside), 1);
      EXPECT_EQ(Tables(aside), c.tablesKept);
    } else {
      EXPECT_EQ(eng::Log::LastError(), before);
      EXPECT_EQ(DamagedCopies(dir.path()), 0);
    }
    // Saving works from here on, whatever the file was.
    EXPECT_TRUE(p->Writable());
    p->SetInt("Gold", 7);
    p->SetString("Nickname", "Zed");
    EXPECT_EQ(p->Unsaved(), 0u);
    p.reset();
    auto again = eng::Prefs::Open(path);
    EXPECT_EQ(again->GetInt("Gold"), 7);
    EXPECT_EQ(again->GetString("Nickname"), "Zed");
    if (!c.says) {
      EXPECT_EQ(Tables(path), c.tablesKept);
    }
  }
}

// A rule that arrives while the game runs (another program adds a trigger):
// the message names what refused the write, not SQLite's "not an error".
TEST_F(PrefsForeign, AWriteThatFailsSaysWhatRefusedIt) {
  auto p = eng::Prefs::Open(path);
  p->SetInt("Gold", 1);
  Exec(path, "CREATE TRIGGER guard BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'the vault is shut'); END;");
  p->SetInt("Gold", 2);
  EXPECT_NE(eng::Log::LastError().find("cannot save \"Gold\" (the vault is shut)"), std::string::npos)
      << eng::Log::LastError();
  EXPECT_EQ(p->Unsaved(), 1u);
  EXPECT_EQ(p->GetInt("Gold"), 2);  // kept in memory
}

// The store and its journals are made readable by the player alone, and a
// store left readable by everyone (an older game's) is narrowed.
TEST_F(PrefsForeign, TheStoreAndItsJournalsAreThePlayersAlone) {
  const mode_t mask = umask(022);
  {
    auto p = eng::Prefs::Open(path);
    p->SetInt("Gold", 1);
    EXPECT_EQ(ModeOf(path), "600");
    EXPECT_EQ(ModeOf(path + "-wal"), "600");
    EXPECT_EQ(ModeOf(path + "-shm"), "600");
  }
  fs::remove_all(dir.path());
  fs::create_directories(dir.path());
  Exec(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);");
  chmod(path.c_str(), 0644);
  {
    auto p = eng::Prefs::Open(path);
    p->SetInt("Gold", 1);
    EXPECT_EQ(ModeOf(path), "600");
    EXPECT_EQ(ModeOf(path + "-wal"), "600");
  }
  // A file only its owner may read stays so; one without write access stays read-only.
  chmod(path.c_str(), 0444);
  { auto p = eng::Prefs::Open(path); }
  EXPECT_EQ(ModeOf(path), "400");
  umask(mask);
}

// The engine makes the user folder for the owner alone and writes its log there privately.
TEST_F(PrefsForeign, TheUserFolderAndTheLogAreThePlayersAlone) {
  const mode_t mask = umask(022);
  const std::string user = dir.path() + "/new/user";
  {
    testing_support::Harness h({.userDir = user});
    h.engine().prefs().SetInt("Gold", 1);
    eng::Log::Info("a line");
  }
  EXPECT_EQ(ModeOf(dir.path() + "/new"), "700");
  EXPECT_EQ(ModeOf(user), "700");
  EXPECT_EQ(ModeOf(user + "/engine.log"), "600");
  EXPECT_EQ(ModeOf(user + "/prefs.db"), "600");
  // A folder that was there keeps its mode: it may be shared on purpose.
  fs::create_directory(dir.path() + "/shared");
  chmod((dir.path() + "/shared").c_str(), 0755);
  { testing_support::Harness h({.userDir = dir.path() + "/shared"}); }
  EXPECT_EQ(ModeOf(dir.path() + "/shared"), "755");
  EXPECT_EQ(ModeOf(dir.path() + "/shared/prefs.db"), "600");
  umask(mask);
}
