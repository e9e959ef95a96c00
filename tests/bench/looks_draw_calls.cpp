// Draw calls of dressed characters, from the frame figures, in an offscreen
// window at 1280x720 and 2400x1080:
//  - "LineUp": the player and nine rivals of a fight side by side, every one
//    in a distinct skin with its drawn hat and weapon and its name tag;
//  - the real fight ("Gameplay", mode 1) one second in, all ten crowded in
//    the start area with their tags.
// Each prints the frame's draw calls and the share of the looks (the same
// frame drawn again with every hat, weapon and name tag hidden).
// Goal: the whole frame at most 100 calls (the match's render budget).
//   bench_looks_draw_calls            both scenes at both sizes
//   bench_looks_draw_calls SCENE W H  one run (SCENE: LineUp or Fight)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "game/characters/Nickname.h"
#include "support/Harness.h"

namespace {

constexpr int kGoal = 100;

// What dressing and the tags added: tags, and whatever hangs on the hat bone
// and the weapon hand besides the model's own parts.
void CollectLooks(eng::Node& n, std::vector<eng::Node*>& out) {
  if (n.GetComponent<Nickname>()) out.push_back(&n);
  const std::string& name = n.Name();
  const bool hatBone = name == "Bone" && n.Parent() && n.Parent()->Name() == "character_bones";
  for (size_t i = 0; i < n.ChildCount(); ++i) {
    eng::Node& c = *n.Child(i);
    if (name == "weapon_hand.R" || (hatBone && c.Name() != "Bone.001" && c.Name() != "Body"))
      out.push_back(&c);
    else
      CollectLooks(c, out);
  }
}

int RunOne(const std::string& which, int width, int height) {
  eng::Log::SetQuiet(true);
  eng::VirtualClock* clock = nullptr;
  auto engine = testing_support::MakeOffscreenEngine(width, height, &clock);
  if (!engine) {
    std::printf("%s %dx%d: no offscreen GL ES 3 window\n", which.c_str(), width, height);
    return 1;
  }
  content::RegisterScenes(engine->scenes);
  if (which == "Fight")
    content::LoadMatch(engine->scenes, MatchMode::Fight);
  else
    engine->scenes.LoadScene("LineUp");
  auto frame = [&] {
    clock->Advance(1.0 / 60.0);
    engine->RunFrame();
    return engine->platform().LastDrawCounters().drawCalls;
  };
  for (int i = 0; i < 60; ++i) frame();
  eng::Scene* scene = engine->scenes.Active();
  std::vector<eng::Node*> looks;
  for (size_t i = 0; scene && i < scene->RootCount(); ++i) CollectLooks(*scene->Root(i), looks);
  const int with = frame();
  for (eng::Node* n : looks) n->SetActive(false);
  const int without = frame();
  const bool over = with > kGoal;
  std::printf("%-6s %4dx%-4d  draw calls %3d, of them hats, weapons and tags %2d (%zu objects)%s\n", which.c_str(),
              width, height, with, with - without, looks.size(), over ? "  (over the goal)" : "");
  std::fflush(stdout);
  return over ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc >= 4) return RunOne(argv[1], std::atoi(argv[2]), std::atoi(argv[3]));
  std::printf("Draw calls per frame with ten dressed characters (goal: at most %d)\n", kGoal);
  std::fflush(stdout);
  const int sizes[][2] = {{1280, 720}, {2400, 1080}};
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof(self) - 1) <= 0) std::strncpy(self, argv[0], sizeof(self) - 1);
  int failures = 0;
  for (const char* which : {"LineUp", "Fight"})
    for (const auto& s : sizes) {
      const std::string cmd =
          std::string("'") + self + "' " + which + " " + std::to_string(s[0]) + " " + std::to_string(s[1]);
      if (std::system(cmd.c_str()) != 0) ++failures;
    }
  return failures == 0 ? 0 : 1;
}
