#include "game/match/MatchStandIn.h"

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "game/characters/Human.h"
#include "game/hud/EleRank.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MngLogic.h"
#include "game/match/MngPool.h"
#include "game/monsters/ZenMontain.h"
#include "game/shell/PrefKeys.h"

void MatchStandIn::Start() {
  MatchContext& match = MatchContext::Of(node());
  MngLogic* logic = match.logic;
  if (!logic) return;
  setUp_ = logic->Init();
  if (!setUp_) return;
  logic->StartGame();
  // What the end of the countdown does for the field: the backdrop goes and
  // the start gate rises out of the way, then the rivals may set off.
  UIPlay* hud = match.hud;
  if (hud && hud->bgTimeStart) hud->bgTimeStart->SetActive(false);
  if (hud && match.Settings().standings && hud->eleRanks[0] && hud->eleRanks[9]) {
    // The race shows its standings from the start.
    if (eng::Node* rows = hud->eleRanks[0]->node().Parent(); rows && rows->Parent()) rows->Parent()->SetActive(true);
    hud->SetRankRow(9, "#9", prefs::Nickname().Get());
  }
  eng::Node* gate = match.bigMap ? match.bigMap->doorCheckPoint : nullptr;
  MngPool* pool = match.pool;
  auto release = [pool] {
    if (!pool) return;
    for (Human* h : pool->humans) h->Play();
  };
  if (!gate) {
    release();
    return;
  }
  eng::Tweens::LocalMoveY(*gate, 17.5f, 0.5f)->SetEase(eng::Ease::Linear)->SetTarget(gate)->OnComplete([gate, release] {
    gate->SetActive(false);
    release();
  });
}
