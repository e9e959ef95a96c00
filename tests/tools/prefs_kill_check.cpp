// Kills a scripted match at random moments and checks the preference store
// after every kill: the file must pass SQLite's integrity check, open without
// being taken for damaged, and hold every value whose set had returned.
//
//   prefs_kill_check [--runs N] [--max-ms MS] [--seed S] [--dir FOLDER]   (--help: the usage)
//
// Each run forks a child that opens the store in FOLDER (a fresh temporary
// folder by default), sets up a match (the mode turns with the run), plays a
// looping touch script on it and, after every frame, sets a ledger of four
// values in a fixed order: "Ledger" (int), "LedgerF" (float), "LedgerS" and
// "LedgerLong" (a text spanning pages of the file), each holding the frame
// count. After each frame the child writes the count to a pipe: every value it
// reports has been acknowledged. The parent kills the child after a random
// delay (one run in five during the child's start-up, the others after its
// first frame, within --max-ms), reads what it reported and checks the store. The store is kept from
// run to run, so later runs start on a file (and a write-ahead log) left by a
// kill. Exit status 0 when every run passes, 1 otherwise.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/prefs/Prefs.h"
#include "game/director/MngLogic.h"
#include "support/Harness.h"
#include "support/MatchFixture.h"

namespace fs = std::filesystem;

namespace {

// A thumb on the left half (the stick) and a swipe on the right (the view), over and over.
constexpr const char* kScript =
    "drag 1 300 300 520 420 30\n"
    "wait 4\n"
    "drag 2 1500 500 1250 540 20\n"
    "tap 960 900\n"
    "wait 4\n";

std::string LongText(long n) { return std::to_string(n) + ":" + std::string(3000 + n % 700, 'a' + n % 26); }

[[noreturn]] void Child(const std::string& dir, int mode, int ackFd) {
  eng::Log::SetQuiet(true);
  testing_support::Harness h({.userDir = dir});
  eng::Prefs& prefs = h.engine().prefs();
  long n = prefs.GetInt("Ledger");
  testing_support::MatchFixture f(h, mode, 12, true);
  if (!f.logic->Init()) _exit(3);
  std::string error;
  auto script = eng::ScriptRunner::Parse(kScript, "kill-check", error);
  if (!script) _exit(4);
  for (;;) {
    if (!script->BeforeFrame(h.engine())) script = eng::ScriptRunner::Parse(kScript, "kill-check", error);
    h.Step();
    ++n;
    prefs.SetInt("Ledger", static_cast<int>(n));
    prefs.SetFloat("LedgerF", static_cast<float>(n));
    prefs.SetString("LedgerS", std::to_string(n));
    prefs.SetString("LedgerLong", LongText(n));
    if (write(ackFd, &n, sizeof n) != sizeof n) _exit(5);
  }
}

// The ledger as the file holds it: the frame count each of the four values
// carries (-1 for a long text that is not what any frame wrote).
struct Ledger {
  long v[4] = {0, 0, 0, 0};
  std::string Text() const {
    return std::to_string(v[0]) + "/" + std::to_string(v[1]) + "/" + std::to_string(v[2]) + "/" + std::to_string(v[3]);
  }
};

struct Verdict {
  bool ok = true;
  Ledger ledger;
  std::string why;
};

// The values are set in order, one commit each, so the file must hold a
// prefix of the sets: the first k values (k from 0 to 4) carry `next` and the
// rest what they held before (`before`). After an acknowledged frame N,
// `before` is N for all four and `next` N + 1.
Verdict Check(const std::string& dir, const Ledger& before, long next) {
  Verdict v;
  const std::string path = dir + "/prefs.db";
  auto fail = [&](const std::string& why) {
    v.ok = false;
    if (v.why.empty()) v.why = why;
  };
  if (fs::exists(path)) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      fail(std::string("cannot open the store: ") + sqlite3_errmsg(db));
    } else {
      sqlite3_stmt* q = nullptr;
      std::string result = "no answer";
      if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK &&
          sqlite3_step(q) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      sqlite3_finalize(q);
      if (result != "ok") fail("integrity check: " + result);
    }
    sqlite3_close(db);
  }
  const std::string logged = eng::Log::LastError();
  auto prefs = eng::Prefs::Open(path);
  if (eng::Log::LastError() != logged) fail("opening logged: " + eng::Log::LastError());
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) fail("a copy was set aside");
  Ledger& l = v.ledger;
  l.v[0] = prefs->GetInt("Ledger");
  l.v[1] = static_cast<long>(prefs->GetFloat("LedgerF"));
  l.v[2] = std::atol(prefs->GetString("LedgerS", "0").c_str());
  const std::string text = prefs->GetString("LedgerLong");
  l.v[3] = text.empty() ? 0 : std::atol(text.c_str());
  if (!text.empty() && text != LongText(l.v[3])) l.v[3] = -1;
  size_t k = 0;
  while (k < 4 && l.v[k] == next) ++k;
  for (size_t j = k; j < 4; ++j)
    if (l.v[j] != before.v[j])
      fail("the ledger holds " + l.Text() + "; before " + before.Text() + ", next " + std::to_string(next) +
           " (values set in order, one commit each)");
  return v;
}

