#include "support/ReplayLoop.h"

#include <unistd.h>

#include <cstdio>

#include "content/Scenes.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/LoadingScene.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "game/characters/Player.h"
#include "game/home/Home.h"
#include "game/home/MngHome.h"
#include "game/home/ModeUI.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/results/ClaimReward.h"
#include "game/results/Revive.h"
#include "game/results/Win.h"
#include "game/services/HouseAds.h"
#include "game/services/MaxController.h"
#include "game/services/RemoteSettings.h"

namespace testing_support {

double ResidentMb() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0.0;
  long pages = 0, resident = 0;
  const int n = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  if (n != 2) return 0.0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string ReplayFigures::Text() const {
  char line[256];
  std::snprintf(line, sizeof line, "nodes %zu (persistent %zu), tweens %zu, tasks %zu, timers %zu, resident %.1f MB",
                nodes, persistentNodes, tweens, tasks, timers, rssMb);
  return line;
}

ReplayLoop::ReplayLoop(eng::Engine& engine, MatchMode mode, uint64_t seed) : engine_(engine), mode_(mode) {
  // Every match draws the same numbers from its start: they are built alike,
  // so what is left over from an earlier one would show in the figures.
  engine_.scenes.Register("Gameplay", [this, seed](eng::Scene& scene) {
    engine_.random.Seed(seed);
    content::BuildGameplay(scene);
  });
  // The player answered the consent dialog at an earlier start; the loading
  // screen of each replay then finds the managers already there.
  content::ServiceSettings answered;
  answered.consent = UMPManager::Preset::Accept;
  content::BuildKeptManagers(engine_.scenes.Persistent(), answered);
  content::LoadMatch(engine_.scenes, mode_);
  Step();
  // Every declined answer shows its interstitial, and the controller keeps no
  // interval wait running that would blur the count of waiting tasks.
  remote::Current().ApplyText(R"({"ads_interval": 0})", "the replay loop");
  if (!RunUntilPlaying()) failure_ = "the first match never began";
}

void ReplayLoop::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_.RunFrame();
}

void ReplayLoop::StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

MatchContext* ReplayLoop::Match() const {
  eng::Scene* s = engine_.scenes.Active();
  return s ? s->FindModule<MatchContext>() : nullptr;
}

bool ReplayLoop::RunUntilPlaying() {
  for (int i = 0; i < 60 * 30; ++i) {
    if (MatchContext* m = Match(); m && m->Playing()) return true;
    Step();
  }
  return false;
}

void ReplayLoop::CloseAdvertWhenItMay() {
  HouseAds* ads = MaxController::ins ? MaxController::ins->node().GetComponent<HouseAds>() : nullptr;
  if (!ads || !ads->Showing() || ads->ShowingRewarded()) return;
  StepSeconds(ads->interstitialSeconds + 0.1f);
  ads->Close();
}

ReplayFigures ReplayLoop::Figures() const {
  ReplayFigures f;
  if (eng::Scene* s = engine_.scenes.Active()) f.nodes = s->NodeCount();
  f.persistentNodes = engine_.scenes.Persistent().NodeCount();
  f.tweens = engine_.tweens().Count();
  f.tasks = engine_.tasks.Count();
  f.timers = engine_.timers.Count();
  for (const std::string& t : engine_.timers.Describe()) f.timerNames += t + " ";
  f.rssMb = ResidentMb();
  return f;
}

bool ReplayLoop::Next(int i, ReplayFigures& out) {
  MatchContext* match = Match();
  if (!match || !match->Playing() || !match->ui || !match->ui->win || !match->ui->revive) {
    failure_ = "no running match with its panels";
    return false;
  }
  Win& win = *match->ui->win;
  Revive& revive = *match->ui->revive->GetComponent<Revive>();
  ClaimReward* claim = match->ui->claimReward ? match->ui->claimReward->GetComponent<ClaimReward>() : nullptr;
  static const char* answers[4] = {"time-out, no thanks", "death, the diamond's video", "victory, no thanks",
                                   "victory, the claim's video"};
  const int answer = i % 4;
  // Reads empty once the match scene is gone (its memory may serve the next one).
  const eng::Handle<eng::Component> old(&win);
  out = {};
  switch (answer) {
    case 0:
      match->state->RunOut();
      StepSeconds(3.1f);
      revive.NoThanks();
      break;
    case 1:
      match->player->Die();
      StepSeconds(0.5f);
      revive.GetDiamond();
      break;
    default:
      match->state->Win();
      StepSeconds(0.6f);
      // A completed ladder rung offers its skin first; declining it brings no thanks 3 s later.
      if (claim && claim->node().ActiveSelf()) {
        claim->LoseIt();
        StepSeconds(0.1f);
      }
      if (answer == 2) {
        StepSeconds(3.1f);
        win.NoThanks();
      } else {
        win.ClaimReward();
      }
      break;
  }
  // The rewarded videos play to their end; an interstitial is closed once it may be.
  Step();
  CloseAdvertWhenItMay();
  for (int k = 0; k < 60 * 10 && old; ++k) Step();
  if (old) {
    failure_ = std::string("the answer \"") + answers[answer] + "\" did not leave the match";
    return false;
  }
  CloseAdvertWhenItMay();
  // A victory's exits go home; the next match starts from its card there, as a player's tap would.
  for (int k = 0; k < 60 * 30 && !Match() && !MngHome::ins; ++k) Step();
  if (MngHome::ins && MngHome::ins->home) {
    Step(2);
    ModeUI* card = MngHome::ins->home->modeUIs.at(static_cast<size_t>(IndexOf(mode_)));
    if (!ModeUI::Playable(card->index)) {
      failure_ = "the mode's card is locked at home";
      return false;
    }
    card->Play();
  }
  if (!RunUntilPlaying()) {
    failure_ = "the replayed match never began";
    return false;
  }
  MatchContext* next = Match();
  if (!next || next->mode != mode_) {
    failure_ = "the replay is not of the same mode";
    return false;
  }
  StepSeconds(2.0f);
  out = Figures();
  out.answer = answers[answer];
  return true;
}

}  // namespace testing_support
