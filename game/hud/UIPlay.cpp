/*
 * Carries a match's screen from the countdown to the last second and turns presses into running,
 * camera swipes and button actions. Awake puts callbacks into MatchContext; Start then runs the
 * set-up and picks the way in, a countdown that ends in EndCountdown or, for the fight,
 * StartBattle. Both ways meet in StartClock, after which TickClock counts timeValue down and ends
 * the match. Thumb and keys share one stick: isTap, keysStick_ and the stick's own active state
 * together decide who steers.
 */
#include "game/hud/UIPlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/hud/EleRank.h"
#include "game/hud/Joystick.h"
#include "game/hud/Tutorial.h"
#include "game/match/FollowCamera.h"
#include "game/match/MatchContext.h"
#include "game/match/MngPool.h"
#include "game/match/MngUI.h"
#include "game/match/SwipeLook.h"
#include "game/monsters/ZenMontain.h"
#include "game/services/FirebaseController.h"
#include "game/shell/MngSound.h"
#include "game/shell/PrefKeys.h"

namespace {
constexpr int kSoundClick = 0;
constexpr int kSoundTick = 9;
constexpr int kSoundStart = 12;
constexpr float kGateHeight = 17.5f;
constexpr float kFirstMatchRivalSpeed = 14.0f;

Tutorial* ActiveTutorial(const MatchContext& match) {
  Tutorial* t = match.ui ? match.ui->tutorial : nullptr;
  return t && t->node().ActiveInHierarchy() ? t : nullptr;
}

void PlaySound(int index) {
  if (MngSound::ins) MngSound::ins->PlaySound(index);
}

void SetActive(eng::Node* n, bool on) {
  if (n) n->SetActive(on);
}

// Pads but never cuts: 7 gives "07" and 100 stays "100".
std::string TwoDigits(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", v);
  return text;
}
}  // namespace

// 125 gives "02:05", as 125 / 60 is 2 with 5 left over; -3 is raised to 0 first and gives "00:00".
std::string UIPlay::ClockText(int seconds) {
  const int t = std::max(seconds, 0);  // the clock stops at 0; it never shows a negative time
  return TwoDigits(t / 60) + ":" + TwoDigits(t % 60);
}

std::string UIPlay::CountdownText(int seconds) {
  return "GAME WILL START IN <color=#F6E412> " + ClockText(seconds) + " </color> SECONDS";
}

