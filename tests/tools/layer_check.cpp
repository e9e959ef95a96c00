// Checks the include structure of the source tree: each layer includes only
// itself and the layers below it (engine <- game <- content <- app; inside the
// engine, core <- the modules <- the platform backends and the loop; inside
// the game, the foundations <- the match model <- services <- shell <- the
// actors <- the director <- the views <- autoplay), no two folders of game/
// include each other in a circle, and no two components of game/ either. A
// component is a file pair, so Player.h/.cpp and UIPlay.h/.cpp that include
// each other's headers count as a circle even when no single header loop exists.
//
// Usage: layer_check ROOT      exit 0 when clean, 1 with one line per fault.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rule {
  std::string folder;                // files under this folder (relative to ROOT) ...
  std::vector<std::string> allowed;  // ... may include only paths under these prefixes
  std::vector<std::string> denied;   // ... and none under these, even where allowed
};

// Inside the game, the folders from the bottom up to the director; an actor,
// the director and a view may include the engine and every folder up to its
// own place in this order.
const std::vector<std::string> kGameOrder = {"game/base/",       "game/shop/",     "game/match/",   "game/objectives/",
                                             "game/services/",   "game/shell/",    "game/stage/",   "game/camera/",
                                             "game/characters/", "game/monsters/", "game/director/"};

std::vector<std::string> Through(const std::string& last, const std::string& own = "") {
  std::vector<std::string> out{"engine/"};
  for (const std::string& f : kGameOrder) {
    out.push_back(f);
    if (f == last) break;
  }
  if (!own.empty()) out.push_back(own);
  return out;
}

// The first matching folder wins, so the narrower folders come first.
const std::vector<Rule> kRules = {
    {"engine/core/", {"engine/core/"}},
    {"engine/runtime/", {"engine/"}},
    {"engine/platform/", {"engine/"}},  // the backends the loop drives, handed the whole engine
    // Fonts and text layout lie below both render and ui: the core and the
    // plain CPU image their glyph atlas is.
    {"engine/text/", {"engine/core/", "engine/text/", "engine/render/Texture.h"}},
    // The renderer takes worlds and finished UI draw lists; it never reaches into the UI.
    {"engine/render/", {"engine/"}, {"engine/runtime/", "engine/platform/", "engine/ui/"}},
    {"engine/", {"engine/"}, {"engine/runtime/", "engine/platform/"}},
    // Inside the game, state lives below what shows it. The foundations (saved
    // keys, screen fit) and the shop's table know only the engine; the match
    // model and the objectives only each other.
    {"game/base/", {"engine/", "game/base/"}},
    {"game/shop/", {"engine/", "game/base/", "game/shop/"}},
    {"game/match/", {"engine/", "game/match/", "game/objectives/"}},
    {"game/objectives/", {"engine/", "game/match/", "game/objectives/"}},
    // Services and the shell offer interfaces and know no match, view or home;
    // a dialog of theirs that stops the game does it through the scene's pause
    // reasons, the one writer of the time scale.
    {"game/services/", {"engine/", "game/base/", "game/services/", "game/match/PauseReasons.h"}},
    {"game/shell/", {"engine/", "game/base/", "game/services/", "game/shell/"}},
    // The actors, each above the ones it acts on (the stage, the camera rig,
    // the characters, the monsters that hunt them), then the director over them all.
    {"game/stage/", Through("game/stage/")},
    {"game/camera/", Through("game/camera/")},
    {"game/characters/", Through("game/characters/")},
    {"game/monsters/", Through("game/monsters/")},
    {"game/director/", Through("game/director/")},
    // The views read everything below them and never each other.
    {"game/hud/", Through("game/director/", "game/hud/")},
    {"game/results/", Through("game/director/", "game/results/")},
    {"game/home/", Through("game/director/", "game/home/")},
    {"game/minigames/", Through("game/director/", "game/minigames/")},
    // The bot plays through every part, as a player's eyes and thumb would.
    {"game/autoplay/", {"engine/", "game/"}},
    // A new folder of game/ has no place yet: it is refused until it is given one.
    {"game/", {}},
    {"content/gallery/", {"engine/", "content/gallery/"}},
    {"content/", {"engine/", "game/", "content/"}},
    {"app/", {"engine/", "game/", "content/", "app/"}},
    // Engine tests lean on the engine's own test support only: the harness and the private session bus.
    {"tests/engine/", {"engine/", "content/gallery/", "support/Harness.h", "support/SessionBus.h"}},
    {"tests/support/Harness", {"engine/", "support/Harness.h"}},
    {"tests/support/SessionBus", {"engine/", "support/SessionBus.h"}},
};

