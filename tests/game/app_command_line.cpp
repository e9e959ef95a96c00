// The game program's command line: what starts, what is refused and how.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/prefs/Prefs.h"
#include "support/Harness.h"

namespace {

struct GameRun {
  int status;
  std::string output;
};

GameRun Game(const std::string& args, const std::string& dir) {
  const std::string out = dir + "/out.txt";
  const std::string cmd =
      std::string("SDL_AUDIODRIVER=dummy timeout 300 ") + HUVARI_APP_BINARY + " " + args + " > " + out + " 2>&1";
  const int raw = std::system(cmd.c_str());
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ss.str()};
}

}  // namespace

TEST(CommandLine, GoodOptionsRunAndBadOnesPrintTheUsage) {
  testing_support::TempDir dir;
  const std::string data = " --data-dir " + dir.path() + "/user";
  struct Case {
    std::string args;
    int status;
    const char* mustSay;
  } cases[] = {
      {"--help", 0, "Usage: huvari"},
      {"--headless --frames 3 --seed 7" + data, 0, "starting in scene Loading"},
      {"--headless --frames 3 --scene Gameplay --mode 4" + data, 0, "navmesh for map \"BigMap6\""},
      {"--bogus", 2, "unknown option --bogus"},
      {"--window 12", 2, "--window wants WxH"},
      {"--mode 7", 2, "--mode wants 0, 1, 2, 3 or 4"},
      {"--frames", 2, "--frames"},
      {"--seed -3", 2, "--seed wants a whole number"},
      {"--headless --scene Nowhere" + data, 2, "no scene named Nowhere"},
      {"--help", 0, "--autoplay-booster B"},
      {"--headless --autoplay --autoplay-booster time --frames 60 --mode 0 --consent accept" + data, 0,
       "takes the time booster"},
      {"--consent maybe", 2, "--consent wants accept or decline"},
      {"--ads-fill 1.5", 2, "--ads-fill wants a number from 0 to 1"},
      {"--ads-fill .5", 2, "--ads-fill wants a number from 0 to 1"},
      {"--ads-fill -0", 2, "--ads-fill wants a number from 0 to 1"},
      {"--headless --frames 3 --ads-fill 0.25 --no-ads --consent decline" + data, 0, "starting in scene Loading"},
      {"--autoplay --autoplay-booster ice", 2, "--autoplay-booster wants speed, time, magnet or none"},
      {"--autoplay-booster speed", 2, "--autoplay-booster is for --autoplay runs"},
      // Values are taken exactly: no spaces, no sign, nothing empty.
      {"--mode ' 2'", 2, "--mode wants 0, 1, 2, 3 or 4"},
      {"--mode +2", 2, "--mode wants 0, 1, 2, 3 or 4"},
      {"--mode '2 '", 2, "--mode wants 0, 1, 2, 3 or 4"},
      {"--frames +5", 2, "--frames wants a positive whole number"},
      {"--seed ' 7'", 2, "--seed wants a whole number"},
      {"--window '+800x600'", 2, "--window wants WxH"},
      {"--window '800x 600'", 2, "--window wants WxH"},
      {"--scene ''", 2, "--scene wants a scene name, not an empty value"},
      {"--data-dir ''", 2, "--data-dir wants a folder, not an empty value"},
      {"--script ''", 2, "--script wants a file, not an empty value"},
      {"--stats ''", 2, "--stats wants a file, not an empty value"},
      // An option's bytes reach the terminal escaped, never as control codes.
      {"\"$(printf '%s\\033[2J' --bogus)\"", 2, "unknown option --bogus\\x1B[2J"},
  };
  for (const Case& c : cases) {
    const GameRun r = Game(c.args, dir.path());
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.mustSay), std::string::npos) << c.args << "\n" << r.output;
  }
  // A wrong scene name shows the usage and the scenes there are.
  const GameRun r = Game("--headless --scene Nope" + data, dir.path());
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("Usage: huvari"), std::string::npos) << r.output;
  const size_t list = r.output.find("Scenes: ");
  ASSERT_NE(list, std::string::npos) << r.output;
  const std::string names = r.output.substr(list, r.output.find('\n', list) - list);
  EXPECT_NE(names.find("Gameplay"), std::string::npos) << names;
  EXPECT_NE(names.find("Gallery"), std::string::npos) << names;
}

TEST(CommandLine, TheUserDataFolderGetsTheLogAndTheStore) {
  testing_support::TempDir dir;
  const GameRun r = Game("--headless --frames 2 --data-dir " + dir.path() + "/user", dir.path());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(std::ifstream(dir.path() + "/user/huvari.log").good());
  EXPECT_TRUE(std::ifstream(dir.path() + "/user/prefs.db").good());
}