constexpr const char* kUsage =
    "usage: prefs_kill_check [--runs N] [--max-ms MS] [--seed S] [--dir FOLDER]\n"
    "  --runs N      runs to kill (default 100)\n"
    "  --max-ms MS   latest kill after a run's first frame, in ms (default 300)\n"
    "  --seed S      repeats the kill moments of an earlier run (default: a new seed, printed)\n"
    "  --dir FOLDER  keeps the store there (default: a temporary folder)\n";

// A whole positive decimal number, nothing before or after it.
bool Whole(const std::string& text, unsigned long max, unsigned long& out) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoul(text);
  return out <= max;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 100;
  int maxMs = 300;
  unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::string dir;
  // Every argument is one of the options with its value; anything else (a
  // typo, a missing value) shows the usage rather than running with the defaults.
  std::string bad;
  for (int a = 1; a < argc && bad.empty(); a += 2) {
    const std::string k = argv[a];
    if (k == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (k != "--runs" && k != "--max-ms" && k != "--seed" && k != "--dir") {
      bad = "unknown argument " + k;
    } else if (a + 1 >= argc) {
      bad = k + " wants a value";
    } else if (k == "--dir") {
      dir = argv[a + 1];
      if (dir.empty()) bad = "--dir wants a folder";
    } else {
      unsigned long n = 0;
      const bool isSeed = k == "--seed";
      if (!Whole(argv[a + 1], isSeed ? 0xFFFFFFFFul : 1000000ul, n) || (!isSeed && n == 0))
        bad = k + (isSeed ? " wants a whole number" : " wants a whole number from 1 to 1000000");
      else if (k == "--runs")
        runs = static_cast<int>(n);
      else if (k == "--max-ms")
        maxMs = static_cast<int>(n);
      else
        seed = static_cast<unsigned>(n);
    }
  }
  if (!bad.empty()) {
    std::fprintf(stderr, "prefs_kill_check: %s\n%s", eng::utf8::Printable(bad).c_str(), kUsage);
    return 2;
  }
  testing_support::TempDir temp;
  if (dir.empty()) dir = temp.path();
  fs::create_directories(dir);
  eng::Log::SetQuiet(true);
  std::printf("prefs_kill_check: %d runs, kills within %d ms, seed %u, store %s/prefs.db\n", runs, maxMs, seed,
              dir.c_str());
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delay(0, maxMs);
  Ledger held = Check(dir, Ledger{}, 1).ledger;
  std::bernoulli_distribution duringStart(0.2);
  int startMs = 1000;  // how long a child takes to its first frame (measured by the other runs)
  int failures = 0, beforeFirstFrame = 0, startKills = 0;
  long frames = 0;
  for (int run = 0; run < runs; ++run) {
    int fds[2];
    if (pipe(fds) != 0) return 1;
    const int wait = delay(rng);
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
      close(fds[0]);
      Child(dir, run % 5, fds[1]);
    }
    close(fds[1]);
    // One run in five is killed while the child opens the store and sets up
    // the match; the others at a random moment of play.
    const auto started = std::chrono::steady_clock::now();
    long last = -1;
    if (duringStart(rng)) {
      ++startKills;
      usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, startMs)(rng)) * 1000);
    } else {
      if (read(fds[0], &last, sizeof last) != sizeof last) last = -1;
      const auto took =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
      startMs = static_cast<int>(took.count());
      usleep(static_cast<useconds_t>(wait) * 1000);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    for (long n; read(fds[0], &n, sizeof n) == sizeof n;) last = n;
    close(fds[0]);
    if (last < 0) ++beforeFirstFrame;
    if (!WIFSIGNALED(status)) {
      std::printf("run %d: the child ended by itself (status %d) before the kill at %d ms\n", run, status, wait);
      ++failures;
    }
    // The child counts on from the file's "Ledger"; an acknowledged frame
    // makes the whole ledger that frame.
    Ledger before = held;
    long next = held.v[0] + 1;
    if (last >= 0) {
      for (long& x : before.v) x = last;
      next = last + 1;
    }
    const Verdict v = Check(dir, before, next);
    if (!v.ok) {
      std::printf("run %d (mode %d, killed at %d ms): %s\n", run, run % 5, wait, v.why.c_str());
      ++failures;
    }
    frames += v.ledger.v[0] - held.v[0];
    held = v.ledger;  // the next run starts from what the file holds
  }
  std::printf(
      "prefs_kill_check: %d of %d runs passed; %d killed during start-up (%d before their first frame), "
      "%ld frames committed in all\n",
      runs - failures, runs, startKills, beforeFirstFrame, frames);
  return failures == 0 ? 0 : 1;
}