void UIPlay::Awake() {
  halfWidth = E().screen.width * 0.5f;
  MatchContext& match = MatchContext::Of(node());
  match.hud = this;
  match.releaseStick = [this] {
    // Clearing isTap shuts out later presses on both halves and the keys, because MayRun and
    // RightDown test it. The stickUp callback below only lets go of the stick, so the next press
    // can run again.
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
  MatchContext& match = MatchContext::Of(node());
  if (joystickLeft) joystickLeft->halfWidth = halfWidth;
  if (match.look) match.look->halfWidth = halfWidth;
  const bool fight = match.Is(MatchMode::Fight);
  if (fight) {
    SetActive(btnHide, false);
    SetActive(btnAttack, true);
    if (textStartTime) textStartTime->node().SetActive(false);
    SetActive(bgTimeStart, false);
    if (iconItem) iconItem->node().SetActive(false);
  } else {
    ShowCountdown();
    // With startTimeValue at 7 the text reads 00:07 at once and drops by one a second; the seventh
    // tick reaches 0, stops the timer and opens play. The timer is set before the set-up runs, so
    // a failed set-up has to cancel it.
    Repeat(kCountdownTimer, 1.0f, 1.0f, [this] {
      --startTimeValue;
      ShowCountdown();
      if (startTimeValue > 0) return;
      Cancel(kCountdownTimer);
      EndCountdown();
    });
  }
  // An empty matchSetUp still lets the match start, though setUpDone_ then stays false; only a
  // call that returns false stops Start here.
  if (matchSetUp) {
    setUpDone_ = matchSetUp();
    if (!setUpDone_) {
      // Nothing to play on: no clock may end a match that never began.
      Cancel(kCountdownTimer);
      eng::Log::Error("match HUD: the set-up failed, so the match does not start");
      return;
    }
  }
  timeBegin = match.Is(MatchMode::Race) ? 50 : 35;
  // The booster popup starts the battle when it closes; a scene without one starts it now.
  if (fight && !(match.ui && match.ui->boosters)) StartBattle();
}

void UIPlay::Update() {
  const float half = E().screen.width * 0.5f;
  if (half == halfWidth) return;
  halfWidth = half;
  if (joystickLeft) joystickLeft->halfWidth = half;
  if (SwipeLook* look = MatchContext::Of(node()).look) look->halfWidth = half;
}

void UIPlay::ShowCountdown() {
  if (textStartTime) textStartTime->SetText(CountdownText(startTimeValue));
}

void UIPlay::StartClock() {
  // Set before startGame runs, so a StartBattle call from then on returns at once.
  started_ = true;
  // Play begins with the clock: the stick, the camera and the player wake up.
  if (startGame) startGame();
  const MatchContext& match = MatchContext::Of(node());
  if (match.ui) SetActive(match.ui->boosters, false);
  if (textStartTime) textStartTime->node().SetActive(false);
  SetActive(bgTimeStart, false);
  if (textTime) SetActive(textTime->node().Parent(), true);
  InitTime(timeBegin);
}

void UIPlay::EndCountdown() {
  StartClock();
  if (MatchContext::Of(node()).Is(MatchMode::Race))
    ShowStandings();
  else
    ShowGuide();
  PlaySound(kSoundStart);
  OpenGate();
}

void UIPlay::StartBattle() {
  if (started_) return;  // a second start would rewind the running clock
  // A countdown still pending would otherwise reach EndCountdown and start the clock a second
  // time.
  Cancel(kCountdownTimer);
  StartClock();
  ShowGuide();
  const MatchContext& match = MatchContext::Of(node());
  if (match.pool)
    for (Human* h : match.pool->humans) h->Play();
}

void UIPlay::ShowGuide() {
  const Player* player = MatchContext::Of(node()).player;
  if (player && player->directorItem) player->directorItem->node().SetActive(true);
}

void UIPlay::ShowStandings() {
  EleRank* first = eleRanks[0];
  eng::Node* rows = first ? first->node().Parent() : nullptr;
  if (rows && rows->Parent()) rows->Parent()->SetActive(true);
  std::string name = prefs::Nickname().Get();
  // A player who never set a nickname still finds their own row.
  if (name.find_first_not_of(" \t") == std::string::npos) name = "YOU";
  SetRankRow(9, EleRank::RankText(8), name);
  // Every row at its true place from the start, the player's included: the
  // same order the first checkpoint would sort them into.
  MatchContext::Of(node()).SortRank();
}

void UIPlay::OpenGate() {
  const MatchContext& match = MatchContext::Of(node());
  eng::Node* gate = match.bigMap ? match.bigMap->doorCheckPoint : nullptr;
  if (!gate) {
    ReleaseRivals();
    return;
  }
  eng::Tweens::LocalMoveY(*gate, kGateHeight, 0.5f)
      ->SetEase(eng::Ease::Linear)
      ->SetTarget(gate)
      ->OnComplete([this, gate] {
        // The rivals are held until the half-second lift has finished, while the match clock is
        // already running.
        gate->SetActive(false);
        ReleaseRivals();
      });
}

void UIPlay::ReleaseRivals() {
  const MatchContext& match = MatchContext::Of(node());
  if (match.pool)
    for (Human* h : match.pool->humans) h->Play();
  prefs::IntKey tutorial = prefs::Tutorial();
  // Any stored value but 0 means the hints were started before. The key is set to 1 below, so the
  // event, the overlay and the slower rivals are not repeated in later matches. StartBattle does
  // not come through here, so a fight leaves the key alone.
  if (tutorial.Get() != 0) return;
  FirebaseController::LogEvent("start_tut_1");
  if (match.ui && match.ui->tutorial) match.ui->tutorial->node().SetActive(true);
  tutorial.Set(1);
  // The first match is an easy one.
  if (match.pool)
    for (Human* h : match.pool->humans)
      if (h->aiPath) h->aiPath->maxSpeed = kFirstMatchRivalSpeed;
}

void UIPlay::InitTime(int seconds) {
  timeValue = seconds;
  ShowTime();
  PlayTime();
}

void UIPlay::PlayTime() {
  // Cancelling first makes sure a restart leaves one timer; two would take timeValue down twice as
  // fast.
  Cancel(kClockTimer);
  Repeat(kClockTimer, 1.0f, 1.0f, [this] { TickClock(); });
}

void UIPlay::ShowTime() {
  if (textTime) textTime->SetText(ClockText(timeValue));
}

void UIPlay::TickClock() {
  --timeValue;
  ShowTime();
  if (timeValue <= 0) {
    Cancel(kClockTimer);
    MatchContext& match = MatchContext::Of(node());
    // A player who has been caught has the defeat panel already: the clock opens nothing then.
    const Player* player = match.player;
    // Lasting until zero wins the fight, while the other modes go to TimeOut. The HUD is hidden
    // only together with one of these two; with the player missing, inactive or dead it is left as
    // it is.
    if (player && player->node().ActiveInHierarchy() && !player->isDie) {
      if (match.Is(MatchMode::Fight))
        match.Victory();
      else
        match.TimeOut();
      node().SetActive(false);
    }
  }
  if (timeValue == 10) {
    if (textTime) textTime->color = {1.0f, 0.0f, 0.0f, 1.0f};
    PulseTime();
    PlaySound(kSoundTick);
  } else if (timeValue <= 9) {
    PlaySound(kSoundTick);
    PulseTime();
  }
}

void UIPlay::PulseTime() {
  if (!textTime) return;
  eng::Node* n = &textTime->node();
  // Growing takes 0.3 s, the wait 0.2 s and shrinking 0.3 s, 0.8 s in all, so a pulse is over
  // before the next one-second tick starts another.
  eng::Tweens::Scale(*n, 1.5f, 0.3f)->SetEase(eng::Ease::Linear)->SetTarget(n)->OnComplete([n] {
    eng::Tweens::Scale(*n, 1.0f, 0.3f)->SetEase(eng::Ease::Linear)->SetDelay(0.2f)->SetTarget(n);
  });
}

// The time scale must be exactly 1, so a paused game and a slowed one both refuse to run.
bool UIPlay::MayRun() const {
  const MatchContext& match = MatchContext::Of(node());
  return isTap && match.isPlay && E().time.timeScale == 1.0f;
}

// Shared by thumb and keys. Continue is needed because the camera rig does not follow while its
// isInit is false.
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
  // A stick already showing means a press is under way, so a second one is ignored. Hiding the
  // keys' stick above is what lets a thumb pass this test.
  if (!joystickLeft || joystickLeft->node().ActiveSelf() || !MayRun()) return;
  joystickLeft->halfWidth = halfWidth;
  joystickLeft->Init();
  StartRunning();
}

