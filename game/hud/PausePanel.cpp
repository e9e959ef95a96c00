/*
 * Ends the pause that UIPlay::Pause began, finding the HUD through MatchContext because this panel
 * keeps no pointer to it.
 */
#include "game/hud/PausePanel.h"

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/shell/MngSound.h"

void PausePanel::Resume() {
  if (MngSound::ins) MngSound::ins->PlaySound(0);
  E().time.timeScale = 1.0f;
  node().SetActive(false);
  if (UIPlay* hud = MatchContext::Of(node()).hud) hud->node().SetActive(true);
}
