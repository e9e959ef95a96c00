/*
 * Turns a decided victory into a payout. Connect waits for the outcome; Init then opens the panel
 * once, fills its texts and hands the ladder step to ShowLadder, which starts the no-thanks wait
 * at once or leaves it to the reward popup's answer. Meanwhile Update sweeps the arrow and keeps
 * the zone it last entered in tmpCheck, which ClaimReward multiplies by. ClaimReward and NoThanks
 * share answered_, so one of them pays, and both finish in LoadHome.
 */
#include "game/results/Win.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Tasks.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/ScreenFit.h"
#include "game/base/TextUIOverflow.h"
#include "game/director/MatchProgress.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/results/ClaimReward.h"
#include "game/services/MaxController.h"
#include "game/shell/Loading.h"
#include "game/shell/Sounds.h"
#include "game/shop/DataShop.h"

namespace {

constexpr float kNoThanksDelay = 3.0f;  // real seconds
// Each zone includes its left edge and excludes its right: x = -248 is in zone 1, while x = 411 is
// in none.
constexpr float kZoneEdges[6] = {-411.0f, -248.0f, -82.0f, 82.0f, 248.0f, 411.0f};
constexpr int kMultipliers[5] = {2, 3, 4, 5, 2};

eng::Task RealWait(float seconds, eng::Node* button) {
  co_await eng::WaitRealSeconds(seconds);
  if (button) button->SetActive(true);
}

}  // namespace

int Win::ZoneAt(float x) {
  for (int k = 0; k < 5; ++k)
    if (x >= kZoneEdges[k] && x < kZoneEdges[k + 1]) return k;
  return -1;
}

int Win::Multiplier(int zone) { return zone >= 0 && zone < 5 ? kMultipliers[zone] : 0; }

void Win::ShowNoThanksLater() { StartTask(RealWait(kNoThanksDelay, noThanks)); }

void Win::Connect(MatchState& state) {
  state.ended.Connect(this, [this](const Outcome& outcome) {
    if (outcome.kind == OutcomeKind::Victory) Init();
  });
}

void Win::Init() {
  const MatchContext& match = MatchContext::Of(node());
  // The outcome is read again from the model, so a direct call before a victory is decided opens
  // nothing.
  const std::optional<Outcome>& outcome = match.state->GetOutcome();
  if (opened_ || !outcome || outcome->kind != OutcomeKind::Victory) return;
  opened_ = true;
  // Shown at once (its canvas placed, its frame fitted) so the skin can fly
  // from where the panel shows it.
  node().SetActive(true);
  if (popup) FitToScreen(*popup);
  goldEarn = outcome->gold;
  // A negative place means there is no ranking to show, and the title keeps its scene text.
  if (outcome->place >= 0 && title)
    title->SetText("<size=80>VICTORY</size>\n<color=#FF0000>TOP " + PlaceTitle(outcome->place) + "</color>");
  if (textGold) textGold->SetText(std::to_string(goldEarn));
  if (textDiamond) textDiamond->SetText(std::to_string(outcome->diamonds));
  ShowLadder(*outcome);
  if (match.ui && match.ui->revive && match.ui->revive->ActiveSelf()) match.ui->revive->SetActive(false);
  sound::Play(Sfx::Victory);
  eng::Log::Info("match: victory; the victory panel is open");
}

