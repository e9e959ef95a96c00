// Feeds damaged input to the three readers of outside files and checks that
// each one refuses or accepts it, never crashes, throws or hangs:
//
//   fuzz_inputs [--seconds N] [--seed S] [--only I] [--what leveldata|scripts|store|all]
//
// - level data: the game's own ItemPos, CoinPos, Nickname and PosCombine
//   files with bytes flipped, cut, repeated, spliced with numbers past a
//   double's range, deep brackets or bad UTF-8; every input goes through the
//   parser, and every tenth through a whole match set-up (refused or built);
// - scripts: lines of the script language mixed with random tokens and bytes,
//   parsed and, when valid, played for up to 120 frames on a bare match;
// - the store: a file with values, then damaged (bytes, truncation, another
//   program's schema, a FIFO or a folder in its place), opened in a child
//   with a deadline; a store that takes writes must give back what was set.
//
// Inputs are drawn from (seed, iteration), so `--seed S --only I` repeats one
// failing case. It runs until N seconds (default 30) have passed and prints
// how many inputs of each kind it tried; a failure prints the seed and the
// iteration and ends with status 1. Best built with the sanitizers (the test
// build), which turn a bad read into a failure too.
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/prefs/Prefs.h"
#include "game/director/MngLogic.h"
#include "game/match/LevelData.h"
#include "game/match/MatchState.h"
#include "support/Harness.h"
#include "support/MatchFixture.h"

namespace fs = std::filesystem;

