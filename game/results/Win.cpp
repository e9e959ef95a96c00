/*
 * Runs the victory screen, from freezing the match to leaving it. Init stops the match once,
 * advances the saved skin ladder, grants diamonds and schedules the no-thanks button, while Start
 * works out goldEarn and, for a race, the title. Update sweeps an arrow across five zones and
 * records the current one in tmpCheck, which ClaimReward uses to multiply goldEarn after a
 * rewarded video; NoThanks pays goldEarn unmultiplied. Both answers share answered_, so one of
 * them pays before LoadHome leaves the scene.
 */
#include "game/results/Win.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Tasks.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/home/DataShop.h"
#include "game/home/TextUIOverflow.h"
#include "game/hud/EleRank.h"
#include "game/hud/UIPlay.h"
#include "game/match/FollowCamera.h"
#include "game/match/MatchContext.h"
#include "game/match/MngPool.h"
#include "game/match/MngUI.h"
#include "game/results/ClaimReward.h"
#include "game/services/Attribution.h"
#include "game/services/FirebaseController.h"
#include "game/services/MaxController.h"
#include "game/shell/Loading.h"
#include "game/shell/MngSound.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/ScreenFit.h"

namespace {

constexpr int kLastRung = 6;            // rungs 2 to 6 each give a skin; from 7 on the ladder is done
constexpr float kComplete = 99.0f;      // six steps of 100/6 in floats make 99.99999: complete
constexpr float kNoThanksDelay = 3.0f;  // real seconds
constexpr float kZoneEdges[6] = {-411.0f, -248.0f, -82.0f, 82.0f, 248.0f, 411.0f};
constexpr int kMultipliers[5] = {2, 3, 4, 5, 2};

void PlaySound(int index) {
  if (MngSound::ins) MngSound::ins->PlaySound(index);
}

// Waits in real time because Init sets the time scale to 0. As a free coroutine it holds just the
// delay and the button, not the panel.
eng::Task RealWait(float seconds, eng::Node* button) {
  co_await eng::WaitRealSeconds(seconds);
  if (button) button->SetActive(true);
}

// The scene's number in a text (the diamond grant); what is not a number grants nothing.
int NumberIn(const eng::Text* text) {
  if (!text) return 0;
  const std::string& s = text->text;
  int value = 0;
  // from_chars stops at the first character that does not fit, so the end check refuses "2x";
  // empty and overflowing text come back as errors, without an exception.
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) {
    eng::Log::Error("victory panel: the diamond text \"" + s + "\" is no number; no diamond granted");
    return 0;
  }
  return value;
}

// A null title means the place has no entry of its own: Start then prints place + 1, so place 4
// reads TOP 5 and earns no bonus.
struct RaceResult {
  const char* title;
  int bonus;
  const char* diamonds;
};

// Third place is paid more than first, as the table has it.
RaceResult RaceResultFor(int place) {
  switch (place) {
    case 0:
      return {"1", 500, "2"};
    case 1:
      return {"2", 250, "1"};
    case 2:
      return {"3", 1000, "0"};
    default:
      return {nullptr, 0, "0"};
  }
}

}  // namespace

// Each zone includes its left edge and excludes its right one: x = 82 is zone 3, which pays 5
// times, while x = 411 is past the last zone and gives -1.
int Win::ZoneAt(float x) {
  for (int k = 0; k < 5; ++k)
    if (x >= kZoneEdges[k] && x < kZoneEdges[k + 1]) return k;
  return -1;
}

int Win::Multiplier(int zone) { return zone >= 0 && zone < 5 ? kMultipliers[zone] : 0; }

void Win::ShowNoThanksLater() { StartTask(RealWait(kNoThanksDelay, noThanks)); }