// --frames N runs exactly N frames (1 included: the frame that opens the first
// scene), and --stats counts them in the file it writes at exit.
TEST(CommandLine, FramesLimitTheRunAndStatsCountThem) {
  testing_support::TempDir dir;
  for (int frames : {1, 2, 5}) {
    const std::string stats = dir.path() + "/stats" + std::to_string(frames) + ".json";
    // timeout: a run that ignored its limit would otherwise never end.
    const GameRun r = Game(
        "--headless --frames " + std::to_string(frames) + " --stats " + stats + " --data-dir " + dir.path() + "/user",
        dir.path());
    ASSERT_EQ(r.status, 0) << frames << "\n" << r.output;
    std::ifstream in(stats);
    ASSERT_TRUE(in.good()) << frames << "\n" << r.output;
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frames"].get<long>(), frames);
    EXPECT_GE(j["workMs"]["max"].get<double>(), j["workMs"]["p50"].get<double>());
    EXPECT_GT(j["peakRssMb"].get<double>(), 1.0);
    EXPECT_TRUE(j["firstDrawnFrameMs"].is_null());  // headless runs draw nothing
  }
  // A file that cannot be written is reported; the run itself still succeeds.
  const GameRun bad =
      Game("--headless --frames 1 --stats " + dir.path() + "/no/such/dir/s.json --data-dir " + dir.path() + "/user",
           dir.path());
  EXPECT_EQ(bad.status, 0) << bad.output;
  EXPECT_NE(bad.output.find("cannot write the frame figures"), std::string::npos) << bad.output;
}

// --log-debug lists every clip a match starts; without it the log has no debug lines.
TEST(CommandLine, LogDebugListsTheSoundsOfAScriptedMatch) {
  testing_support::TempDir dir;
  const std::string match = "--headless --consent accept --scene Gameplay --mode 4 --seed 3 --script " +
                            std::string(HUVARI_TEST_FIXTURES) + "/race_sounds.txt --data-dir " + dir.path() + "/user";
  const GameRun r = Game(match + " --log-debug", dir.path());
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* sound : {"sound 12 (gate opening)", "running loop 1 (running loop)", "sound 8 (pick-up)",
                            "sound 10 (death)", "sound 9 (clock tick)", "Tallgrim sound 18 (giant's footstep)"})
    EXPECT_NE(r.output.find(std::string("[debug] ") + sound), std::string::npos) << sound << "\n" << r.output;
  // The managers a direct start builds itself are wired as the loading screen's are.
  EXPECT_EQ(r.output.find("no advert network"), std::string::npos);
  const GameRun quiet = Game(match, dir.path());
  ASSERT_EQ(quiet.status, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find("[debug]"), std::string::npos);
}

namespace {

std::string ModeOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return "missing";
  char text[8];
  std::snprintf(text, sizeof text, "%03o", st.st_mode & 0777);
  return text;
}

// A copy of the game's level data with one file replaced.
void LevelDataWith(const std::string& dir, const std::string& file, const std::string& text) {
  std::filesystem::create_directories(dir);
  for (const auto& e : std::filesystem::directory_iterator(HUVARI_DATA_DIR))
    std::filesystem::copy_file(e.path(), dir + "/" + e.path().filename().string());
  std::ofstream(dir + "/" + file + ".json", std::ios::trunc) << text;
}

}  // namespace

