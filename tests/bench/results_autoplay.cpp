// The ends of autoplayed matches against the store: for 20 seeds in every
// mode the bot plays the real match scene headless to its end, which must be
// the victory, revive or defeat panel; the panel is answered (no thanks, or
// the video on odd seeds) and, once the process's engine is gone, the store
// file is opened afresh and its gold, diamonds, victories and defeats must be
// what the panels paid. Prints one line a match; exits 1 on any mismatch.
//
//   ./build/bench/tests/bench/bench_results_autoplay [seeds, default 20]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/Scenes.h"
#include "content/scenes/GameplayScene.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/autoplay/Autoplay.h"
#include "game/base/PrefKeys.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/results/ClaimReward.h"
#include "game/results/Revive.h"
#include "game/results/Win.h"
#include "game/services/HouseAds.h"
#include "game/services/MaxController.h"
#include "support/Harness.h"

namespace {

struct Ledger {
  int gold = 0, diamonds = 0, wins = 0, losses = 0;
  bool operator==(const Ledger&) const = default;
  std::string Text() const {
    return "gold " + std::to_string(gold) + ", diamonds " + std::to_string(diamonds) + ", wins " +
           std::to_string(wins) + ", defeats " + std::to_string(losses);
  }
};

Ledger ReadStore(const std::string& dir, int mode) {
  auto store = eng::Prefs::Open(dir + "/prefs.db");
  Ledger l;
  l.gold = store->GetInt(prefs::Gold().Name());
  l.diamonds = store->GetInt(prefs::Diamond().Name());
  l.wins = store->GetInt(prefs::WinMode(mode).Name());
  l.losses = store->GetInt(prefs::LoseMode(mode).Name());
  return l;
}

struct Run {
  std::string ending, panel, answer;
  bool ok = false;
};

// Plays one match to its end, answers its panel and adds what that paid to `paid`.
Run PlayOne(const std::string& dir, MatchMode mode, uint64_t seed, Ledger& paid) {
  Run run;
  eng::EngineConfig config;
  config.dataDir = HUVARI_DATA_DIR;
  config.userDir = dir;
  config.seeded = true;
  config.seed = seed;
  config.simulatedFrameDelta = 1.0 / 60.0;
  eng::Engine engine(std::move(config));
  content::RegisterScenes(engine.scenes);
  // The replay's build runs while the finished match still stands: the
  // arrow's zone is read there, as the claim's reward was paid with it.
  int loads = 0, zoneAtPay = -2;
  engine.scenes.Register("Gameplay", [&](eng::Scene& scene) {
    if (++loads > 1)
      if (MatchContext* old = engine.scenes.Active()->FindModule<MatchContext>(); old && old->ui && old->ui->win)
        zoneAtPay = old->ui->win->tmpCheck;
    content::BuildGameplay(scene);
  });
  content::LoadMatch(engine.scenes, mode);
  engine.RunFrame();
  eng::Scene& scene = *engine.scenes.Active();
  MatchContext& match = MatchContext::Of(scene);
  Autoplay& bot = scene.CreateNode("Bot").AddComponent<Autoplay>();
  for (int f = 0; f < 60 * 200 && !bot.Ended(); ++f) engine.RunFrame();
  run.ending = bot.Ended() ? Autoplay::Name(bot.Current().ending) : "none";
  Win* win = match.ui ? match.ui->win : nullptr;
  Revive* revive = match.ui && match.ui->revive ? match.ui->revive->GetComponent<Revive>() : nullptr;
  if (!win || !revive) return run;
  const eng::Handle<eng::Component> alive(win);
  auto step = [&engine](float seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) engine.RunFrame();
  };
  const bool video = seed % 2 == 1;
  const int before = loads;
  if (win->node().ActiveSelf()) {
    run.panel = "victory";
    paid.wins += 1;
    paid.diamonds += 1;  // the scene's diamond text, granted as the panel opened
    step(0.6f);
    if (auto* claim = match.ui->claimReward ? match.ui->claimReward->GetComponent<ClaimReward>() : nullptr;
        claim && claim->node().ActiveSelf()) {
      claim->LoseIt();  // a completed rung's skin, declined
      step(0.1f);
    }
    const int gold = win->goldEarn;
    if (video) {
      run.answer = "claim";
      win->ClaimReward();
      for (int f = 0; f < 60 * 20 && loads == before; ++f) engine.RunFrame();
      if (zoneAtPay >= 0) paid.gold += gold * Win::Multiplier(zoneAtPay);
      paid.diamonds += 1;
    } else {
      run.answer = "no thanks";
      step(3.1f);
      win->NoThanks();
      paid.gold += gold;
    }
  } else if (revive->node().ActiveSelf()) {
    const bool died = revive->getDiamond && revive->getDiamond->ActiveSelf();
    run.panel = died ? "defeat" : "revive";
    if (died) paid.losses += 1;
    step(3.1f);
    if (died && video) {
      run.answer = "diamond";
      revive->GetDiamond();
      paid.diamonds += 1;
    } else {
      run.answer = "no thanks";
      revive->NoThanks();
      if (!died) paid.losses += 1;
    }
  } else {
    run.panel = "none";
    return run;
  }
  for (int f = 0; f < 60 * 20 && loads == before; ++f) engine.RunFrame();
  run.ok = loads > before && !alive;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 20;
  if (argc > 1) seeds = std::max(1, std::atoi(argv[1]));
  eng::Log::SetQuiet(true);
  int failures = 0;
  for (int m = 0; m <= 4; ++m) {
    const MatchMode mode = static_cast<MatchMode>(m);
    testing_support::TempDir dir;  // one store for the mode's matches
    Ledger paid;
    for (int s = 1; s <= seeds; ++s) {
      const Run run = PlayOne(dir.path(), mode, static_cast<uint64_t>(s), paid);
      const Ledger stored = ReadStore(dir.path(), m);
      const bool match = run.ok && stored == paid;
      failures += match ? 0 : 1;
      std::printf("mode %d seed %2d: ended by %-7s on the %-7s panel, answered %-9s store: %s%s\n", m, s,
                  run.ending.c_str(), run.panel.c_str(), (run.answer + ";").c_str(), stored.Text().c_str(),
                  match ? "" : ("   MISMATCH, paid " + paid.Text()).c_str());
      std::fflush(stdout);
      if (!match) paid = stored;  // the next match is judged on its own
    }
  }
  std::printf("%s: %d of %d matches differ\n", failures ? "FAILED" : "OK", failures, seeds * 5);
  return failures ? 1 : 0;
}