bool IsSource(const fs::path& p) {
  const std::string e = p.extension().string();
  return e == ".h" || e == ".cpp" || e == ".hpp" || e == ".cc";
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

std::vector<std::string> QuotedIncludes(const fs::path& file) {
  static const std::regex re(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, re)) out.push_back(m[1]);
  return out;
}

std::string Component(const std::string& path) { return fs::path(path).replace_extension().string(); }
std::string Folder(const std::string& path) { return fs::path(path).parent_path().generic_string(); }

// Reports each circle of `edges` once: depth-first search over its back edges.
int ReportCircles(std::map<std::string, std::set<std::string>>& edges, const char* what) {
  int faults = 0;
  std::map<std::string, int> state;  // 0 new, 1 on the current path, 2 done
  std::vector<std::string> path;
  std::set<std::set<std::string>> reported;
  std::function<void(const std::string&)> visit = [&](const std::string& c) {
    state[c] = 1;
    path.push_back(c);
    for (const std::string& next : edges[c]) {
      if (state[next] == 1) {
        auto from = std::find(path.begin(), path.end(), next);
        std::set<std::string> loop(from, path.end());
        if (reported.insert(loop).second) {
          std::cout << what << ":";
          for (auto it = from; it != path.end(); ++it) std::cout << ' ' << *it << " ->";
          std::cout << ' ' << next << '\n';
          ++faults;
        }
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[c] = 2;
  };
  std::vector<std::string> nodes;
  for (const auto& [c, e] : edges) nodes.push_back(c);
  for (const std::string& c : nodes)
    if (state[c] == 0) visit(c);
  return faults;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: layer_check ROOT\n";
    return 2;
  }
  const fs::path root = argv[1];
  if (!fs::is_directory(root)) {
    std::cerr << "layer_check: " << root << " is not a folder\n";
    return 2;
  }
  int faults = 0;
  std::map<std::string, std::set<std::string>> gameEdges;    // component -> components it includes
  std::map<std::string, std::set<std::string>> folderEdges;  // game folder -> game folders it includes
  for (const char* top : {"engine", "game", "content", "app", "tests"}) {
    if (!fs::is_directory(root / top)) continue;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root / top))
      if (e.is_regular_file() && IsSource(e.path())) files.push_back(e.path());
    std::sort(files.begin(), files.end());  // a stable report
    for (const fs::path& f : files) {
      const std::string rel = fs::relative(f, root).generic_string();
      const auto rule =
          std::find_if(kRules.begin(), kRules.end(), [&](const Rule& r) { return StartsWith(rel, r.folder); });
      for (const std::string& inc : QuotedIncludes(f)) {
        auto under = [&](const std::vector<std::string>& prefixes) {
          return std::any_of(prefixes.begin(), prefixes.end(),
                             [&](const std::string& a) { return StartsWith(inc, a); });
        };
        if (rule != kRules.end() && (!under(rule->allowed) || under(rule->denied))) {
          std::cout << rel << ": includes \"" << inc << "\", above its layer\n";
          ++faults;
        }
        if (StartsWith(rel, "game/") && StartsWith(inc, "game/") && Component(inc) != Component(rel))
          gameEdges[Component(rel)].insert(Component(inc));
        if (StartsWith(rel, "game/") && StartsWith(inc, "game/") && Folder(inc) != Folder(rel))
          folderEdges[Folder(rel)].insert(Folder(inc));
      }
    }
  }

  // Circles between game folders, then between game components.
  faults += ReportCircles(folderEdges, "folder circle");
  faults += ReportCircles(gameEdges, "include circle");

  if (faults > 0) std::cout << faults << " layer fault(s)\n";
  return faults > 0 ? 1 : 0;
}
