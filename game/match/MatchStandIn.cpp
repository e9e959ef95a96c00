#include "game/match/MatchStandIn.h"

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "game/characters/Human.h"
#include "game/match/EleRank.h"
#include "game/match/Mng.h"
#include "game/match/MngLogic.h"
#include "game/match/MngPool.h"
#include "game/match/MngUI.h"
#include "game/match/UIPlay.h"
#include "game/monsters/ZenMontain.h"
#include "game/shell/PrefKeys.h"

void MatchStandIn::Start() {
  MngLogic* logic = Mng::ins ? Mng::ins->logic : nullptr;
  if (!logic) return;
  setUp_ = logic->Init();
  if (!setUp_) return;
  logic->StartGame();
  // What the end of the countdown does for the field: the backdrop goes and
  // the start gate rises out of the way, then the rivals may set off.
  UIPlay* hud = Mng::ins->ui ? Mng::ins->ui->uiPlay : nullptr;
  if (hud && hud->bgTimeStart) hud->bgTimeStart->SetActive(false);
  if (hud && MngLogic::indexMode == 4 && hud->eleRanks[0] && hud->eleRanks[9]) {
    // The race shows its standings from the start.
    if (eng::Node* rows = hud->eleRanks[0]->node().Parent(); rows && rows->Parent()) rows->Parent()->SetActive(true);
    hud->SetRankRow(9, "#9", prefs::Nickname().Get());
  }
  eng::Node* gate = logic->bigMap ? logic->bigMap->doorCheckPoint : nullptr;
  auto release = [] {
    if (!Mng::ins || !Mng::ins->pool) return;
    for (Human* h : Mng::ins->pool->humans) h->Play();
  };
  if (!gate) {
    release();
    return;
  }
  eng::Tweens::LocalMoveY(*gate, 17.5f, 0.5f)
      ->SetEase(eng::Ease::Linear)
      ->SetTarget(gate)
      ->OnComplete([gate, release] {
        gate->SetActive(false);
        release();
      });
}