namespace {

volatile sig_atomic_t gIteration = -1;

// A case that takes too long has hung: say which one, then stop.
void OnAlarm(int) {
  char line[96];
  const int n = std::snprintf(line, sizeof line, "fuzz_inputs: iteration %d did not finish in time\n",
                              static_cast<int>(gIteration));
  if (n > 0) (void)!write(2, line, static_cast<size_t>(n));
  _exit(1);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Pieces that have broken readers before, spliced in among random bytes.
const char* const kSplices[] = {
    "1e400",    "-1e999",  "NaN",          "Infinity",    "0x1F",  "01",      "1.",     "+1",   "\"\xFF\xFE\"",
    "\"\xC3\"", "\x1B[2J", "\xE2\x80\xAE", "[[[[[[[[",    "]]]]",  "{\"x\":", "\"y\":", "null", "true",
    ",",        ":",       "\"\\u0000\"",  "\"\\ud800\"", "1e308", "-0",
};

std::string Mutate(std::string text, std::mt19937& rng) {
  auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
  const int edits = 1 + static_cast<int>(pick(6));
  for (int e = 0; e < edits; ++e) {
    const size_t at = pick(text.size() + 1);
    switch (pick(8)) {
      case 0:  // flip a byte
        if (!text.empty()) text[pick(text.size())] = static_cast<char>(pick(256));
        break;
      case 1:  // cut the rest
        text.resize(at);
        break;
      case 2:  // drop a stretch
        text.erase(at, pick(64));
        break;
      case 3:  // repeat a stretch
        text.insert(at, text.substr(at, pick(200)));
        break;
      case 4: {  // a long run of digits
        std::string digits(1 + pick(6000), '9');
        text.insert(at, digits);
        break;
      }
      case 5:  // deep brackets
        text.insert(at, std::string(pick(100000), "[{"[pick(2)]));
        break;
      default:
        text.insert(at, kSplices[pick(sizeof kSplices / sizeof *kSplices)]);
    }
  }
  return text;
}

bool Fail(int iteration, unsigned seed, const std::string& what) {
  std::printf("fuzz_inputs: FAILED at --seed %u --only %d: %s\n", seed, iteration, eng::utf8::Printable(what).c_str());
  return false;
}

// --- level data ---
bool LevelDataCase(int i, unsigned seed, std::mt19937& rng, const std::string& temp) {
  static const char* const kFiles[] = {"ItemPos", "CoinPos", "Nickname", "PosCombine"};
  const char* file = kFiles[rng() % 4];
  const std::string text = Mutate(ReadFile(std::string(HUVARI_DATA_DIR) + "/" + file + ".json"), rng);
  std::string error;
  try {
    bool ok = false;
    if (file == std::string("Nickname"))
      ok = leveldata::ParseNames(file, text, leveldata::kNicknameMinimum, error).has_value();
    else if (file == std::string("PosCombine"))
      ok = leveldata::ParsePosCombine(file, text, error).has_value();
    else
      ok = leveldata::ParsePoints(file, text, 0, error).has_value();
    if (!ok && error.rfind(std::string("\"") + file + "\"", 0) != 0)
      return Fail(i, seed, "a refusal that does not start with the file's name: " + error);
    if (!ok && eng::utf8::Printable(error) != error) return Fail(i, seed, "raw bytes in: " + error);
  } catch (const std::exception& e) {
    return Fail(i, seed, std::string("the parser threw: ") + e.what());
  }
  if (i % 10 != 0) return true;
  // The whole set-up on the damaged folder: refused with its line, or built.
  const std::string data = temp + "/data";
  fs::remove_all(data);
  fs::create_directories(data);
  for (const char* f : kFiles)
    fs::copy_file(std::string(HUVARI_DATA_DIR) + "/" + f + ".json", data + "/" + f + ".json");
  std::ofstream(data + "/" + file + ".json", std::ios::binary | std::ios::trunc) << text;
  leveldata::ForgetCached();
  testing_support::Harness h;
  h.engine().resources.dataDir = data;
  testing_support::MatchFixture f(h, static_cast<int>(rng() % 5));
  if (!f.logic->Init() && !f.state->SetUpRefused()) return Fail(i, seed, "a failed set-up the model was not told of");
  h.Step(30);
  return true;
}

// --- scripts ---
bool ScriptCase(int i, unsigned seed, std::mt19937& rng) {
  static const char* const kLines[] = {
      "wait 3",
      "wait 0.2s",
      "down 1 300 300",
      "move 1 320 340",
      "up 1 320 340",
      "tap 960 540",
      "drag 2 1500 500 1250 540 5",
      "key W down",
      "key W up",
      "key Escape down",
      "key Escape up",
      "text \"Zed\\\"\\\\\"",
      "# a comment",
      "",
      "quit",
  };
  std::string text;
  const int lines = 1 + static_cast<int>(rng() % 30);
  for (int l = 0; l < lines; ++l) text += std::string(kLines[rng() % (sizeof kLines / sizeof *kLines)]) + "\n";
  text = Mutate(text, rng);
  std::string error;
  auto script = eng::ScriptRunner::Parse(text, "fuzz", error);
  if (!script) {
    if (error.empty()) return Fail(i, seed, "a refused script without a message");
    if (eng::utf8::Printable(error) != error) return Fail(i, seed, "raw bytes in: " + error);
    return true;
  }
  // Only what stays in memory is played: a damaged name must not write anywhere.
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find("dump") != std::string::npos || lower.find("shot") != std::string::npos) return true;
  testing_support::Harness h;
  testing_support::MatchFixture f(h, static_cast<int>(rng() % 5), 12, true);
  f.logic->Init();
  for (int frame = 0; frame < 120 && script->BeforeFrame(h.engine()); ++frame) h.Step();
  return true;
}

// --- the store ---
void Damage(const std::string& path, std::mt19937& rng) {
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  static const char* const kSchemas[] = {
      "CREATE TABLE other (a, b);",
      "CREATE TABLE prefs (key INTEGER PRIMARY KEY, type INTEGER NOT NULL, value);",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value CHECK (value < 0));",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
      "CREATE TRIGGER t BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
      "INSERT INTO prefs VALUES ('Gold', 0, 2147483647), ('Diamond', 0, -5), ('Nickname', 2, x'FFFE'),"
      "(NULL, 0, 1), ('Odd', 7, 1), ('Big', 0, 99999999999999);",
  };
  switch (pick(6)) {
    case 0: {  // bytes flipped in place
      std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
      const auto size = static_cast<size_t>(fs::file_size(path));
      for (int k = 0; k < 1 + static_cast<int>(pick(20)); ++k) {
        f.seekp(static_cast<std::streamoff>(pick(size)));
        f.put(static_cast<char>(pick(256)));
      }
      break;
    }
    case 1:  // cut
      fs::resize_file(path, pick(static_cast<size_t>(fs::file_size(path)) + 1));
      break;
    case 2: {  // another program's schema
      fs::remove(path);
      sqlite3* db = nullptr;
      sqlite3_open(path.c_str(), &db);
      sqlite3_exec(db, kSchemas[pick(sizeof kSchemas / sizeof *kSchemas)], nullptr, nullptr, nullptr);
      sqlite3_close(db);
      break;
    }
    case 3:  // not a file at all
      fs::remove(path);
      if (pick(2))
        mkfifo(path.c_str(), 0600);
      else
        fs::create_directory(path);
      break;
    case 4:  // garbage appended
      std::ofstream(path, std::ios::binary | std::ios::app) << std::string(pick(5000), static_cast<char>(pick(256)));
      break;
    default:  // the journal damaged instead
      std::ofstream(path + "-wal", std::ios::binary) << std::string(pick(9000), static_cast<char>(pick(256)));
  }
}

