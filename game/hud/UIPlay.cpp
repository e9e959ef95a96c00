/*
 * Shows the match on screen and passes the player's touches, keys and buttons on to it. Connect
 * subscribes to the match state, whose signals drive the countdown, clock, counters, standings and
 * member icons. Running starts from a thumb (LeftDown) or the keys (KeysDown), both gated by
 * MayRun, and LeftUp ends it; stickFinger_ and keysStick_ record which of the two holds the stick.
 * Update catches what arrives without an event: a delayed pause, a resized screen, a thumb already
 * down, a lost finger and the hide button's state.
 */
#include "game/hud/UIPlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/NicknameRules.h"
#include "game/base/Palette.h"
#include "game/base/PrefKeys.h"
#include "game/camera/FollowCamera.h"
#include "game/camera/SwipeLook.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Player.h"
#include "game/hud/EleRank.h"
#include "game/hud/Joystick.h"
#include "game/hud/Tutorial.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/shell/Sounds.h"

namespace {
// Null once the overlay is hidden, so in matches without hints the callers below do not reach
// EndTutorial and log a finished tutorial.
Tutorial* ActiveTutorial(const MatchContext& match) {
  Tutorial* t = match.ui ? match.ui->tutorial : nullptr;
  return t && t->node().ActiveInHierarchy() ? t : nullptr;
}

void SetActive(eng::Node* n, bool on) {
  if (n) n->SetActive(on);
}

std::string TwoDigits(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", v);
  return text;
}
}  // namespace

// 125 seconds read 02:05. Minutes are not carried into hours, so 3725 seconds read 62:05.
std::string UIPlay::ClockText(int seconds) {
  const int t = std::max(seconds, 0);  // the clock stops at 0; it never shows a negative time
  return TwoDigits(t / 60) + ":" + TwoDigits(t % 60);
}

std::string UIPlay::CountdownText(int seconds) {
  return "GAME WILL START IN <color=#F6E412> " + ClockText(seconds) + " </color> SECONDS";
}

// The handlers keep this HUD's address, and the one for the match's end keeps the state's too, so
// both objects must outlive the connections.
void UIPlay::Connect(MatchState& state) {
  state.countdownTick.Connect(this, [this](int seconds) {
    startTimeValue = seconds;
    ShowCountdown();
  });
  state.phaseChanged.Connect(this, [this](MatchPhase phase) {
    if (phase == MatchPhase::Countdown) ShowSetUp();
    if (phase == MatchPhase::Playing) ShowPlay();
  });
  state.clockTick.Connect(this, [this](int seconds, bool ticked) { ShowTime(seconds, ticked); });
  state.delivered.Connect(this, [this](int n, int target) {
    if (textItemCount) textItemCount->SetText(CounterText(n, target));
  });
  state.itemFound.Connect(this, [this](int kind) { TickFindItem(kind); });
  state.standingsChanged.Connect(this, [this] { ShowRanks(); });
  state.memberDied.Connect(this, [this](int slot) { ShowMemberDead(slot); });
  state.stickReleased.Connect(this, [this](bool forGood) { ReleaseStick(forGood); });
  // A panel over the match: the stick and the clock go, and at the clock's end the whole HUD.
  state.timeUp.Connect(this, [this] {
    HideForPanel();
    node().SetActive(false);
  });
  // A defeat takes the stick and clock away at once; other outcomes leave them up unless the match
  // ran out, which hides the whole HUD.
  state.ended.Connect(this, [this, &state](const Outcome& outcome) {
    if (outcome.kind == OutcomeKind::Defeat) HideForPanel();
    HideHints();
    if (state.RanOut()) node().SetActive(false);
  });
  // Undoes HideForPanel for the clock and its box. The last ten seconds may have left the text red
  // and enlarged, so colour and scale are reset as well. The stick stays hidden until the next
  // thumb or key.
  state.revived.Connect(this, [this] {
    if (textTime) {
      SetActive(textTime->node().Parent(), true);
      textTime->node().SetActive(true);
      textTime->color = eng::Color::White();
      textTime->node().SetLocalScale(eng::Vec3(1.0f));
    }
    node().SetActive(true);
  });
}

