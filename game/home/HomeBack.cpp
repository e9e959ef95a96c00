#include "game/home/HomeBack.h"

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "game/home/Home.h"
#include "game/home/HomeClaim.h"
#include "game/home/LuckyWheel.h"
#include "game/home/Messenge.h"
#include "game/home/MngHome.h"
#include "game/home/Shop.h"

void HomeBack::Update() {
  if (E().input.KeyPressed(eng::Key::Escape)) Back();
}

bool HomeBack::Back() {
  MngHome* mng = MngHome::ins;
  if (!mng) return false;
  if (mng->messenge && mng->messenge->Showing()) {
    mng->messenge->No();
    return true;
  }
  // A won item waits for its claim: the back key does not dismiss it.
  if (mng->claimReward && mng->claimReward->Showing()) return true;
  // The wheel leaves only by its back button's way, and not while it turns.
  if (mng->luckyWheel && mng->luckyWheel->node().ActiveSelf()) {
    mng->luckyWheel->Back();
    return true;
  }
  // The shop leaves by its own exit, as its close button does.
  if (mng->shop && mng->shop->node().ActiveSelf()) {
    mng->shop->Exit();
    return true;
  }
  for (eng::Component* panel : {mng->setting}) {
    if (panel && panel->node().ActiveSelf()) {
      panel->node().SetActive(false);
      if (mng->home) mng->home->node().SetActive(true);
      return true;
    }
  }
  return false;
}
