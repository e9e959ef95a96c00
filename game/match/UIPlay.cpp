/*
 * Turns presses on the HUD's two halves into player control, and fills in its counters, icons and
 * rank rows. A left press opens the joystick and starts the run animation, and the release ends
 * both. A right press stores the view angles, waits 0.02 real seconds, then records the finger's
 * position and sets isTapRight. Player, logic and tutorial are looked up through Mng::ins at each
 * use, and a step whose object is absent is skipped.
 */
#include "game/match/UIPlay.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/Player.h"
#include "game/match/EleRank.h"
#include "game/match/FollowCamera.h"
#include "game/match/Joystick.h"
#include "game/match/Mng.h"
#include "game/match/MngLogic.h"
#include "game/match/MngUI.h"
#include "game/match/Tutorial.h"

namespace {
Player* ThePlayer() { return Mng::ins && Mng::ins->logic ? Mng::ins->logic->player : nullptr; }
// Gives the tutorial only while it is showing, so presses made after it closed leave it alone.
Tutorial* ActiveTutorial() {
  Tutorial* t = Mng::ins && Mng::ins->ui ? Mng::ins->ui->tutorial : nullptr;
  return t && t->node().ActiveInHierarchy() ? t : nullptr;
}

// Waits at the ends of frames until `period` real seconds have gone by, then acts.
eng::Task ShortWait(UIPlay* hud, float period, std::function<void()> action) {
  while (true) {
    co_await eng::EndOfFrame();
    // Unscaled time keeps the wait equally long when timeScale slows or stops the game.
    hud->timer += eng::Engine::Current().time.unscaledDeltaTime;
    if (hud->timer >= period) break;
  }
  action();
  hud->timer = 0.0f;
}
}  // namespace

void UIPlay::Awake() { halfWidth = E().screen.width * 0.5f; }

void UIPlay::Start() { halfWidth = E().screen.width * 0.5f; }

void UIPlay::LeftDown() {
  MngLogic* logic = Mng::ins ? Mng::ins->logic : nullptr;
  // A joystick already showing belongs to a press in progress, so another left press does not
  // initialise it again.
  if (!isTap || !joystickLeft || joystickLeft->node().ActiveSelf()) return;
  // The comparison is exact: a press is refused at 0 and also at any slowed or sped-up time scale.
  if (!logic || !logic->isPlay || E().time.timeScale != 1.0f) return;
  if (logic->followCamera) logic->followCamera->Continue();
  joystickLeft->Init();
  if (Player* p = ThePlayer()) p->SetAnimRun(true);
  if (Tutorial* t = ActiveTutorial()) t->EndTutorial(0);
}

void UIPlay::LeftUp() {
  if (joystickLeft) joystickLeft->node().SetActive(false);
  if (Player* p = ThePlayer()) p->SetAnimRun(false);
}

void UIPlay::RightDown() {
  Player* p = ThePlayer();
  // The yaw lives on the camera's parent, so a camera without one cannot start a swipe. A swipe in
  // progress keeps its starting angles when a second finger lands.
  if (!isTap || !p || p->isTapRight || !p->camera || !p->camera->Parent()) return;
  p->angleTapRightBegin = {p->angleXCamera, p->camera->Parent()->LocalEulerAngles().y};
  // A release before the wait is over cancels this swipe (RightUp moves the count on).
  const int press = ++rightPresses_;
  // From a count of 0, the press captures 1 and a release moves the count to 2, so the waiting
  // action compares 1 with 2 and does nothing. A second press within the wait replaces the first
  // in the same way.
  StartTask(ShortWait(this, 0.02f, [this, press] {
    if (press == rightPresses_) RecordSwipeStart();
  }));
  if (Tutorial* t = ActiveTutorial()) t->EndTutorial(1);
}

void UIPlay::RecordSwipeStart() {
  Player* p = ThePlayer();
  if (!p) return;
  // Only a finger still down on the right half starts the swipe: with none, a
  // swipe switched on would drift the view with whatever touches come later.
  for (const eng::Touch& t : E().input.Touches())
    if (t.position.x > halfWidth && t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Canceled) {
      p->posTapRightBegin = t.position;
      p->isTapRight = true;
      return;
    }
}

void UIPlay::RightUp() {
  // The count cancels a swipe still waiting to start, and clearing the flag ends one already
  // running, so the release need not know which it meets.
  ++rightPresses_;
  if (Player* p = ThePlayer()) p->isTapRight = false;
}

void UIPlay::ShowFoodCounter() {
  if (textItemCount) textItemCount->SetText("0<color=#FF0000>/12</color>");
  if (!iconItem) return;
  iconItem->SetSprite(spFood);
  if (auto* rt = iconItem->node().GetComponent<eng::RectTransform>()) rt->sizeDelta = {89.9f, 155.47f};
}

void UIPlay::ShowFindItemRow() {
  if (iconItem) iconItem->node().SetActive(false);
  // The row is reached as the parent of its first icon, so without that icon no row appears.
  if (!iconFindItem.empty() && iconFindItem[0] && iconFindItem[0]->node().Parent())
    iconFindItem[0]->node().Parent()->SetActive(true);
}

void UIPlay::HideItemIcon() {
  if (iconItem) iconItem->node().SetActive(false);
}

void UIPlay::HideMemberRow() {
  eng::Node* icon = iconMember[0] ? &iconMember[0]->node() : nullptr;
  // The row to hide sits two levels above the first icon; if either level is missing, nothing
  // changes.
  if (icon && icon->Parent() && icon->Parent()->Parent()) icon->Parent()->Parent()->SetActive(false);
}

void UIPlay::SetMemberIcon(int slot, int skin) {
  // An unknown or empty slot is passed over quietly, while a skin without an icon is logged and
  // leaves the slot's present sprite in place.
  if (slot < 0 || slot >= static_cast<int>(iconMember.size()) || !iconMember[static_cast<size_t>(slot)]) return;
  if (skin < 0 || skin >= static_cast<int>(spIconMember.size())) {
    eng::Log::Error("no member icon for skin " + std::to_string(skin));
    return;
  }
  iconMember[static_cast<size_t>(slot)]->SetSprite(spIconMember[static_cast<size_t>(skin)]);
}

void UIPlay::SetRankRow(int row, const std::string& rankText, const std::string& nickname) {
  // The test for a negative row comes before the cast, which would turn -1 into a huge index.
  if (row < 0 || row >= static_cast<int>(eleRanks.size()) || !eleRanks[static_cast<size_t>(row)]) return;
  EleRank* r = eleRanks[static_cast<size_t>(row)];
  if (r->rank) r->rank->SetText(rankText);
  if (r->name) r->name->SetPlainText(nickname);  // names come from data files: never markup
}

void UIPlay::MoveRankRow(int row, int position) {
  if (row < 0 || row >= static_cast<int>(eleRanks.size()) || !eleRanks[static_cast<size_t>(row)]) return;
  eleRanks[static_cast<size_t>(row)]->Move(position);
}
