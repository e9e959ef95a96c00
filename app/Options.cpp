/*
 * Turns the command line into an Options value, and holds the usage text and the rule for the
 * default data folder. ParseOptions walks the arguments once, left to right; small lambdas fetch
 * each option's value, and the two number parsers check text and range before a field is set. The
 * first problem ends the walk with a message in error and no Options at all, so a caller never
 * sees a half-filled set. Nothing is opened or stored here: main acts on the result afterwards,
 * and itself calls DefaultUserDir when no data folder was given.
 */
#include "app/Options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {

// Plain decimal digits only: no sign, no spaces, nothing after (strtol alone
// would take " 2" and "+2").
// 64 bits on every target: a 32-bit long (a browser's wasm, older phones) cannot hold the epoch's range.
bool ParseLong(const std::string& s, long long lo, long long hi, long long& out) {
  // Eighteen digits at most, leading zeros included, so the largest text, 999999999999999999,
  // still fits in 64 bits and strtoll cannot overflow.
  if (s.empty() || s.size() > 18) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  char* end = nullptr;
  // strtoll sets errno on a range error but does not clear it on success, so a value left by an
  // earlier call would look like a failure.
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // Both bounds are inclusive. On any failure out keeps its old value, which callers rely on when
  // they pass a variable that already holds a default.
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

// 0, 1, or digits with one decimal point between them ("0.25", "1.0"), from 0 to 1.
bool ParseFraction(const std::string& s, double& out) {
  if (s.empty() || s.size() > 12) return false;
  int points = 0;
  for (char c : s) {
    if (c == '.')
      ++points;
    else if (c < '0' || c > '9')
      return false;
  }
  // Rejects ".5", "1." and a lone "."; front and back are valid calls because the empty string was
  // turned away above.
  if (points > 1 || s.front() == '.' || s.back() == '.') return false;
  // strtod takes its decimal point from the C numeric locale, so this needs one that uses '.', as
  // the default "C" locale does.
  const double v = std::strtod(s.c_str(), nullptr);
  if (v < 0.0 || v > 1.0) return false;
  out = v;
  return true;
}

}  // namespace

const char* UsageText() {
  // One string literal joined from adjacent pieces, so the pointer stays valid for the whole run
  // and nobody frees it. Defaults quoted in it, such as 1280x720, repeat the initialisers in
  // Options and have to change together with them.
  return "Usage: huvari [options]\n"
         "  --help              show this text\n"
         "  --window WxH        window size in pixels (default 1280x720)\n"
         "  --fullscreen        fill the screen\n"
         "  --seed N            repeatable random draws\n"
         "  --data-dir DIR      user data folder (store, logs); default $XDG_DATA_HOME/huvari-rush\n"
         "  --game-data DIR     read the level data files from DIR instead of the game's own (edited levels)\n"
         "  --scene NAME        start in a registered scene (default: the loading splash, then home)\n"
         "  --mode N            match mode 0-4 when starting in the Gameplay scene\n"
         "  --headless          no window, GL or sound\n"
         "  --frames N          stop after N frames\n"
         "  --script FILE       play a list of input events, waits, dumps and screenshots\n"
         "  --record FILE       write every input of the run with its frame, as a script that replays it\n"
         "  --realtime          a scripted windowed run on the real clock (default: simulated 1/60 s frames)\n"
         "  --stats FILE        write the frame figures as JSON at exit (a windowed run on the\n"
         "                      real clock also prints how steadily the pacer held 60 frames a second)\n"
         "  --autoplay          a bot holds the stick and plays one match (in Gameplay, --mode N) to its\n"
         "                      end, prints how it ended and quits (3 s later with a window; with\n"
         "                      --script it plays every match and the script decides when to stop)\n"
         "  --autoplay-booster B  with --autoplay: speed, time or magnet is taken from the booster popup\n"
         "                      through its video (none, the default, closes the popup)\n"
         "  --epoch N           the wall clock's Unix time at start-up, in seconds; simulated runs\n"
         "                      move it with the simulated seconds (default: the system's clock)\n"
         "  --network M         online, offline or auto (the system's answer): the network access the\n"
         "                      game sees (default: auto live, online on simulated time)\n"
         "  --notifications R   desktop or log: where reminders go (default: desktop live, log on\n"
         "                      simulated time); log writes them to notifications.log in the data folder\n"
         "  --log-debug         write debug lines to the log too (every sound started)\n"
         "  --no-ads            the no-ads build: no adverts, every rewarded action granted at once\n"
         "  --ads-fill F        how often the house advert network fills a load, from 0 to 1 (default 1)\n"
         "  --events            print the stored events (with --data-dir D, --service S, --since T,\n"
         "                      --format table|jsonl|csv) and exit; damaged records are skipped\n"
         "  --remote-config FILE  remote settings (\"ads_interval\", \"resume_ads\") from FILE, over the\n"
         "                      shipped and cached ones\n"
         "  --consent ANSWER    accept or decline: answers the consent dialog of a first start\n"
         "  --set KEY=VALUE     write a saved key (Diamond=5, Nickname=Mia, WinReward=40.5) to the store\n"
         "                      before the first scene; repeatable; for development and bug reports\n"
         "  --render-scale S    draw the 3D view at S (0.5 to 1, two decimals at most) of the window's\n"
         "                      size, or auto (chosen by the frames' work time); kept for the next start\n";
}