// A headless autoplay of a match that cannot be set up ends at once as
// "halted", with a failing status and the one reason in the log, instead of
// waiting for a match that will never begin.
TEST(CommandLine, AnAutoplayWhoseSetUpFailsEndsAtOnceAsHalted) {
  struct Case {
    int mode;
    const char* file;
    const char* text;
    const char* reason;
  } cases[] = {
      {0, "Nickname", R"({"rivals": ["a", "b"]})", "level data \"Nickname\" must be an array of names"},
      {2, "ItemPos", R"([{"x": 1, "y": 2}, {"x": 1e400, "y": 0}])",
       "level data \"ItemPos\" entry 1: \"x\" 1e400 is too large a number"},
      {4, "PosCombine", "{\"tallgrim\": [\xFF]}", "level data \"PosCombine\".tallgrim entry 0: not valid JSON"},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    LevelDataWith(dir.path() + "/data", c.file, c.text);
    const std::string stats = dir.path() + "/stats.json";
    const GameRun r = Game("--headless --autoplay --seed 1 --mode " + std::to_string(c.mode) + " --game-data " +
                               dir.path() + "/data --data-dir " + dir.path() + "/user --stats " + stats,
                           dir.path());
    EXPECT_EQ(r.status, 1) << c.file << "\n" << r.output;
    EXPECT_NE(r.output.find("ended by halted after 0.0 s of match time"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(std::string("the match was not set up: ") + c.reason), std::string::npos) << r.output;
    // Said once, and nothing after it blames another file.
    size_t errors = 0;
    for (size_t at = r.output.find("[error]"); at != std::string::npos; at = r.output.find("[error]", at + 1)) ++errors;
    EXPECT_EQ(errors, 1u) << r.output;
    EXPECT_EQ(r.output.find("\xFF"), std::string::npos) << "a raw byte reached the terminal";
    // Within a second of the game's clock: the set-up frame, the bot's look and the quit.
    std::ifstream in(stats);
    ASSERT_TRUE(in.good()) << r.output;
    EXPECT_LE(nlohmann::json::parse(in)["frames"].get<long>(), 60) << r.output;
  }
}

// The user data folder follows the XDG rule (a relative XDG_DATA_HOME is
// ignored, so progress never lands in whatever folder the game started in),
// is made for the player alone, and every file the game writes there (the
// store, the log, the event store) is readable by the player alone.
TEST(CommandLine, TheUserDataFolderIsThePlayersAloneAndFollowsTheXdgRule) {
  testing_support::TempDir dir;
  const std::string home = dir.path() + "/home";
  std::filesystem::create_directories(home);
  const std::string cmd =
      "cd " + dir.path() + " && umask 022 && HOME=" + home +
      " XDG_DATA_HOME=relative/share SDL_AUDIODRIVER=dummy timeout 300 " + HUVARI_APP_BINARY +
      " --headless --consent accept --autoplay --autoplay-booster time --mode 0 --seed 3 --frames 900 > " + dir.path() +
      "/out.txt 2>&1";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/relative"));
  const std::string user = home + "/.local/share/huvari-rush";
  for (const std::string& folder : {home + "/.local", home + "/.local/share", user})
    EXPECT_EQ(ModeOf(folder), "700") << folder;
  for (const char* file : {"prefs.db", "huvari.log", "events.jsonl"})
    EXPECT_EQ(ModeOf(user + "/" + file), "600") << file;
}

// --set seeds a store before the first scene reads it: every type of key, a
// value that holds '=' and spaces, and a bad --set refused before anything is written.
TEST(CommandLine, SetSeedsTheStoreWithCheckedValuesOfEachKeysType) {
  testing_support::TempDir dir;
  const std::string user = dir.path() + "/user";
  const GameRun r = Game("--headless --frames 2 --data-dir " + user +
                             " --set Diamond=5 --set Gold=1000 --set Use_1=-1 --set Buy_2_7=1 --set WinReward=40.5"
                             " --set 'Nickname=Mia = me' --set Diamond=6",
                         dir.path());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("store: Gold set to 1000"), std::string::npos) << r.output;
  {
    auto store = eng::Prefs::Open(user + "/prefs.db");
    EXPECT_EQ(store->GetInt("Diamond"), 6);  // the last one given
    EXPECT_EQ(store->GetInt("Gold"), 1000);
    EXPECT_EQ(store->GetInt("Use_1", 5), -1);
    EXPECT_EQ(store->GetInt("Buy_2_7"), 1);
    EXPECT_FLOAT_EQ(store->GetFloat("WinReward"), 40.5f);
    EXPECT_EQ(store->GetString("Nickname"), "Mia = me");
  }
  struct Bad {
    const char* set;
    const char* mustSay;
  } bad[] = {
      {"Diamond", "--set wants KEY=VALUE"},
      {"=5", "--set wants KEY=VALUE"},
      {"Diamonds=5", "no saved key is named Diamonds"},
      {"Buy_2=1", "no saved key is named Buy_2"},
      {"Diamond=five", "Diamond holds a whole number, not \"five\""},
      {"Diamond=", "Diamond holds a whole number"},
      {"Diamond=+5", "Diamond holds a whole number"},
      {"Diamond=3000000000", "Diamond holds a whole number"},
      {"Gold=1.5", "Gold holds a whole number"},
      {"WinReward=lots", "WinReward holds a number"},
      {"WinReward=inf", "WinReward holds a number"},
      {"WinReward=1e99", "WinReward holds a number"},
  };
  for (const Bad& b : bad) {
    const GameRun refused =
        Game("--headless --frames 2 --data-dir " + user + " --set Gold=1 --set '" + b.set + "'", dir.path());
    EXPECT_EQ(refused.status, 2) << b.set << "\n" << refused.output;
    EXPECT_NE(refused.output.find(b.mustSay), std::string::npos) << b.set << "\n" << refused.output;
  }
  auto store = eng::Prefs::Open(user + "/prefs.db");
  EXPECT_EQ(store->GetInt("Gold"), 1000);  // no refused run wrote its good --set either
}
