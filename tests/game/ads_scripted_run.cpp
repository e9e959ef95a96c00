// The adverts and the consent played by the game program as a player meets
// them: what the event records hold after an accepted start, the retries of a
// network that never fills, and nothing recorded after a decline.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/Harness.h"

namespace {

using nlohmann::json;
using testing_support::TempDir;

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<json> Lines(const std::string& path) {
  std::vector<json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line, nullptr, false));
  return out;
}

int Game(const std::string& args, const std::string& log) {
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy timeout 300 ") + HUVARI_APP_BINARY + " --headless " +
                          args + " > " + log + " 2>&1";
  return std::system(cmd.c_str());
}

void Script(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

// An accepted start: a match whose booster comes through a video, then the
// home screen left and come back to (its return advert).
TEST(AdsScriptedRun, TheRecordsHoldEveryPaidImpressionAndTheAttributionEvents) {
  TempDir dir;
  const std::string user = dir.path() + "/user";
  ASSERT_EQ(
      Game("--consent accept --autoplay --autoplay-booster speed --mode 2 --seed 4 --frames 900 --data-dir " + user,
           dir.path() + "/match.log"),
      0)
      << Read(dir.path() + "/match.log");
  Script(dir.path() + "/home.txt",
         "wait 8.5s\n"  // the splash, then the home screen
         "app focus off\n"
         "app pause\n"
         "wait 1s\n"
         "app resume\n"
         "app focus on\n"
         "wait 1s\n"
         "dump " +
             dir.path() + "/back.json\n");
  ASSERT_EQ(Game("--window 1280x720 --set Nickname=Mia --data-dir " + user + " --script " + dir.path() + "/home.txt",
                 dir.path() + "/home.log"),
            0);
  const std::string log = Read(user + "/huvari.log");
  EXPECT_NE(log.find("DelayShowInterstitialOpenApp"), std::string::npos);
  const json back = json::parse(Read(dir.path() + "/back.json"), nullptr, false);
  bool advert = false;
  for (const auto& scene : back["scenes"])
    for (const auto& n : scene["nodes"])
      advert |= n["path"] == "MaxController/AdPanel" && n["activeInHierarchy"] == true;
  EXPECT_TRUE(advert) << "no return advert on the home screen";

  std::vector<std::string> attribution;
  for (const json& e : Lines(user + "/events.jsonl"))
    if (e.value("service", "") == "attribution") attribution.push_back(e.value("name", ""));
  for (const char* name : {"af_inters_api_called", "af_inters_displayed", "af_inters_ad_eligible",
                           "af_rewarded_api_called", "af_rewarded_ad_displayed", "af_rewarded_ad_eligible"})
    EXPECT_NE(std::find(attribution.begin(), attribution.end(), name), attribution.end()) << name;

  int impressions = 0;
  const std::vector<std::string> names = {"ad_platform", "ad_unit_name", "ad_source", "ad_format", "value", "currency"};
  for (const json& e : Lines(user + "/events.jsonl")) {
    if (e.value("service", "") != "analytics" || e.value("name", "") != "ad_impression") continue;
    ++impressions;
    const json& p = e["params"];
    ASSERT_EQ(p.size(), 6u) << e.dump();
    EXPECT_EQ(p[0][0], "ad_platform");
    EXPECT_EQ(p[1][0], "ad_source");
    EXPECT_EQ(p[2][0], "ad_unit_name");
    EXPECT_EQ(p[3][0], "ad_format");
    EXPECT_EQ(p[4][0], "value");
    EXPECT_TRUE(p[4][1].is_number());
    EXPECT_EQ(p[5], json::array({"currency", "USD"}));
  }
  EXPECT_GE(impressions, 3);  // the video, the banner, the return advert
}

// A network that never fills, and a player who declined: the retries come at
// 2, 4, 6, 8, 10, 12 and 12 s of real time and nothing is recorded.
TEST(AdsScriptedRun, ANetworkThatNeverFillsRetriesOnItsScheduleAndADeclineRecordsNothing) {
  TempDir dir;
  const std::string user = dir.path() + "/user";
  ASSERT_EQ(Game("--consent decline --ads-fill 0 --frames 3600 --data-dir " + user, dir.path() + "/run.log"), 0);
  const std::string log = Read(user + "/huvari.log");
  const std::regex retry(R"(ads: INTER failed to load \(NO_FILL\); try \d+ in ([0-9.]+) s)");
  std::vector<std::string> delays;
  for (std::sregex_iterator i(log.begin(), log.end(), retry), end; i != end; ++i) delays.push_back((*i)[1]);
  ASSERT_GE(delays.size(), 7u) << log;
  delays.resize(7);
  EXPECT_EQ(delays, (std::vector<std::string>{"2.0", "4.0", "6.0", "8.0", "10.0", "12.0", "12.0"}));
  EXPECT_NE(log.find("consent: declined from the command line"), std::string::npos);
  EXPECT_NE(log.find("personalised adverts off"), std::string::npos);
  EXPECT_EQ(Read(user + "/events.jsonl"), "");
  EXPECT_EQ(Read(user + "/events.pending.jsonl"), "");  // nothing kept waiting either
}