bool StoreCase(int i, unsigned seed, std::mt19937& rng, const std::string& temp) {
  const std::string dir = temp + "/store";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = dir + "/prefs.db";
  {
    auto p = eng::Prefs::Open(path);
    eng::PrefsBatch batch(*p);
    for (int k = 0; k < 50; ++k) p->SetString("Key" + std::to_string(k), std::string(1 + rng() % 400, 'v'));
    p->SetInt("Gold", 5);
  }
  Damage(path, rng);
  const pid_t child = fork();
  if (child < 0) return Fail(i, seed, "fork failed");
  if (child == 0) {
    alarm(20);
    auto p = eng::Prefs::Open(path);
    (void)p->GetInt("Gold");
    (void)p->GetString("Key1");
    p->SetInt("Gold", 77);
    const bool writable = p->Writable();
    p.reset();
    if (writable && eng::Prefs::Open(path)->GetInt("Gold") != 77) _exit(4);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status))
    return Fail(i, seed,
                std::string("opening the store died by signal ") + std::to_string(WTERMSIG(status)) +
                    (WTERMSIG(status) == SIGALRM ? " (it hung)" : ""));
  if (WEXITSTATUS(status) == 4) return Fail(i, seed, "a store that took a write did not give it back");
  if (WEXITSTATUS(status) != 0)
    return Fail(i, seed, "opening the store ended with " + std::to_string(WEXITSTATUS(status)));
  return true;
}

constexpr const char* kUsage =
    "usage: fuzz_inputs [--seconds N] [--seed S] [--only I] [--what leveldata|scripts|store|all]\n";

}  // namespace

int main(int argc, char** argv) {
  double seconds = 30;
  unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  int only = -1;
  std::string what = "all";
  for (int a = 1; a < argc; a += 2) {
    const std::string k = argv[a];
    const std::string v = a + 1 < argc ? argv[a + 1] : "";
    const bool number = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos && v.size() < 10;
    if (k == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (k == "--seconds" && number && std::stoi(v) > 0) {
      seconds = std::stoi(v);
    } else if (k == "--seed" && number) {
      seed = static_cast<unsigned>(std::stoul(v));
    } else if (k == "--only" && number) {
      only = std::stoi(v);
    } else if (k == "--what" && (v == "leveldata" || v == "scripts" || v == "store" || v == "all")) {
      what = v;
    } else {
      std::fprintf(stderr, "fuzz_inputs: bad argument %s\n%s", eng::utf8::Printable(k).c_str(), kUsage);
      return 2;
    }
  }
  eng::Log::SetQuiet(true);
  signal(SIGALRM, OnAlarm);
  testing_support::TempDir temp;
  std::printf("fuzz_inputs: %s for %.0f s, seed %u\n", what.c_str(), seconds, seed);
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  int tried[3] = {0, 0, 0};
  for (int i = only >= 0 ? only : 0;; ++i) {
    if (only >= 0 && i > only) break;
    if (only < 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds) break;
    gIteration = i;
    std::seed_seq seq{seed, static_cast<unsigned>(i)};
    std::mt19937 rng(seq);
    const int kind = what == "leveldata" ? 0 : what == "scripts" ? 1 : what == "store" ? 2 : i % 3;
    alarm(60);
    const bool ok = kind == 0   ? LevelDataCase(i, seed, rng, temp.path())
                    : kind == 1 ? ScriptCase(i, seed, rng)
                                : StoreCase(i, seed, rng, temp.path());
    alarm(0);
    if (!ok) return 1;
    ++tried[kind];
  }
  std::printf("fuzz_inputs: passed: %d level-data files, %d scripts, %d stores\n", tried[0], tried[1], tried[2]);
  return 0;
}