// Clearing isPlay makes this a one-time entry: later calls, Start's included, return before
// anything is counted again. The ladder and diamonds are handled only if the panel was still
// inactive; the mode's win count and the stopping of the characters follow in either case.
void Win::Init() {
  MatchContext& match = MatchContext::Of(node());
  if (!match.isPlay) return;
  // The win's count, its diamonds and the reward bar's step are saved as one.
  const prefs::Batch together;
  E().time.timeScale = 0.0f;
  match.isPlay = false;
  if (eng::Camera* cam = eng::Camera::Main()) cam->node().SetParent(nullptr, true);
  if (match.followCamera) match.followCamera->Stop();

  if (!node().ActiveSelf()) {
    opened_ = true;
    // Shown at once (its canvas placed, its frame fitted) so the skin can fly
    // from where the panel shows it.
    node().SetActive(true);
    if (popup) FitToScreen(*popup);
    FirebaseController::LogEvent("win_level_0" + std::to_string(IndexOf(match.mode) + 1));
    int rung = prefs::WinRewardLv().Get();
    if (rung < prefs::WinRewardLv().Default()) {
      eng::Log::Error("victory panel: the saved reward rung " + std::to_string(rung) + " is below the first; rung " +
                      std::to_string(prefs::WinRewardLv().Default()) + " serves");
      rung = prefs::WinRewardLv().Default();
    }
    if (rung <= kLastRung) {
      // Rung 2 uses entry 0 and rung 6 entry 4; the correction above keeps a low saved rung from
      // producing a negative index.
      const int skin = indexSkinReward[static_cast<size_t>(rung - 2)];
      const DataShop* shop = match.dataShop;
      if (iconReward && shop && skin < static_cast<int>(shop->skinIcon.size()))
        iconReward->SetSprite(shop->skinIcon[static_cast<size_t>(skin)]);
      else
        eng::Log::Error("victory panel: the shop has no picture of reward skin " + std::to_string(skin));
      // A win adds 100 / rung percent, so starting from 0 rung 2 takes two wins and rung 5 takes
      // five. Add returns the new total, which decides below whether the skin is won.
      const float progress = prefs::WinReward().Add(100.0f / static_cast<float>(rung));
      eng::Image* fill = iconReward;
      eng::Text* percent = percentReward;
      // The cast to int cuts the fraction off, so a total of 99.99999 would end at 99%; the
      // completion step writes 100% instead.
      eng::Tweens::Float(0.0f, progress / 100.0f, 0.5f,
                         [fill, percent](float v) {
                           if (fill) fill->fillAmount = v;
                           if (percent) percent->SetText(std::to_string(static_cast<int>(v * 100.0f)) + "%");
                         })
          ->SetEase(eng::Ease::Linear)
          ->SetUpdate(true)
          ->SetTarget(this)
          ->OnComplete([percent] {
            if (percent && prefs::WinReward().Get() >= kComplete) percent->SetText("100%");
          });
      if (progress < kComplete) {
        ShowNoThanksLater();
      } else if (claimReward && iconReward) {
        // The skin is won: the popup offers it first; no thanks comes 3 s after its answer.
        claimReward->callbackRewardWin = [this] {
          // The skin's video set the time running again; the finished match stays still under the panel.
          E().time.timeScale = 0.0f;
          ShowNoThanksLater();
        };
        if (auto* rect = iconReward->node().GetComponent<eng::RectTransform>()) claimReward->Init(*rect);
        // The next rung is saved with the offer, whatever the answer. After rung 6 this stores 7,
        // and later wins take the branch that hides the ladder.
        prefs::WinRewardLv().Set(rung + 1);
      } else {
        eng::Log::Error("victory panel: no reward popup to offer the won skin");
        ShowNoThanksLater();
      }
    } else {
      if (iconReward && iconReward->node().Parent()) iconReward->node().Parent()->SetActive(false);
      ShowNoThanksLater();
    }
    if (match.ui && match.ui->revive && match.ui->revive->ActiveSelf()) match.ui->revive->SetActive(false);
    prefs::Diamond().Add(NumberIn(textDiamond));
  }
  prefs::WinMode(IndexOf(match.mode)).Add(1);
  PlaySound(15);
  node().SetActive(true);
  // The player is left out of the stop; with no player, me is null and all active characters in
  // the pool are stopped.
  if (match.pool) {
    const eng::Node* me = match.player ? &match.player->node() : nullptr;
    for (Human* h : match.pool->humans)
      if (h && h->node().ActiveInHierarchy() && &h->node() != me) h->StopMove();
  }
  // Without this the match clock could still run out behind the victory panel.
  if (match.hud) match.hud->Cancel(UIPlay::kClockTimer);
  if (MngSound::ins) MngSound::ins->StopSoundRun();
  eng::Log::Info("match: victory; the victory panel is open");
}

