/*
 * Works on the five panels from outside by walking their numbers through PanelOf. CloseAll
 * switches everything off, while NextTap finds the open panel and asks its puzzle component for
 * the next button. NextTapPoint turns that button into a point. Absent panels and components are
 * passed over.
 */
#include "game/minigames/MiniGames.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/match/MngUI.h"
#include "game/minigames/ClickNumber.h"
#include "game/minigames/CompleteMiniGame.h"
#include "game/minigames/Experiment.h"
#include "game/minigames/LeverPuzzle.h"
#include "game/minigames/MiniGameKit.h"
#include "game/minigames/Music.h"
#include "game/minigames/RecycleBin.h"
#include "game/minigames/WashingMachine.h"

namespace minigames {

void CloseAll(MngUI& ui) {
  if (ui.completeMini)
    if (auto* overlay = ui.completeMini->GetComponent<CompleteMiniGame>()) overlay->Close();
  for (int k = 0; k < kPanelCount; ++k)
    if (eng::Node* panel = PanelOf(ui, k)) panel->SetActive(false);
  if (ui.tutorialMiniGame) ui.tutorialMiniGame->SetActive(false);
}

namespace {
template <class Puzzle>
eng::Node* NextTapOf(const eng::Node* panel) {
  const Puzzle* puzzle = panel ? panel->GetComponent<Puzzle>() : nullptr;
  return puzzle ? puzzle->NextTap() : nullptr;
}
}  // namespace

eng::Node* NextTap(const MngUI& ui) {
  // The panel under the overlay can still be active, so this test has to come before the search.
  if (ui.completeMini && ui.completeMini->ActiveInHierarchy()) return nullptr;
  for (int k = 0; k < kPanelCount; ++k) {
    const eng::Node* panel = PanelOf(ui, k);
    if (!panel || !panel->ActiveInHierarchy()) continue;
    switch (k) {
      case RecycleBin::kIndex:
      case WashingMachine::kIndex:
        // Both lever panels are asked through their base class, which holds NextTap.
        return NextTapOf<LeverPuzzle>(panel);
      case Experiment::kIndex:
        return NextTapOf<Experiment>(panel);
      case Music::kIndex:
        return NextTapOf<Music>(panel);
      default:
        return NextTapOf<ClickNumber>(panel);
    }
  }
  return nullptr;
}

std::optional<eng::Vec2> NextTapPoint(const MngUI& ui) {
  const eng::Node* button = NextTap(ui);
  const auto* rect = button ? button->GetComponent<eng::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  eng::Vec2 corners[4];
  rect->WorldCorners(corners);
  // The midpoint of two opposite corners is the centre: (100, 40) and (180, 100) give (140, 70).
  return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace minigames