void UIPlay::Awake() { halfWidth = E().screen.width * 0.5f; }

// The saved palette is read again on each enable, so one changed while the HUD was hidden shows
// when it returns.
void UIPlay::OnEnable() { ApplyPalette(); }

void UIPlay::ApplyPalette() {
  const ColourPalette palette = SavedPalette();
  const PaletteColours& colours = ColoursOf(palette);
  for (EleRank* r : eleRanks)
    if (r) r->SetPalette(palette);
  for (size_t i = 0; i < podiumMarks.size(); ++i)
    if (podiumMarks[i]) podiumMarks[i]->color = colours.podium[i];
  // A dead member keeps its grey: without the memberDead_ test a palette change would paint it as
  // living. Slot 0 is the player, the others are rivals.
  for (size_t i = 0; i < bgMember.size(); ++i)
    if (bgMember[i] && !memberDead_[i]) bgMember[i]->color = i == 0 ? colours.playerMember : colours.rivalMember;
}

void UIPlay::HideForPanel() {
  if (joystickLeft) joystickLeft->node().SetActive(false);
  // The clock goes with its box: an empty dark box would stay on the panel's screen.
  if (textTime) {
    textTime->node().SetActive(false);
    SetActive(textTime->node().Parent(), false);
  }
  HideHints();
}

void UIPlay::HideHints() {
  // The first match's hints point at what a panel now covers.
  if (MngUI* ui = MatchContext::Of(node()).ui; ui && ui->tutorial) ui->tutorial->node().SetActive(false);
}

// Clearing isTap blocks new running through MayRun and new swipes through RightDown. Otherwise
// just the current hold ends, and the next press may run again.
void UIPlay::ReleaseStick(bool forGood) {
  if (forGood) isTap = false;
  LeftUp();
}

void UIPlay::Start() {
  halfWidth = E().screen.width * 0.5f;
  ApplyPalette();  // the scene's references are all wired by now
  MatchContext& match = MatchContext::Of(node());
  if (joystickLeft) joystickLeft->halfWidth = halfWidth;
  if (match.look) match.look->halfWidth = halfWidth;
  // Modes with weapons trade the hide button for the attack button. The controller follows suit,
  // as it checks that the same buttons are active.
  if (match.Settings().weapons) {
    SetActive(btnHide, false);
    SetActive(btnAttack, true);
  }
  if (match.Settings().startCountdown) {
    ShowCountdown();
  } else {
    if (textStartTime) textStartTime->node().SetActive(false);
    SetActive(bgTimeStart, false);
    if (iconItem) iconItem->node().SetActive(false);
  }
}

// The delayed pause comes first: once it holds the match, MayRun fails and a held thumb is not
// picked up in the same frame.
void UIPlay::Update() {
  if (pauseWaiting_ && !BoosterPopupOpen()) {
    pauseWaiting_ = false;
    Pause();
  }
  const float half = E().screen.width * 0.5f;
  if (half != halfWidth) {
    halfWidth = half;
    if (joystickLeft) joystickLeft->halfWidth = half;
    if (SwipeLook* look = MatchContext::Of(node()).look) look->halfWidth = half;
  }
  // The request stays set while MayRun fails, for instance when another pause reason outlasts the
  // pause panel, and is used up on the first frame that allows running.
  if (takeHeldThumb_ && MayRun()) TakeHeldThumb();
  WatchStickFinger();
  FollowHideButton();
}

// Compares the button's present state with hideHeld_, so Hide and HideEnd are called once per
// change and not on every frame. A button that goes inactive under the finger counts as released.
void UIPlay::FollowHideButton() {
  const eng::Button* b = btnHide ? btnHide->GetComponent<eng::Button>() : nullptr;
  const bool held = b && btnHide->ActiveInHierarchy() && b->IsPressed();
  if (held == hideHeld_) return;
  if (held)
    Hide();
  else
    HideEnd();
}