void UIPlay::LeftUp() {
  if (joystickLeft) joystickLeft->node().SetActive(false);
  if (Player* p = MatchContext::Of(node()).player) p->SetAnimRun(false);
}

// Changes nothing when running is not allowed. A stick already active, a thumb's or the keys' own,
// skips the start and leaves keysStick_ as it is; otherwise the keys claim the stick and
// ShowKeysStick can then draw it.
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

// Releases by owner: the keys' own stick goes through LeftUp, and otherwise the run animation
// stops only when no stick is on screen, so lifting a key does not halt a thumb's run.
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

void UIPlay::Hide() {
  const MatchContext& match = MatchContext::Of(node());
  // 2 hides neither hint, yet the call still sends the tutorial's event if none has been sent.
  if (Tutorial* t = ActiveTutorial(match)) t->EndTutorial(2);
  if (match.player) match.player->Hide();
}

void UIPlay::Attack() {
  if (Player* p = MatchContext::Of(node()).player) p->Attack();
}

void UIPlay::Pause() {
  const MatchContext& match = MatchContext::Of(node());
  eng::Node* panel = match.ui ? match.ui->pause : nullptr;
  if (!panel) {
    // Without a panel to resume from, pausing would leave the game stopped for good.
    eng::Log::Error("match HUD: the scene has no pause panel; the game goes on");
    return;
  }
  PlaySound(kSoundClick);
  // The thumbs are let go first: the HUD's areas see no release while it is hidden.
  LeftUp();
  RightUp();
  // At 0 this also makes MayRun refuse new runs and PauseKeys skip a second pause;
  // PausePanel::Resume sets it back to 1.
  E().time.timeScale = 0.0f;
  node().SetActive(false);
  panel->SetActive(true);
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
  // The row is the grandparent of the first icon; with slot 0 empty or a shallower tree nothing is
  // hidden.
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
  // An empty list must answer false, as all_of is true over nothing and would report the task done
  // at once. A null tick also keeps the answer false, and a kind out of range lights nothing but
  // still gets this answer.
  return !tickFindItem.empty() &&
         std::all_of(tickFindItem.begin(), tickFindItem.end(), [](const eng::Node* t) { return t && t->ActiveSelf(); });
}

void UIPlay::SetRankRow(int row, const std::string& rankText, const std::string& nickname) {
  if (row < 0 || row >= static_cast<int>(eleRanks.size()) || !eleRanks[static_cast<size_t>(row)]) return;
  EleRank* r = eleRanks[static_cast<size_t>(row)];
  if (r->rank) r->rank->SetText(rankText);
  if (r->name) r->name->SetPlainText(nickname);  // names come from data files: never markup
}

// Only the shown place changes: the row keeps its index in eleRanks, so the same number still
// reaches it after a sort.
void UIPlay::MoveRankRow(int row, int position) {
  if (row < 0 || row >= static_cast<int>(eleRanks.size()) || !eleRanks[static_cast<size_t>(row)]) return;
  eleRanks[static_cast<size_t>(row)]->Move(position);
}
