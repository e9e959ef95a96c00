#include "game/hud/UIPlay.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/Player.h"
#include "game/hud/EleRank.h"
#include "game/hud/Joystick.h"
#include "game/hud/Tutorial.h"
#include "game/match/FollowCamera.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/match/SwipeLook.h"

namespace {
Tutorial* ActiveTutorial(const MatchContext& match) {
  Tutorial* t = match.ui ? match.ui->tutorial : nullptr;
  return t && t->node().ActiveInHierarchy() ? t : nullptr;
}
}  // namespace

void UIPlay::Awake() {
  halfWidth = E().screen.width * 0.5f;
  MatchContext& match = MatchContext::Of(node());
  match.hud = this;
  match.releaseStick = [this] {
    isTap = false;
    LeftUp();
  };
  match.stickUp = [this] { LeftUp(); };
  match.showItemCount = [this](const std::string& text) {
    if (textItemCount) textItemCount->SetText(text);
  };
  match.memberDied = [this](int slot) { ShowMemberDead(slot); };
  match.tickFindItem = [this](int kind) { return TickFindItem(kind); };
}

void UIPlay::Start() {
  halfWidth = E().screen.width * 0.5f;
  if (joystickLeft) joystickLeft->halfWidth = halfWidth;
  if (SwipeLook* look = MatchContext::Of(node()).look) look->halfWidth = halfWidth;
}

bool UIPlay::MayRun() const {
  const MatchContext& match = MatchContext::Of(node());
  return isTap && match.isPlay && E().time.timeScale == 1.0f;
}

void UIPlay::StartRunning() {
  const MatchContext& match = MatchContext::Of(node());
  if (match.followCamera) match.followCamera->Continue();
  if (match.player) match.player->SetAnimRun(true);
  if (Tutorial* t = ActiveTutorial(match)) t->EndTutorial(0);
}

void UIPlay::LeftDown() {
  if (keysStick_) {
    keysStick_ = false;  // a thumb takes the stick over from the keys
    joystickLeft->node().SetActive(false);
  }
  if (!joystickLeft || joystickLeft->node().ActiveSelf() || !MayRun()) return;
  joystickLeft->halfWidth = halfWidth;
  joystickLeft->Init();
  StartRunning();
}

void UIPlay::LeftUp() {
  if (joystickLeft) joystickLeft->node().SetActive(false);
  if (Player* p = MatchContext::Of(node()).player) p->SetAnimRun(false);
}

bool UIPlay::KeysDown() {
  if (!MayRun()) return false;
  if (!joystickLeft || !joystickLeft->node().ActiveSelf()) {
    keysStick_ = joystickLeft != nullptr;
    StartRunning();
  }
  return true;
}

void UIPlay::ShowKeysStick(float angle) {
  if (!keysStick_ || !joystickLeft) return;
  joystickLeft->ShowPushed({E().screen.width * 0.18f, E().screen.height * 0.28f}, angle);
}

void UIPlay::KeysUp() {
  if (keysStick_) {
    keysStick_ = false;
    LeftUp();
    return;
  }
  const bool stickShown = joystickLeft && joystickLeft->node().ActiveSelf();
  if (Player* p = MatchContext::Of(node()).player; p && !stickShown) p->SetAnimRun(false);
}

void UIPlay::RightDown() {
  const MatchContext& match = MatchContext::Of(node());
  if (!isTap || !match.look) return;
  match.look->halfWidth = halfWidth;
  match.look->Begin();
  if (Tutorial* t = ActiveTutorial(match)) t->EndTutorial(1);
}

void UIPlay::RightUp() {
  if (SwipeLook* look = MatchContext::Of(node()).look) look->End();
}

void UIPlay::ShowFoodCounter() {
  if (textItemCount) textItemCount->SetText("0<color=#FF0000>/12</color>");
  if (!iconItem) return;
  iconItem->SetSprite(spFood);
  if (auto* rt = iconItem->node().GetComponent<eng::RectTransform>()) rt->sizeDelta = {89.9f, 155.47f};
}

void UIPlay::ShowFindItemRow() {
  if (iconItem) iconItem->node().SetActive(false);
  if (!iconFindItem.empty() && iconFindItem[0] && iconFindItem[0]->node().Parent())
    iconFindItem[0]->node().Parent()->SetActive(true);
}

void UIPlay::HideItemIcon() {
  if (iconItem) iconItem->node().SetActive(false);
}

void UIPlay::HideMemberRow() {
  eng::Node* icon = iconMember[0] ? &iconMember[0]->node() : nullptr;
  if (icon && icon->Parent() && icon->Parent()->Parent()) icon->Parent()->Parent()->SetActive(false);
}

void UIPlay::SetMemberIcon(int slot, int skin) {
  if (slot < 0 || slot >= static_cast<int>(iconMember.size()) || !iconMember[static_cast<size_t>(slot)]) return;
  if (skin < 0 || skin >= static_cast<int>(spIconMember.size())) {
    eng::Log::Error("no member icon for skin " + std::to_string(skin));
    return;
  }
  iconMember[static_cast<size_t>(slot)]->SetSprite(spIconMember[static_cast<size_t>(skin)]);
}

void UIPlay::ShowMemberDead(int slot) {
  if (slot < 0 || slot >= static_cast<int>(iconMember.size())) return;
  if (eng::Image* bg = bgMember[static_cast<size_t>(slot)]) bg->color = {0.6f, 0.6f, 0.6f, 1.0f};
  eng::Image* icon = iconMember[static_cast<size_t>(slot)];
  if (!icon) return;
  icon->SetSprite(spDie);
  icon->node().SetLocalPosition({0.0f, 0.0f, 0.0f});
  if (auto* rt = icon->node().GetComponent<eng::RectTransform>()) rt->sizeDelta = {61.39f, 52.3f};
}

bool UIPlay::TickFindItem(int kind) {
  if (kind >= 0 && static_cast<size_t>(kind) < tickFindItem.size() && tickFindItem[static_cast<size_t>(kind)])
    tickFindItem[static_cast<size_t>(kind)]->SetActive(true);
  return !tickFindItem.empty() &&
         std::all_of(tickFindItem.begin(), tickFindItem.end(), [](const eng::Node* t) { return t && t->ActiveSelf(); });
}

void UIPlay::SetRankRow(int row, const std::string& rankText, const std::string& nickname) {
  if (row < 0 || row >= static_cast<int>(eleRanks.size()) || !eleRanks[static_cast<size_t>(row)]) return;
  EleRank* r = eleRanks[static_cast<size_t>(row)];
  if (r->rank) r->rank->SetText(rankText);
  if (r->name) r->name->SetPlainText(nickname);  // names come from data files: never markup
}

void UIPlay::MoveRankRow(int row, int position) {
  if (row < 0 || row >= static_cast<int>(eleRanks.size()) || !eleRanks[static_cast<size_t>(row)]) return;
  eleRanks[static_cast<size_t>(row)]->Move(position);
}