namespace {
bool Held(const eng::Touch& t) { return t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Canceled; }
}  // namespace

// A thumb that went down before play began, or under the pause panel, gives no new press, so it is
// looked for among the current touches. The flag is cleared first: there is one try, whether or
// not a thumb is found.
void UIPlay::TakeHeldThumb() {
  takeHeldThumb_ = false;
  if (!joystickLeft || joystickLeft->node().ActiveSelf()) return;
  for (const eng::Touch& t : E().input.Touches())
    if (Held(t) && t.position.x < halfWidth) {
      LeftDown();
      return;
    }
}

// Ends the run when the stick's finger has lifted or disappeared without LeftUp being called. A
// stick already hidden by other code just drops the id, and the keys' stick has no finger (-1), so
// it is left alone.
void UIPlay::WatchStickFinger() {
  if (stickFinger_ < 0) return;
  if (!joystickLeft || !joystickLeft->node().ActiveSelf()) {
    stickFinger_ = -1;
    return;
  }
  const eng::Touch* t = E().input.FindTouch(stickFinger_);
  if (!t || !Held(*t)) LeftUp();
}

void UIPlay::ShowCountdown() {
  if (textStartTime) textStartTime->SetText(CountdownText(startTimeValue));
}

// Fills in what depends on the mode before play: the objective's counter or icons, then either
// names in the standings or member icons.
void UIPlay::ShowSetUp() {
  const MatchContext& match = MatchContext::Of(node());
  const ModeSettings& mode = match.Settings();
  const MatchState& state = *match.state;
  switch (mode.objective) {
    case Objective::Batteries:
      ShowFoodCounter();
      break;
    case Objective::FindItems:
      ShowFindItemRow();
      break;
    case Objective::Coins:
      HideItemIcon();
      break;
    default:
      break;
  }
  if (mode.standings) HideMemberRow();
  const int mySkin = state.members[0].skin;
  // Skin 0 leaves the icon that the scene already has.
  if (mySkin > 0 && !mode.arenaRivals) SetMemberIcon(0, mySkin);
  // Member 0 is the player, so rival j is member j + 1: rival 0 fills standings row 0 or icon slot
  // 1. The bound at kPlayerRow keeps rivals out of the player's own row.
  for (int j = 0; j < state.RivalCount() && j < MatchState::kPlayerRow; ++j) {
    const MatchState::Member& m = state.members[static_cast<size_t>(j + 1)];
    if (mode.standings)
      SetRankRow(j, EleRank::RankText(j), m.name);
    else
      SetMemberIcon(j + 1, m.skin);
  }
}

// Clears away everything that belongs to the time before play, then shows what the mode needs.
// Without a countdown it ends early, with the guide and no gate sound.
void UIPlay::ShowPlay() {
  const MatchContext& match = MatchContext::Of(node());
  if (match.ui) SetActive(match.ui->boosters, false);
  if (textStartTime) textStartTime->node().SetActive(false);
  SetActive(bgTimeStart, false);
  if (textTime) SetActive(textTime->node().Parent(), true);
  // A thumb resting on the screen through the countdown should steer as soon as play begins.
  takeHeldThumb_ = true;
  if (!match.Settings().startCountdown) {
    ShowGuide();
    return;
  }
  if (match.Settings().standings)
    ShowStandings();
  else
    ShowGuide();
  sound::Play(Sfx::GateOpen);
}

void UIPlay::ShowGuide() {
  const Player* player = MatchContext::Of(node()).player;
  if (player && player->directorItem) player->directorItem->node().SetActive(true);
}