void Win::Start() {
  if (popup) FitToScreen(*popup);
  const MatchContext& match = MatchContext::Of(node());
  const Player* player = match.player;
  // Outside a race, 4 picked items give 4 * 50 + 600 = 800 gold. In a race, 12 coins in second
  // place give 12 * 10 + 250 = 370.
  if (!match.Is(MatchMode::Race)) {
    goldEarn = (player ? player->countItemPicked : 0) * 50 + 600;
  } else {
    const UIPlay* hud = match.hud;
    const EleRank* row = hud ? hud->eleRanks[9] : nullptr;
    // Without a rank row the place falls back to 9, shown as TOP 10 with no bonus.
    const int place = row ? row->indexRank : 9;
    const int coins = player ? player->coinPicked : 0;
    const RaceResult r = RaceResultFor(place);
    const std::string top = r.title ? r.title : std::to_string(place + 1);
    if (title) title->SetText("<size=80>VICTORY</size>\n<color=#FF0000>TOP " + top + "</color>");
    goldEarn = coins * 10 + r.bonus;
    if (textDiamond) textDiamond->SetText(r.diamonds);
  }
  if (textGold) textGold->SetText(std::to_string(goldEarn));
  // Add returns the count including this win, so the third to tenth wins each send their own
  // event, the first being completed_level_3.
  const int wins = prefs::WinCount().Add(1);
  if (wins >= 3 && wins <= 10) attribution::SendEvent("completed_level_" + std::to_string(wins));
  Init();  // returns at once: the match has stopped
}

void Win::Update() {
  if (!isSpin || !arrowWheel) return;
  const float x = arrowWheel->LocalPosition().x + E().time.unscaledDeltaTime * kSweepSpeed * static_cast<float>(dir);
  arrowWheel->SetLocalPosition({x, kArrowY, 0.0f});
  // Testing dir as well keeps an arrow that overshot the end from turning round again on the next
  // frame while it is still outside.
  if (x >= kSweepEnd && dir == 1)
    dir = -1;
  else if (x <= -kSweepEnd && dir == -1)
    dir = 1;
  const int k = ZoneAt(x);
  if (k < 0 || k == tmpCheck) return;
  // Finds the marker to shrink, the one the arrow just left. The end zones have a single
  // neighbour; between them the direction tells, so entering zone 3 while moving right shrinks
  // zone 2.
  const int from = k == 0 ? 1 : k == 4 ? 3 : dir <= 0 ? k + 1 : k - 1;
  if (eng::Node* marker = lvRewardGold[static_cast<size_t>(k)])
    eng::Tweens::Scale(*marker, 1.3f, 0.2f)->SetEase(eng::Ease::Linear)->SetUpdate(true)->SetTarget(marker);
  if (eng::Node* marker = lvRewardGold[static_cast<size_t>(from)])
    eng::Tweens::Scale(*marker, 1.0f, 0.2f)->SetEase(eng::Ease::Linear)->SetUpdate(true)->SetTarget(marker);
  tmpCheck = k;
  if (textGoldReward) textGoldReward->ChangeText(std::to_string(goldEarn * Multiplier(k)));
}

// Nothing is paid or closed until the reward arrives. If no video is ready the callback never runs
// and the panel stays open for another answer.
void Win::ClaimReward() {
  PlaySound(0);
  ads::ShowRewardedAd(*this, [this] {
    if (!isSpin || answered_) return;  // a reward arriving a second time
    isSpin = false;
    answered_ = true;
    {
      const prefs::Batch together;
      // With goldEarn 600 and the arrow last recorded in zone 3, this pays 600 * 5 = 3000. The
      // inner scope ends the batch before LoadHome runs.
      if (tmpCheck >= 0 && tmpCheck < 5) prefs::Gold().Add(goldEarn * Multiplier(tmpCheck));
      prefs::Diamond().Add(1);
    }
    LoadHome();
  });
}

void Win::NoThanks() {
  if (answered_) return;
  // Set before the advert and the payment, so a second tap cannot pay twice and a video reward
  // arriving later is dropped.
  answered_ = true;
  PlaySound(0);
  ads::ShowInterstitial();
  prefs::Gold().Add(goldEarn);
  LoadHome();
}

// With no home scene to go to, the finished mode is handed to the new Gameplay scene so that the
// same mode starts again.
void Win::LoadHome() {
  if (E().scenes.Has("Home")) {
    Loading::LoadScene("Home");
    return;
  }
  const MatchMode mode = MatchContext::Of(node()).mode;
  eng::Log::Info("victory panel: there is no home screen yet; mode " + std::to_string(IndexOf(mode)) +
                 " is played again");
  Loading::LoadScene("Gameplay", MatchConfig{mode});
}