// Later options overwrite earlier ones, except --set, which adds to a list. Error is written only
// on failure and should come in empty, because several branches test it to see whether a message
// is already there.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Advances the loop's own i, so the value is consumed and not read as the next option. It
    // takes whatever follows, even text that starts with dashes: "--seed --headless" hands
    // "--headless" to the number check, which refuses it.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // A name or path: an empty one is an error, never "not given" (an empty
    // --data-dir would quietly write to the default folder).
    auto text = [&](std::string& out, const char* what) {
      if (!value(out)) return false;
      if (out.empty()) {
        error = a + " wants " + what + ", not an empty value";
        return false;
      }
      return true;
    };
    std::string v;
    long long n = 0;
    // Parsing goes on after --help, so a bad option later on the line still gives an error instead
    // of the help.
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--log-debug") {
      o.logDebug = true;
    } else if (a == "--render-scale") {
      if (!value(v)) return std::nullopt;
      if (v == "auto") {
        // Zero means automatic and differs from the default of -1, which means not given:
        // ApplyRenderScale saves a 0 as the new setting but leaves the saved one alone for -1.
        o.renderScale = 0.0f;
      } else {
        // "0.5" to "1", at most two decimals: plain digits, nothing else.
        const size_t dot = v.find('.');
        // Both start at 0 because ParseLong may fail or be skipped, and the scale below is worked
        // out before ok is looked at.
        long long whole = 0, frac = 0;
        const std::string fracText = dot == std::string::npos ? "" : v.substr(dot + 1);
        // Without a dot, substr(0, npos) is the whole text. With one, both sides need digits, so
        // ".5" and "1." fail.
        const bool ok = ParseLong(v.substr(0, dot), 0, 1, whole) && fracText.size() <= 2 &&
                        (dot == std::string::npos || ParseLong(fracText, 0, 99, frac));
        // The digit count sets the divisor: "0.5" gives 5 / 10 = 0.5 and "0.75" gives 75 / 100 =
        // 0.75, while "0.05" gives 5 / 100 = 0.05 and is refused as too small.
        const double scale = whole + (fracText.size() == 1 ? frac / 10.0 : frac / 100.0);
        if (!ok || scale < 0.5 || scale > 1.0) {
          error = "--render-scale wants auto or a number from 0.5 to 1";
          return std::nullopt;
        }
        o.renderScale = static_cast<float>(scale);
      }
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--autoplay-booster") {
      if (!value(v)) return std::nullopt;
      if (v != "none" && v != "speed" && v != "time" && v != "magnet") {
        error = "--autoplay-booster wants speed, time, magnet or none";
        return std::nullopt;
      }
      o.autoplayBooster = v;
    } else if (a == "--no-ads") {
      o.noAds = true;
    } else if (a == "--ads-fill") {
      if (!value(v) || !ParseFraction(v, o.adsFill)) {
        // A missing value has already set "needs a value"; only a value that was present but
        // malformed leaves error empty and gets this message.
        if (error.empty()) error = "--ads-fill wants a number from 0 to 1, for example 0.5";
        return std::nullopt;
      }
    } else if (a == "--consent") {
      if (!value(v)) return std::nullopt;
      if (v != "accept" && v != "decline") {
        error = "--consent wants accept or decline";
        return std::nullopt;
      }
      o.consent = v;
    } else if (a == "--events") {
      o.events = true;
    } else if (a == "--service") {
      if (!value(v)) return std::nullopt;
      if (v != "analytics" && v != "attribution" && v != "revenue") {
        error = "--service wants analytics, attribution or revenue";
        return std::nullopt;
      }
      o.eventsService = v;
    } else if (a == "--since") {
      if (!value(v) || !ParseLong(v, 0, 99999999999L, n)) {
        if (error.empty()) error = "--since wants a Unix time in seconds";
        return std::nullopt;
      }
      // At most eleven digits, which a double holds exactly.
      o.eventsSince = static_cast<double>(n);
    } else if (a == "--format") {
      if (!value(v)) return std::nullopt;
      if (v != "table" && v != "jsonl" && v != "csv") {
        error = "--format wants table, jsonl or csv";
        return std::nullopt;
      }
      o.eventsFormat = v;
    } else if (a == "--remote-config") {
      if (!text(o.remoteConfig, "a settings file")) return std::nullopt;
    } else if (a == "--realtime") {
      o.realtime = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--window") {
      if (!value(v)) return std::nullopt;
      auto x = v.find('x');
      long long w, h;
      // The missing 'x' is tested first, and w and h are read only after both parses succeed. The
      // split is at the first 'x', so "1280x720x2" leaves "720x2", which ParseLong refuses.
      if (x == std::string::npos || !ParseLong(v.substr(0, x), 64, 16384, w) ||
          !ParseLong(v.substr(x + 1), 64, 16384, h)) {
        error = "--window wants WxH, for example 1280x720";
        return std::nullopt;
      }
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else if (a == "--seed") {
      if (!value(v) || !ParseLong(v, 0, 2147483647L, n)) {
        if (error.empty()) error = "--seed wants a whole number";
        return std::nullopt;
      }
      // A separate flag, because 0 is a valid seed and could not also stand for "not given".
      o.seeded = true;
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--frames") {
      // Starts at 1 because a frames value of 0 means no limit. The upper bound also fits a 32-bit
      // long, the type of the field on some targets.
      if (!value(v) || !ParseLong(v, 1, 1000000000L, n)) {
        if (error.empty()) error = "--frames wants a positive whole number";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--epoch") {
      // Up to the last second of the year 9999, which every calendar routine can show.
      if (!value(v) || !ParseLong(v, 0, 253402300799LL, n)) {
        if (error.empty()) error = "--epoch wants Unix seconds, a whole number";
        return std::nullopt;
      }
      // The field is optional, so an epoch of 0 still counts as given.
      o.epoch = n;
    } else if (a == "--network") {
      if (!value(v)) return std::nullopt;
      if (v != "online" && v != "offline" && v != "auto") {
        error = "--network wants online, offline or auto";
        return std::nullopt;
      }
      // An explicit "auto" is not the same as leaving the field empty: on simulated time main
      // turns empty into online but keeps "auto".
      o.network = v;
    } else if (a == "--notifications") {
      if (!value(v)) return std::nullopt;
      if (v != "desktop" && v != "log") {
        error = "--notifications wants desktop or log";
        return std::nullopt;
      }
      o.notifications = v;
    } else if (a == "--mode") {
      if (!value(v) || !ParseLong(v, 0, 4, n)) {
        if (error.empty()) error = "--mode wants 0, 1, 2, 3 or 4";
        return std::nullopt;
      }
      o.mode = static_cast<int>(n);
    } else if (a == "--data-dir") {
      if (!text(o.dataDir, "a folder")) return std::nullopt;
    } else if (a == "--game-data") {
      if (!text(o.gameData, "a folder")) return std::nullopt;
    } else if (a == "--scene") {
      if (!text(o.scene, "a scene name")) return std::nullopt;
    } else if (a == "--record") {
      if (!text(o.record, "a file")) return std::nullopt;
    } else if (a == "--script") {
      if (!text(o.script, "a file")) return std::nullopt;
    } else if (a == "--set") {
      if (!value(v)) return std::nullopt;
      std::string why;
      // Pairs are checked here but written by main only once the whole command line has parsed, so
      // a later mistake leaves the store untouched.
      auto kv = prefs::ParseKeyValue(v, why);
      if (!kv) {
        error = "--set " + why;
        return std::nullopt;
      }
      o.sets.push_back(std::move(*kv));
    } else if (a == "--stats") {
      if (!text(o.stats, "a file")) return std::nullopt;
    } else {
      // Also reached by a bare word and by the "--seed=5" form, since names are compared whole.
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  // Checked after the loop so the two options may come in either order. An explicit "none" passes
  // without --autoplay, as it equals the default.
  if (o.autoplayBooster != "none" && !o.autoplay) {
    error = "--autoplay-booster is for --autoplay runs";
    return std::nullopt;
  }
  return o;
}

std::string DefaultUserDir() {
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rule says: it
  // would scatter the player's progress over whatever folder the game starts in.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') return std::string(x) + "/huvari-rush";
  // An empty HOME is passed over like an unset one; otherwise the path would begin at the
  // filesystem root.
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/huvari-rush";
  // Last resort, relative to the folder the game was started in.
  return ".huvari-rush";
}
