/*
 * Maps panel numbers to scene objects, and drives the shared hint and the wrong-tap sound. The
 * hint is looked up through the match on each call, so no pointer to it is kept here. PanelTweens
 * gathers a panel's tweens so that closing the panel can stop them together.
 */
#include "game/minigames/MiniGameKit.h"

#include "engine/anim/LegacyClip.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/shell/Sounds.h"

namespace minigames {

eng::Node* PanelOf(const MngUI& ui, int k) {
  switch (k) {
    case 0:
      return ui.recycleBin;
    case 1:
      return ui.washingMachine;
    case 2:
      return ui.experiment;
    case 3:
      return ui.music;
    case 4:
      return ui.clickNumber;
    default:
      return nullptr;
  }
}

bool AnyOpen(const MngUI& ui) {
  for (int k = 0; k < kPanelCount; ++k)
    if (const eng::Node* panel = PanelOf(ui, k); panel && panel->ActiveInHierarchy()) return true;
  return false;
}

namespace {
eng::Node* Hint(const eng::Node& from) {
  const MngUI* ui = MatchContext::Of(from).ui;
  return ui ? ui->tutorialMiniGame : nullptr;
}
}  // namespace

void ShowHint(const eng::Node& from, const std::string& clip) {
  eng::Node* hint = Hint(from);
  if (!hint) return;
  hint->SetActive(true);
  if (auto* anim = hint->GetComponent<eng::LegacyClip>()) anim->Play(clip);
}

void MissedTap() { sound::Play(Sfx::PuzzleFail); }

void HideHint(const eng::Node& from) {
  if (eng::Node* hint = Hint(from)) hint->SetActive(false);
}

void PanelTweens::Add(eng::TweenRef tween) {
  // Finished tweens are dropped on each Add, so the list does not grow with every tap.
  std::erase_if(running_, [](const eng::TweenRef& t) { return !t->IsActive(); });
  running_.push_back(std::move(tween));
}

void PanelTweens::KillAll() {
  // The list is emptied before the kills, so anything a kill sets off can call Add without
  // disturbing this loop.
  const std::vector<eng::TweenRef> running = std::move(running_);
  running_.clear();
  for (const eng::TweenRef& t : running) t->Kill();
}

}  // namespace minigames
