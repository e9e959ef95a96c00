#include "game/minigames/CompleteMiniGame.h"

#include <string>

#include "engine/anim/LegacyClip.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Player.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/minigames/MiniGameKit.h"
#include "game/shell/Sounds.h"

namespace {
constexpr const char* kEnd = "End";
}

void CompleteMiniGame::Init(int k) {
  if (k < 0 || k >= minigames::kPanelCount) {
    eng::Log::Error("mini-game " + std::to_string(k) + " does not exist; nothing completes");
    return;
  }
  // One success for a puzzle, however many taps reported it while it closed.
  if (!node().ActiveSelf() || index != k) sound::Play(Sfx::PuzzleGood);
  index = k;
  node().SetActive(true);
  if (anim) {
    anim->Stop();
    anim->Play();
  }
  // The panel travels with its own End: a second panel solved within the 2 s
  // must not make the first one's End close and tick the second.
  Once(kEnd, kShowTime, [this, k] { End(k); });
}

void CompleteMiniGame::End(int k) {
  MatchContext& match = MatchContext::Of(node());
  if (match.ui)
    if (eng::Node* panel = minigames::PanelOf(*match.ui, k)) panel->SetActive(false);
  node().SetActive(false);
  Player* player = match.player;
  if (player) player->SetTargetAgain();
  // The HUD's tick, the same one a rival's finished station sets; all five win.
  const bool allDone = match.state->MarkFound(k);
  eng::Log::Info("match: the player solved station puzzle " + std::to_string(k));
  // The station counts: its sting, unless it was the last and the victory sounds instead.
  if (!allDone) {
    sound::Play(Sfx::StationSolved);
    return;
  }
  DirectorItem* arrow = match.guide ? match.guide : player ? player->directorItem : nullptr;
  if (arrow) arrow->node().SetActive(false);
  match.state->Win();
}

void CompleteMiniGame::Close() {
  Cancel(kEnd);
  if (anim) anim->Stop();
  node().SetActive(false);
}

void CompleteMiniGame::Solved(const eng::Node& from, int k) {
  const MngUI* ui = MatchContext::Of(from).ui;
  auto* overlay = ui && ui->completeMini ? ui->completeMini->GetComponent<CompleteMiniGame>() : nullptr;
  if (!overlay) {
    eng::Log::Error("mini-game " + std::to_string(k) + " is solved, but the scene has no completion overlay");
    return;
  }
  overlay->Init(k);
}