void Win::ShowLadder(const Outcome& outcome) {
  // Rung 0 means this win has no ladder step: the icon's parent is hidden and the no-thanks wait
  // starts now.
  if (outcome.ladderRung == 0) {
    if (iconReward && iconReward->node().Parent()) iconReward->node().Parent()->SetActive(false);
    ShowNoThanksLater();
    return;
  }
  // The array starts at rung 2, so rung 2 reads index 0 (skin 14) and rung 6 reads index 4 (skin
  // 28); a rung that gets here must be within 2 to 6.
  const int skin = indexSkinReward[static_cast<size_t>(outcome.ladderRung - 2)];
  const DataShop* shop = MatchContext::Of(node()).dataShop;
  if (iconReward && shop && skin < static_cast<int>(shop->skinIcon.size())) {
    iconReward->SetSprite(shop->skinIcon[static_cast<size_t>(skin)]);
    if (shadowReward) shadowReward->SetSprite(shop->skinIcon[static_cast<size_t>(skin)]);
  } else {
    eng::Log::Error("victory panel: the shop has no picture of reward skin " + std::to_string(skin));
  }
  const float progress = outcome.ladderProgress;
  eng::Image* fill = iconReward;
  eng::Text* percent = percentReward;
  // Progress is a percentage, the fill a fraction: 40 runs the fill from 0 to 0.4 in half a
  // second, and the text drops decimals on the way.
  eng::Tweens::Float(0.0f, progress / 100.0f, 0.5f,
                     [fill, percent](float v) {
                       if (fill) fill->fillAmount = v;
                       if (percent) percent->SetText(std::to_string(static_cast<int>(v * 100.0f)) + "%");
                     })
      ->SetEase(eng::Ease::Linear)
      ->SetUpdate(true)
      ->SetTarget(this)
      ->OnComplete([percent, progress] {
        if (percent && progress >= MatchProgress::kComplete) percent->SetText("100%");
      });
  if (progress < MatchProgress::kComplete) {
    ShowNoThanksLater();
  } else if (claimReward && iconReward) {
    // The skin is won: the popup offers it first; no thanks comes 3 s after its answer.
    claimReward->callbackRewardWin = [this] { ShowNoThanksLater(); };
    if (auto* rect = iconReward->node().GetComponent<eng::RectTransform>()) claimReward->Init(*rect);
  } else {
    eng::Log::Error("victory panel: no reward popup to offer the won skin");
    ShowNoThanksLater();
  }
}

void Win::Start() {
  if (popup) FitToScreen(*popup);
}

void Win::Update() {
  if (!isSpin || !arrowWheel) return;
  const float x = arrowWheel->LocalPosition().x + E().time.unscaledDeltaTime * kSweepSpeed * static_cast<float>(dir);
  arrowWheel->SetLocalPosition({x, kArrowY, 0.0f});
  // An overshoot is not clamped: at x = 415 only the direction turns, and the next frames walk the
  // arrow back in.
  if (x >= kSweepEnd && dir == 1)
    dir = -1;
  else if (x <= -kSweepEnd && dir == -1)
    dir = 1;
  const int k = ZoneAt(x);
  // Past either end ZoneAt gives -1, so tmpCheck keeps the outer zone and a claim still has a
  // multiplier.
  if (k < 0 || k == tmpCheck) return;
  // The marker to shrink is the neighbour the arrow came from: entering zone 2 while moving right
  // shrinks zone 1. The outer zones have one neighbour whatever the direction; this also keeps the
  // index inside the array.
  const int from = k == 0 ? 1 : k == 4 ? 3 : dir <= 0 ? k + 1 : k - 1;
  if (eng::Node* marker = lvRewardGold[static_cast<size_t>(k)])
    eng::Tweens::Scale(*marker, 1.3f, 0.2f)->SetEase(eng::Ease::Linear)->SetUpdate(true)->SetTarget(marker);
  if (eng::Node* marker = lvRewardGold[static_cast<size_t>(from)])
    eng::Tweens::Scale(*marker, 1.0f, 0.2f)->SetEase(eng::Ease::Linear)->SetUpdate(true)->SetTarget(marker);
  tmpCheck = k;
  if (textGoldReward) textGoldReward->ChangeText(std::to_string(goldEarn * Multiplier(k)));
}

void Win::ClaimReward() {
  sound::Play(Sfx::Click);
  // Nothing changes until the reward arrives, so without one the panel can still be answered. With
  // 120 gold and the arrow last in zone 3, it pays 120 * 5 = 600.
  ads::ShowRewardedAd(*this, [this] {
    if (!isSpin || answered_) return;  // a reward arriving a second time
    isSpin = false;
    answered_ = true;
    MatchProgress::PayClaim(goldEarn * Multiplier(tmpCheck));
    LoadHome();
  });
}

void Win::NoThanks() {
  if (answered_) return;
  // Set before the advert and the payment; isSpin stays true on this path, so this flag alone
  // stops a claim reward that arrives later.
  answered_ = true;
  sound::Play(Sfx::Click);
  ads::ShowInterstitial();
  MatchProgress::PayNoThanks(goldEarn);
  LoadHome();
}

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
