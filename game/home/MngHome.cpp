#include "game/home/MngHome.h"

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "game/home/Home.h"
#include "game/home/Messenge.h"
#include "game/shell/PrefKeys.h"

MngHome* MngHome::ins = nullptr;

void MngHome::Awake() {
  ins = this;
  E().time.timeScale = 1.0f;
}

void MngHome::Start() {
  // The desktop build has no banner to show here.
  if (prefs::FirstLogin().Get() == 0) prefs::FirstLogin().Set(1);
}

void MngHome::OnDestroy() {
  if (ins == this) ins = nullptr;
}

void MngHome::Update() {
  if (E().input.KeyPressed(eng::Key::Escape)) Back();
}

void MngHome::Open(eng::Component& panel) {
  if (home) home->node().SetActive(false);
  panel.node().SetActive(true);
}

bool MngHome::Back() {
  if (messenge && messenge->Showing()) {
    messenge->No();
    return true;
  }
  for (eng::Component* panel : {setting, shop, luckyWheel}) {
    if (panel && panel->node().ActiveSelf()) {
      panel->node().SetActive(false);
      if (home) home->node().SetActive(true);
      return true;
    }
  }
  return false;
}