void UIPlay::ShowStandings() {
  EleRank* first = eleRanks[0];
  eng::Node* rows = first ? first->node().Parent() : nullptr;
  // The rows' grandparent is what gets switched on here, two levels above the first row.
  if (rows && rows->Parent()) rows->Parent()->SetActive(true);
  std::string name = nickname::Clean(prefs::Nickname().Get());
  // A player who never set a nickname still finds their own row.
  if (!nickname::Readable(name)) name = "YOU";
  // RankText(8) gives "#9", the last place, until the row is moved to its real one.
  SetRankRow(MatchState::kPlayerRow, EleRank::RankText(8), name);
  // Every row at its true place from the start, the player's included: the
  // same order the first checkpoint would sort them into.
  if (MatchState* state = MatchContext::Of(node()).state) state->SortStandings();
}

// The player's place goes to every row because it decides who gets the fourth slot: with the
// player on the podium it is the rival in fourth place, otherwise the player. With five rivals,
// the rows from 5 up to the player's own are switched off.
void UIPlay::ShowRanks() {
  const MatchState* state = MatchContext::Of(node()).state;
  if (!state) return;
  const int playerPlace = state->PlaceOf(MatchState::kPlayerRow);
  for (int row = 0; row < MatchState::kRows; ++row) {
    const bool takesPart = row == MatchState::kPlayerRow || row < state->RivalCount();
    if (takesPart)
      MoveRankRow(row, state->PlaceOf(row), playerPlace);
    else if (EleRank* r = eleRanks[static_cast<size_t>(row)])
      r->node().SetActive(false);  // no rival of this match: its row would claim a place nobody holds
  }
}

// An update with ticked false changes the text alone, with no colour, pulse or sound, even in the
// last ten seconds.
void UIPlay::ShowTime(int seconds, bool ticked) {
  timeValue = seconds;
  if (textTime) textTime->SetText(ClockText(timeValue));
  // At 0 the clock has run out and a panel speaks for it: no tick over it.
  if (!ticked || timeValue > 10 || timeValue <= 0) return;
  // The last ten seconds: red from 10 on, a pulse and a tick each second.
  if (timeValue == 10 && textTime) textTime->color = {1.0f, 0.0f, 0.0f, 1.0f};
  PulseTime();
  sound::Play(Sfx::ClockTick);
}

void UIPlay::PulseTime() {
  if (!textTime) return;
  eng::Node* n = &textTime->node();
  // Growing takes 0.3 s, the wait 0.2 s and shrinking 0.3 s: 0.8 s in all, so one pulse is over
  // before the next second's begins.
  eng::Tweens::Scale(*n, 1.5f, 0.3f)->SetEase(eng::Ease::Linear)->SetTarget(n)->OnComplete([n] {
    eng::Tweens::Scale(*n, 1.0f, 0.3f)->SetEase(eng::Ease::Linear)->SetDelay(0.2f)->SetTarget(n);
  });
}

// The one gate for thumb and keys alike: input is allowed, the match is in play and no pause
// reason is held.
bool UIPlay::MayRun() const {
  const MatchContext& match = MatchContext::Of(node());
  return isTap && match.Playing() && !match.state->Pause().Paused();
}

// Shared by thumb and keys, so both wake the camera, start the run animation and dismiss the left
// hint (index 0).
void UIPlay::StartRunning() {
  const MatchContext& match = MatchContext::Of(node());
  if (match.followCamera) match.followCamera->Continue();
  if (match.player) match.player->SetAnimRun(true);
  if (Tutorial* t = ActiveTutorial(match)) t->EndTutorial(0);
}

void UIPlay::LeftDown() {
  // The keys' stick has to be hidden first, or the ActiveSelf test below would turn the thumb
  // away. keysStick_ is set only where joystickLeft exists, so it needs no null check here.
  if (keysStick_) {
    keysStick_ = false;  // a thumb takes the stick over from the keys
    joystickLeft->node().SetActive(false);
  }
  if (!joystickLeft || joystickLeft->node().ActiveSelf() || !MayRun()) return;
  joystickLeft->halfWidth = halfWidth;
  joystickLeft->Init();
  // Read after Init, which is what picks the touch. WatchStickFinger follows this id from now on.
  stickFinger_ = joystickLeft->touch.fingerId;
  StartRunning();
}

