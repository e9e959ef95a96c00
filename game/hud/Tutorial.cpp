/*
 * Takes each hint away once the player has steered or swiped, and the overlay with the last one.
 */
#include "game/hud/Tutorial.h"

#include "game/camera/SwipeLook.h"
#include "game/match/MatchContext.h"
#include "game/services/FirebaseController.h"

void Tutorial::EndTutorial(int index) {
  // Whichever index comes first logs the event, even 2 from the hide button, which removes no
  // hint.
  if (!endTut) {
    FirebaseController::LogEvent("comple_tut_1");
    endTut = true;
  }
  if (index == 1 && tutRight) tutRight->SetActive(false);
  if (index == 0 && tutLeft) tutLeft->SetActive(false);
  const bool leftUp = tutLeft && tutLeft->ActiveSelf();
  const bool rightUp = tutRight && tutRight->ActiveSelf();
  if (!leftUp && !rightUp) node().SetActive(false);
}

void Tutorial::Update() {
  const MatchContext& match = MatchContext::Of(node());
  if (match.move.Held() && tutLeft && tutLeft->ActiveSelf()) EndTutorial(0);
  // The call above may have just put the overlay away.
  if (!node().ActiveInHierarchy()) return;
  if (match.look && match.look->isTapRight && tutRight && tutRight->ActiveSelf()) EndTutorial(1);
}
