/*
 * Takes down the two control hints as the player uses each side, and hides its own node once
 * neither is up. EndTutorial is reached from the per-frame checks here and from UIPlay's press
 * handlers.
 */
#include "game/match/Tutorial.h"

#include "game/characters/Player.h"
#include "game/match/Joystick.h"
#include "game/match/Mng.h"
#include "game/match/MngLogic.h"
#include "game/match/MngUI.h"
#include "game/match/UIPlay.h"
#include "game/services/FirebaseController.h"

void Tutorial::EndTutorial(int index) {
  if (!endTut) {
    FirebaseController::LogEvent("comple_tut_1");
    endTut = true;
  }
  if (index == 1 && tutRight) tutRight->SetActive(false);
  if (index == 0 && tutLeft) tutLeft->SetActive(false);
  // A missing hint counts as down, so a scene with just one can still close the tutorial.
  const bool leftUp = tutLeft && tutLeft->ActiveSelf();
  const bool rightUp = tutRight && tutRight->ActiveSelf();
  if (!leftUp && !rightUp) node().SetActive(false);
}

void Tutorial::Update() {
  if (!Mng::ins || !Mng::ins->ui || !Mng::ins->ui->uiPlay) return;
  Joystick* stick = Mng::ins->ui->uiPlay->joystickLeft;
  if (stick && stick->node().ActiveInHierarchy() && tutLeft && tutLeft->ActiveSelf()) EndTutorial(0);
  // The call above hides this node if the left hint was the last one up.
  if (!node().ActiveInHierarchy()) return;
  Player* player = Mng::ins->logic ? Mng::ins->logic->player : nullptr;
  if (player && player->isTapRight && tutRight && tutRight->ActiveSelf()) EndTutorial(1);
}
