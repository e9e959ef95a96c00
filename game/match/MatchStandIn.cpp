#include "game/match/MatchStandIn.h"

#include "game/match/Mng.h"
#include "game/match/MngLogic.h"

void MatchStandIn::Start() {
  MngLogic* logic = Mng::ins ? Mng::ins->logic : nullptr;
  if (!logic) return;
  setUp_ = logic->Init();
  if (setUp_) logic->StartGame();
}
