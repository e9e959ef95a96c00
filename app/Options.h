#pragma once
// Command-line options of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/base/PrefKeys.h"

struct Options {
  bool help = false;
  bool headless = false;
  bool fullscreen = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool seeded = false;
  uint64_t seed = 0;
  long frames = 0;        // 0: run until closed
  int mode = -1;          // --mode N: the match mode for --scene Gameplay
  std::string dataDir;    // user data folder
  std::string gameData;   // --game-data DIR: the level data folder; empty: the game's own
  std::string scene;      // start scene; empty: the game's first scene
  std::string script;     // --script FILE
  std::string record;     // --record FILE: every input of the run, as a script that replays it
  bool realtime = false;  // --realtime: a scripted windowed run keeps the real clock
  std::string stats;      // --stats FILE: frame figures as JSON at exit
  bool autoplay = false;  // --autoplay: a bot brain holds the stick and the match plays itself
  // --autoplay-booster: what the bot takes from the booster popup (speed, time, magnet or none)
  std::string autoplayBooster = "none";
  // --epoch N: the wall clock's Unix seconds at start-up (simulated time moves it on)
  std::optional<int64_t> epoch;
  // --network online|offline|auto; empty: auto live, online on simulated time
  std::string network;
  // --notifications desktop|log; empty: desktop live, log on simulated time
  std::string notifications;
  bool logDebug = false;               // --log-debug: debug lines too (every sound started)
  bool noAds = false;                  // --no-ads: the no-ads build (no adverts, every reward at once)
  double adsFill = 1.0;                // --ads-fill F: how often the house advert network fills a load, 0..1
  bool events = false;                 // --events: print the stored events and exit
  std::string eventsService;           // --service S: only this service's events
  double eventsSince = 0;              // --since T: only events at or after Unix time T
  std::string eventsFormat = "table";  // --format table|jsonl|csv
  std::string remoteConfig;            // --remote-config FILE: remote settings over the shipped and cached ones
  std::string consent;  // --consent accept|decline: answers the start-up consent dialog; empty: the player does
  // --render-scale: <0 not given (the saved setting holds), 0 automatic, else 0.5..1
  float renderScale = -1.0f;
  // --set KEY=VALUE (repeatable): saved keys written to the store before the first scene
  std::vector<prefs::KeyValue> sets;
};

// Parses argv; on a malformed or unknown option returns nullopt and sets error.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();
// The user data folder: $XDG_DATA_HOME/huvari-rush (when that is an absolute
// path) or ~/.local/share/huvari-rush.
std::string DefaultUserDir();
