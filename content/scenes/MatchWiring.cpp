/*
 * Joins the separately built parts of a match into one running whole. Pointers to the parts go
 * into the scene's match context first, then the model is added to the managers' node and checked,
 * and only then do the parts subscribe to the model's signals. Adverts and the connection gate
 * outlive no assumption here: each is looked up and skipped if absent, and otherwise holds the
 * scene's time under its own pause reason.
 */
#include "content/scenes/MatchWiring.h"

#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "game/characters/Player.h"
#include "game/director/MatchProgress.h"
#include "game/director/MngLogic.h"
#include "game/hud/Tutorial.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/minigames/MiniGames.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/results/Revive.h"
#include "game/results/Win.h"
#include "game/services/LostConnect.h"
#include "game/services/MaxController.h"
#include "game/shell/Setting.h"
#include "game/stage/MngPool.h"

namespace content {

void HoldTimeUnderAdverts(eng::Scene& scene, eng::Node& owner) {
  MaxController* ads = MaxController::ins;
  if (!ads) return;
  PauseReasons& pause = PauseReasons::Of(scene);
  // The callback keeps a reference to the scene's pause reasons, so `owner` must not outlive them.
  ads->screenTaken.Connect(&owner, [&pause](bool taken) {
    if (taken)
      pause.Hold(PauseReason::Advert);
    else
      pause.Release(PauseReason::Advert);
  });
  // The signal may have fired before this connection, so the present state is read once as well.
  if (ads->Showing()) pause.Hold(PauseReason::Advert);
}

// The gate is looked up by node name among the persistent nodes; without that node or its
// component the scene simply runs without this hold.
void HoldTimeUnderGate(eng::Scene& scene, eng::Node& owner) {
  eng::Node* node = eng::Engine::Current().scenes.Persistent().Find("LostConnect");
  LostConnect* gate = node ? node->GetComponent<LostConnect>() : nullptr;
  if (!gate) return;
  PauseReasons& pause = PauseReasons::Of(scene);
  gate->shown.Connect(&owner, [&pause](bool shown) {
    if (shown)
      pause.Hold(PauseReason::NoConnection);
    else
      pause.Release(PauseReason::NoConnection);
  });
  if (gate->Showing()) pause.Hold(PauseReason::NoConnection);
}

MatchState& WireMatch(eng::Scene& scene, const MatchParts& parts) {
  // Checked ahead of Require() because the root receives components before that call.
  if (!parts.root) throw std::logic_error("the match scene has no managers' node");
  MatchContext& match = MatchContext::Create(scene);
  match.mode = parts.mode;
  match.logic = parts.logic;
  match.pool = parts.pool;
  match.ui = parts.ui;
  match.hud = parts.hud;
  match.player = parts.player;
  match.playerNode = parts.player ? &parts.player->node() : nullptr;
  match.followCamera = parts.follow;
  match.look = parts.look;
  match.dataShop = parts.shop;
  match.itemParent = parts.pool ? parts.pool->itemParent : nullptr;
  // A monster absent from this match leaves its patrol pointer unset; the others point into lists
  // the monsters own.
  if (const MngLogic* logic = parts.logic) {
    if (logic->tallgrim) match.patrols.giant = &logic->tallgrim->PatrolList();
    if (logic->nimmara) match.patrols.nimmara = &logic->nimmara->PatrolList();
    if (logic->skrawk) match.patrols.flyer = &logic->skrawk->PatrolList();
  }
  if (parts.ui) {
    parts.ui->uiPlay = parts.hud;
    parts.ui->win = parts.win;
    if (parts.revive) parts.ui->revive = &parts.revive->node();
    if (parts.pause) parts.ui->pause = &parts.pause->node();
  }

  MatchState& state = parts.root->AddComponent<MatchState>();
  state.SetMode(parts.mode);
  state.recorder = &parts.root->AddComponent<MatchProgress>();
  match.state = &state;
  // Must stay before the Connect calls below, which dereference the parts without a null check.
  match.Require();

  parts.logic->Connect(state);
  parts.hud->Connect(state);
  parts.win->Connect(state);
  // A death under an open puzzle closes it before the defeat panel opens: nothing there may tick afterwards.
  MngUI* panels = parts.ui;
  // Connected ahead of the revive part; keep that order.
  state.ended.Connect(parts.root, [panels](const Outcome& outcome) {
    if (outcome.kind == OutcomeKind::Defeat && panels) minigames::CloseAll(*panels);
  });
  parts.revive->Connect(state);
  MngUI* ui = parts.ui;
  state.firstMatch.Connect(parts.root, [ui] {
    // The tutorial is read when the signal fires, so it may be assigned after wiring.
    if (ui->tutorial) ui->tutorial->node().SetActive(true);
  });
  if (Setting* pause = parts.pause) {
    UIPlay* hud = parts.hud;
    pause->resumed.Connect(hud, [hud] { hud->Resume(); });
    MngLogic* logic = parts.logic;
    // The signal carries sound on, the call takes mute: true becomes MuteMonsters(false).
    pause->soundSwitched.Connect(logic, [logic](bool on) { logic->MuteMonsters(!on); });
  }
  HoldTimeUnderAdverts(scene, *parts.root);
  HoldTimeUnderGate(scene, *parts.root);
  if (MaxController* ads = MaxController::ins)
    ads->touchesLost.Connect(parts.hud, [&state] { state.stickReleased.Emit(false); });
  return state;
}

}  // namespace content