// May be called with no stick showing. Hiding the stick's node also lets Joystick::OnDisable clear
// its value and stickHeld.
void UIPlay::LeftUp() {
  stickFinger_ = -1;
  if (joystickLeft) joystickLeft->node().SetActive(false);
  if (Player* p = MatchContext::Of(node()).player) p->SetAnimRun(false);
}

// Returns whether the keys may steer. DesktopControls asks again each frame until it gets true, so
// a key held through the countdown starts the run when play begins. If a thumb already has the
// stick, the answer is still true but the stick stays the thumb's.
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
  // On a screen of 2000 by 1000 the stick stands at (360, 280).
  joystickLeft->ShowPushed({E().screen.width * 0.18f, E().screen.height * 0.28f}, angle);
}

// If the keys own the stick, this ends the run as a lifted thumb would. If a thumb has taken it
// over, the run animation must go on, so it stops only when no stick is shown.
void UIPlay::KeysUp() {
  if (keysStick_) {
    keysStick_ = false;
    LeftUp();
    return;
  }
  const bool stickShown = joystickLeft && joystickLeft->node().ActiveSelf();
  if (Player* p = MatchContext::Of(node()).player; p && !stickShown) p->SetAnimRun(false);
}

// Asks for isTap but not for MayRun, so the camera can be turned before play begins.
void UIPlay::RightDown() {
  const MatchContext& match = MatchContext::Of(node());
  if (!isTap || !match.look) return;
  match.look->halfWidth = halfWidth;
  match.look->Begin();
  if (Tutorial* t = ActiveTutorial(match)) t->EndTutorial(1);
}

// Has no isTap test: a swipe begun before input was blocked must still be ended.
void UIPlay::RightUp() {
  if (SwipeLook* look = MatchContext::Of(node()).look) look->End();
}

void UIPlay::Hide() {
  // Set here as well as read in FollowHideButton, so the next update sees no change and does not
  // call Hide again.
  hideHeld_ = true;
  const MatchContext& match = MatchContext::Of(node());
  // Index 2 matches neither hint; it just marks the tutorial as used.
  if (Tutorial* t = ActiveTutorial(match)) t->EndTutorial(2);
  if (match.player) match.player->Hide();
}

void UIPlay::HideEnd() {
  hideHeld_ = false;
  if (Player* p = MatchContext::Of(node()).player) p->StopHiding();
}

void UIPlay::Attack() {
  if (Player* p = MatchContext::Of(node()).player) p->Attack();
}

// Every early return comes before the hold is taken, so a refused or delayed pause leaves the
// match running and the HUD visible. While the booster popup is open the request is kept in
// pauseWaiting_, and Update repeats it once the popup has gone.
void UIPlay::Pause() {
  const MatchContext& match = MatchContext::Of(node());
  eng::Node* panel = match.ui ? match.ui->pause : nullptr;
  if (!panel) {
    // Without a panel to resume from, pausing would leave the game stopped for good.
    eng::Log::Error("match HUD: the scene has no pause panel; the game goes on");
    return;
  }
  if (BoosterPopupOpen()) {
    // Two panels over each other would leave the popup's answer under the
    // pause; its countdown may run on, as the match has not begun.
    if (!pauseWaiting_) eng::Log::Info("match HUD: the pause waits for the booster popup to close");
    pauseWaiting_ = true;
    return;
  }
  pauseWaiting_ = false;
  sound::Play(Sfx::Click);
  // The thumbs are let go first: the HUD's areas see no release while it is hidden.
  LeftUp();
  RightUp();
  // Resume releases this same reason, so the two must stay a pair.
  match.state->Pause().Hold(PauseReason::PausePanel);
  node().SetActive(false);
  panel->SetActive(true);
}

bool UIPlay::BoosterPopupOpen() const {
  const MatchContext& match = MatchContext::Of(node());
  return match.ui && match.ui->boosters && match.ui->boosters->ActiveInHierarchy();
}

// Lifts the pause panel's own hold and no other, so the match stays stopped while another reason
// remains. Hiding the panel is left to the caller.
void UIPlay::Resume() {
  MatchContext::Of(node()).state->Pause().Release(PauseReason::PausePanel);
  node().SetActive(true);
  takeHeldThumb_ = true;
}

// The counter starts at 0 of the mode's target, and the icon takes the food sprite together with a
// size of its own.
void UIPlay::ShowFoodCounter() {
  if (textItemCount) textItemCount->SetText(CounterText(0, MatchContext::Of(node()).Settings().counterTarget));
  if (!iconItem) return;
  iconItem->SetSprite(spFood);
  if (auto* rt = iconItem->node().GetComponent<eng::RectTransform>()) rt->sizeDelta = {89.9f, 155.47f};
}

// Switches on the parent of the first icon, which brings up the whole row; with no icons wired
// nothing happens.
void UIPlay::ShowFindItemRow() {
  if (iconItem) iconItem->node().SetActive(false);
  if (!iconFindItem.empty() && iconFindItem[0] && iconFindItem[0]->node().Parent())
    iconFindItem[0]->node().Parent()->SetActive(true);
}

void UIPlay::HideItemIcon() {
  if (iconItem) iconItem->node().SetActive(false);
}

// Reached from the first icon, two levels up, so the backgrounds go along with the icons.
void UIPlay::HideMemberRow() {
  eng::Node* icon = iconMember[0] ? &iconMember[0]->node() : nullptr;
  if (icon && icon->Parent() && icon->Parent()->Parent()) icon->Parent()->Parent()->SetActive(false);
}

// An unknown slot or an unwired icon is passed over silently, while a skin without a sprite is
// logged and the old icon stays.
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
  // Recorded before the images are checked, so ApplyPalette leaves this slot grey from here on.
  memberDead_[static_cast<size_t>(slot)] = true;
  if (eng::Image* bg = bgMember[static_cast<size_t>(slot)]) bg->color = {0.6f, 0.6f, 0.6f, 1.0f};
  eng::Image* icon = iconMember[static_cast<size_t>(slot)];
  if (!icon) return;
  icon->SetSprite(spDie);
  // The death sprite has its own size and sits at the centre of its parent, wherever the portrait
  // stood.
  icon->node().SetLocalPosition({0.0f, 0.0f, 0.0f});
  if (auto* rt = icon->node().GetComponent<eng::RectTransform>()) rt->sizeDelta = {61.39f, 52.3f};
}

// A kind outside the list, or one without a tick, is ignored.
void UIPlay::TickFindItem(int kind) {
  if (kind >= 0 && static_cast<size_t>(kind) < tickFindItem.size() && tickFindItem[static_cast<size_t>(kind)])
    tickFindItem[static_cast<size_t>(kind)]->SetActive(true);
}

void UIPlay::SetRankRow(int row, const std::string& rankText, const std::string& nickname) {
  if (row < 0 || row >= static_cast<int>(eleRanks.size()) || !eleRanks[static_cast<size_t>(row)]) return;
  EleRank* r = eleRanks[static_cast<size_t>(row)];
  if (r->rank) r->rank->SetText(rankText);
  if (r->name) r->name->SetPlainText(nickname);  // names come from data files: never markup
}

// The position is a place in the standings, not a slot: EleRank works out the slot and whether the
// row shows at all.
void UIPlay::MoveRankRow(int row, int position, int playerPlace) {
  if (row < 0 || row >= static_cast<int>(eleRanks.size()) || !eleRanks[static_cast<size_t>(row)]) return;
  eleRanks[static_cast<size_t>(row)]->Move(position, playerPlace);
}
