/*
 * Drives the wheel panel from a saved spin result to its display. StartSpin draws and saves the
 * outcome, Update turns the disc, and Settle shows either flying coins or the hat popup; both then
 * move the reward bar if its count changed, and end in EnableButtons. Milestones that the bar has
 * reached are queued and offered one by one through the shared claim popup. The saved bar count
 * runs ahead of shownBar_, which catches up only when the bar's animation ends. The dancer is
 * fitted under its height limit in timed steps and exchanged after each spin.
 */
#include "game/home/LuckyWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/base/ScreenFit.h"
#include "game/home/EleShop.h"
#include "game/home/HomeClaim.h"
#include "game/home/MngHome.h"
#include "game/home/Shop.h"
#include "game/services/MaxController.h"
#include "game/shell/MngSound.h"
#include "game/shell/Sounds.h"
#include "game/shop/DataShop.h"

namespace {

void Show(eng::Node* n, bool on) {
  if (n) n->SetActive(on);
}

HomeClaim* Popup() { return MngHome::ins ? MngHome::ins->claimReward : nullptr; }

void StopLoop() {
  if (MngSound::ins) MngSound::ins->StopSoundLong();
}

// Any type other than a hat is looked up among the skins. A missing table or an index out of range
// gives a null picture, not an error.
eng::TexturePtr Sprite(const DataShop* data, int type, int index) {
  if (!data || index < 0) return nullptr;
  const auto& table = type == prefs::kHat ? data->hatIcon : data->skinIcon;
  return static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : nullptr;
}

const char* Heading(int type) { return type == prefs::kHat ? "NEW HAT!" : "NEW SKIN!"; }

}  // namespace

// Hats and pictures run in opposite order, and -1 tells callers that the item has no hat sector,
// so they must test it before indexing.
int LuckyWheel::HatPicture(int hatIndex) {
  switch (hatIndex) {
    case 12:
      return 2;
    case 13:
      return 1;
    case 14:
      return 0;
    default:
      return -1;
  }
}

// --- showing ---

void LuckyWheel::OnEnable() {
  if (popup) FitToScreen(*popup);
  if (!shownOnce_) FirstShow();
  Show(characterWheel, true);
  RefreshCountdown(true);
  // Fitting begins only while the shared scale is still 1. Once it has been reduced, later
  // openings reuse the reduced scale and go straight to the dancer.
  const bool atLimit = topHuvari && top && topHuvari->Position().y >= top->Position().y;
  if (atLimit && scaleRender == 1.0f) {
    fitting_ = true;
    // Starting the timer at 0.02 - 0.1 = -0.08 makes the first step wait 0.1 seconds; the
    // following ones come every 0.02.
    fitTimer_ = kFitEvery - kFitFirst;
  } else {
    HideAndSwap();
  }
  if (textGold) textGold->SetText(std::to_string(prefs::Gold().Get()));
}

void LuckyWheel::OnDisable() {
  StopLoop();
  Show(characterWheel, false);
}

// Runs once per panel object and builds the display from the saved values. After that, spins and
// claims update the pieces they change. The bar is drawn before QueueOffers, which judges
// milestones by shownBar_.
void LuckyWheel::FirstShow() {
  shownOnce_ = true;
  ShowHats();
  shownBar_ = wheel::BarCount();
  ShowBar(shownBar_);
  ShowTicks(shownBar_);
  const bool counting = wheel::FreeWaitLeft(prefs::TimeSpinFree().Get(), E().time.UnixTime()) > 0;
  Show(freeSpinBtn, !counting);
  Show(adsSpinBtn, counting);
  ChangeAngle();
  QueueOffers();
}

// An owned hat's sector shows its label and gem in place of the hat, since landing there pays
// gold. The cast is sound because the three hats listed all have a picture.
void LuckyWheel::ShowHats() {
  for (int h : {12, 13, 14}) {
    const auto k = static_cast<size_t>(HatPicture(h));
    const bool owned = prefs::Buy(prefs::kHat, h).Get() == 1;
    Show(hat[k], !owned);
    Show(textHat[k], owned);
    Show(gemHat[k], owned);
  }
}

void LuckyWheel::ShowBar(int count) {
  if (textFillCur) {
    textFillCur->SetText(std::to_string(count));
    if (eng::Node* marker = textFillCur->node().Parent()) marker->SetLocalPosition({wheel::MarkerX(count), -78, 0});
  }
  if (fillAccumulate) fillAccumulate->fillAmount = wheel::BarFill(count);
}

void LuckyWheel::ShowTicks(int count) {
  for (int m = 0; m < 3; ++m)
    Show(objCheckReward[static_cast<size_t>(m)], wheel::Reached(m, count) && wheel::Claimed(m));
  if (wheel::Reached(2, count) && wheel::Claimed(2)) Show(textNoteTibo, false);
}

// The countdown is worked out from the wall clock and the saved time, so it
// keeps counting under a paused claim popup and while the game is away.
void LuckyWheel::RefreshCountdown(bool force) {
  const double now = E().time.UnixTime();
  const double second = std::floor(now);
  // Whole seconds are compared, so 100.2 and 100.9 count as the same and the label is not rebuilt
  // every frame.
  if (!force && second == lastCountdown_) return;
  lastCountdown_ = second;
  const int was = freeWait_;
  freeWait_ = wheel::FreeWaitLeft(prefs::TimeSpinFree().Get(), now);
  if (textFreeSpin) textFreeSpin->SetText(wheel::CountdownText(freeWait_));
  if (!force && was > 0 && freeWait_ == 0) {
    Show(adsSpinBtn, false);
    Show(freeSpinBtn, true);
  }
}

void LuckyWheel::Update() {
  RefreshCountdown(false);
  // Step moves the angle and reports the frame on which the disc stops, so Settle runs once per
  // spin. The final angle is applied before the prize is shown.
  if (motion_.isSpin) {
    const bool stopped = motion_.Step(E().time.deltaTime);
    if (spin) spin->SetLocalEulerAngles({0, 0, motion_.angle});
    ChangeAngle();
    if (stopped) {
      StopLoop();
      Settle();
    }
  }
  if (fitting_) {
    fitTimer_ += E().time.deltaTime;
    // A slow frame catches up with several steps: 0.05 seconds on an empty timer runs two. FitStep
    // can clear fitting_, hence the test on each pass.
    while (fitting_ && fitTimer_ >= kFitEvery) {
      fitTimer_ -= kFitEvery;
      FitStep();
    }
  }
}

// Sets world rotation, not local, to zero, which cancels the turn these nodes inherit from the
// disc. It has to run again after every change of the disc's angle.
void LuckyWheel::ChangeAngle() {
  for (const auto* list : {&hat, &textHat, &gemHat})
    for (eng::Node* n : *list)
      if (n) n->SetEulerAngles({0, 0, 0});
  for (eng::Node* n : text)
    if (n) n->SetEulerAngles({0, 0, 0});
  for (eng::Node* n : gem)
    if (n) n->SetEulerAngles({0, 0, 0});
}

void LuckyWheel::SetInteractable(eng::Node* n, bool on) {
  if (!n) return;
  if (auto* b = n->GetComponent<eng::Button>()) b->SetInteractable(on);
}

// Every route out of a spin must end here: this is the only place that clears settling_, and until
// then further spins and the back button are refused.
void LuckyWheel::EnableButtons() {
  settling_ = false;
  SetInteractable(exit, true);
  SetInteractable(adsSpinBtn, true);
  SetInteractable(freeSpinBtn, true);
}

// --- spinning ---

void LuckyWheel::FreeSpin() {
  sound::Play(Sfx::Click);
  StartSpin(wheel::SpinKind::Free);
}

void LuckyWheel::AdsSpin() {
  sound::Play(Sfx::Click);
  // Checked before the video so that nobody watches one for a spin that would be refused.
  // StartSpin checks again, because its callback runs later, when the state may have changed.
  if (motion_.isSpin || settling_) {
    eng::Log::Info("lucky wheel: a video spin was asked for while the wheel turns; refused");
    return;
  }
  ads::ShowRewardedAd(*this, [this] { StartSpin(wheel::SpinKind::Video); });
}

void LuckyWheel::StartSpin(wheel::SpinKind kind) {
  const bool free = kind == wheel::SpinKind::Free;
  // Refused before anything is drawn, saved or shown.
  if (motion_.isSpin || settling_) {
    eng::Log::Info(std::string("lucky wheel: a ") + (free ? "free" : "video") + " spin while the wheel turns; refused");
    return;
  }
  const double now = E().time.UnixTime();
  if (free && wheel::FreeWaitLeft(prefs::TimeSpinFree().Get(), now) > 0) {
    eng::Log::Info("lucky wheel: no free spin is due yet; refused");
    return;
  }
  // The result is fixed and stored at this point; the motion below only steers the disc to the
  // chosen sector. Closing the game during the turn therefore does not change the prize.
  outcome_ = wheel::DrawAndSave(E().random, kind, now);
  eng::Log::Info(
      "lucky wheel: drew " + std::to_string(outcome_.drawn) + ", sector " + std::to_string(outcome_.sector) +
      (outcome_.hat >= 0 ? ", hat " + std::to_string(outcome_.hat) : ", " + std::to_string(outcome_.gold) + " gold"));
  // Raised as the spin starts, not when the disc stops, so there is no gap between the end of the
  // motion and the end of the prize display.
  settling_ = true;
  motion_.Start(outcome_.speed, outcome_.deceleration, outcome_.sector);
  if (MngSound::ins) MngSound::ins->PlaySoundLong(Sfx::WheelSpin);
  SetInteractable(exit, false);
  SetInteractable(adsSpinBtn, false);
  if (free) {
    SetInteractable(freeSpinBtn, false);
    Show(freeSpinBtn, false);
    Show(adsSpinBtn, true);
    // Reads the stored time again, after the draw has saved it, so the label shows the new wait at
    // once.
    RefreshCountdown(true);
  }
  Dance("win");
}

void LuckyWheel::Settle() {
  const int hatIndex = outcome_.hat;
  const int k = HatPicture(hatIndex);
  // No hat in the outcome means gold, including a landing on the sector of a hat already owned.
  if (hatIndex < 0 || k < 0) {
    FlyCoins();
    sound::Play(Sfx::WheelPrize);
    EndOfSpin();
    return;
  }
  Show(hat[static_cast<size_t>(k)], false);
  Show(textHat[static_cast<size_t>(k)], true);
  Show(gemHat[static_cast<size_t>(k)], true);
  // Shared by the popup's claim button and the fallback below, so the hat is worn and the spin
  // finished either way. Until it runs, settling_ keeps the wheel locked.
  auto claimed = [this, hatIndex] {
    wheel::WearHat(hatIndex);
    SelectShopCell(prefs::kHat, hatIndex);
    EndOfSpin();
    if (outcome_.barAfter != outcome_.barBefore)
      AdvanceBar();
    else
      EnableButtons();
  };
  HomeClaim* claim = Popup();
  const eng::RectTransform* from =
      hat[static_cast<size_t>(k)] ? hat[static_cast<size_t>(k)]->GetComponent<eng::RectTransform>() : nullptr;
  if (!claim || !from ||
      !claim->Init(Sprite(dataShop, prefs::kHat, hatIndex), *from, Heading(prefs::kHat), claimed, true)) {
    eng::Log::Error("lucky wheel: no claim popup to show hat " + std::to_string(hatIndex) + "; it is put on at once");
    claimed();
  }
}

void LuckyWheel::FlyCoins() {
  // Maps a sector to its entry in gem: sector 0 gives 4 and sector 7 gives 0. The -1 entries are
  // the hat sectors, whose coins start from the hat's gem instead.
  static constexpr int kGemOfSector[wheel::kSectors] = {4, -1, 3, -1, 2, -1, 1, 0};
  const int sector = outcome_.sector;
  eng::Node* source = nullptr;
  if (kGemOfSector[sector] >= 0)
    source = gem[static_cast<size_t>(kGemOfSector[sector])];
  else if (const int k = HatPicture(wheel::Sectors()[static_cast<size_t>(sector)].hat); k >= 0)
    source = gemHat[static_cast<size_t>(k)];
  // Empty slots are dropped first, so the coin marked as last really exists and the sequence can
  // finish.
  std::vector<eng::Node*> coins;
  for (eng::Node* c : effGold)
    if (c) coins.push_back(c);
  // With nothing to animate, the balance is updated and the sequence continues immediately;
  // otherwise the buttons would stay locked.
  if (coins.empty() || !source || !textGold) {
    if (textGold) textGold->SetText(std::to_string(prefs::Gold().Get()));
    LastCoinLanded();
    return;
  }
  const eng::Vec3 from = source->Position(), to = textGold->node().Position();
  for (size_t j = 0; j < coins.size(); ++j) {
    eng::Node& coin = *coins[j];
    eng::Tweens::Kill(coin);
    coin.SetPosition(from);
    coin.SetActive(true);
    const bool last = j + 1 == coins.size();
    eng::Tweens::Move(coin, to, kCoinFly)
        ->SetEase(eng::Ease::Linear)
        ->SetDelay(static_cast<float>(j) * kCoinGap)
        ->SetTarget(&coin)
        ->OnComplete([this, &coin, last] {
          coin.SetActive(false);
          eng::Node& label = textGold->node();
          // A pulse rises for 0.25 seconds but coins land every 0.15, so each landing replaces the
          // pulse before it. Only the last one runs through and returns the label to its normal
          // size.
          eng::Tweens::Kill(label);
          eng::Tweens::Scale(label, kPulseScale, kPulseUp)
              ->SetEase(eng::Ease::Linear)
              ->SetTarget(&label)
              ->OnComplete([&label] {
                eng::Tweens::Scale(label, 1.0f, kPulseDown)->SetEase(eng::Ease::Linear)->SetTarget(&label);
              });
          // The prize was saved before the disc turned, so the first coin to land already shows
          // the full new balance.
          textGold->SetText(std::to_string(prefs::Gold().Get()));
          // The last coin, however many there are, hands on to the bar.
          if (last) LastCoinLanded();
        });
  }
}

void LuckyWheel::LastCoinLanded() {
  if (outcome_.barAfter != outcome_.barBefore)
    AdvanceBar();
  else
    EnableButtons();
}

void LuckyWheel::EndOfSpin() { HideAndSwap(); }

// --- the reward bar ---

void LuckyWheel::AdvanceBar() {
  eng::Node* marker = textFillCur ? textFillCur->node().Parent() : nullptr;
  // Without a marker there is nothing to move, yet BarMoved must still run to queue the offers and
  // unlock the buttons.
  if (!marker) {
    BarMoved();
    return;
  }
  eng::Tweens::Kill(*marker);
  eng::Image* fill = fillAccumulate;
  eng::Tweens::LocalMoveX(*marker, wheel::MarkerX(outcome_.barAfter), kBarMove)
      ->SetEase(eng::Ease::Linear)
      ->SetTarget(marker)
      ->OnUpdate([marker, fill] {
        // Derives the fill from the marker's place so the two move together: x = -340 gives 0,
        // -116.3 gives 0.5 and 107.4 gives 1. BarMoved then sets the value from the count itself.
        if (fill) fill->fillAmount = std::clamp((marker->LocalPosition().x + 340.0f) / 447.4f, 0.0f, 1.0f);
      })
      ->OnComplete([this] { BarMoved(); });
}

void LuckyWheel::BarMoved() {
  shownBar_ = outcome_.barAfter;
  ShowBar(shownBar_);
  QueueOffers();
  EnableButtons();
}

// Every reached, unowned milestone waits its turn, lowest first; a popup on
// show lets the next one wait, never drops it.
void LuckyWheel::QueueOffers() {
  // The search keeps a milestone from being queued twice, as Pending may return one that is still
  // waiting.
  for (int m : wheel::Pending(shownBar_))
    if (std::find(offers_.begin(), offers_.end(), m) == offers_.end()) offers_.push_back(m);
  std::sort(offers_.begin(), offers_.end());
  OfferNext();
}

void LuckyWheel::OfferNext() {
  HomeClaim* claim = Popup();
  if (!claim || claim->Showing()) return;
  while (!offers_.empty()) {
    const int m = offers_.front();
    // A queued milestone may have been claimed by a tap on its icon in the meantime, so its state
    // is checked again before it is offered.
    if (wheel::Claimed(m) || !wheel::Reached(m, shownBar_)) {
      offers_.pop_front();
      continue;
    }
    const wheel::Milestone& ms = wheel::Milestones()[static_cast<size_t>(m)];
    eng::Image* icon = iconReward[static_cast<size_t>(m)];
    const eng::RectTransform* from = icon ? icon->node().GetComponent<eng::RectTransform>() : nullptr;
    if (!from) {
      offers_.pop_front();
      continue;
    }
    // HomeClaim hides itself before running this, so the closing OfferNext finds the popup free
    // and can show the next item.
    auto claimed = [this, m] {
      const wheel::Milestone& item = wheel::Milestones()[static_cast<size_t>(m)];
      if (wheel::Claim(m, true)) {
        Show(objCheckReward[static_cast<size_t>(m)], true);
        if (m == 2) Show(textNoteTibo, false);
        SelectShopCell(item.type, item.index);
      }
      OfferNext();
    };
    // The entry leaves the queue only once Init has accepted it. The game is paused only if this
    // panel is on screen.
    if (!claim->Init(Sprite(dataShop, ms.type, ms.index), *from, Heading(ms.type), claimed, node().ActiveInHierarchy()))
      return;
    offers_.pop_front();
    return;
  }
}

// Judged by the saved count, not the one shown. If the popup is busy, Init refuses and the tap has
// no effect.
void LuckyWheel::ClaimReward(int index) {
  if (index < 0 || index >= 3 || !wheel::Reached(index, wheel::BarCount()) || wheel::Claimed(index)) return;
  HomeClaim* claim = Popup();
  eng::Image* icon = iconReward[static_cast<size_t>(index)];
  const eng::RectTransform* from = icon ? icon->node().GetComponent<eng::RectTransform>() : nullptr;
  if (!claim || !from) return;
  const wheel::Milestone& ms = wheel::Milestones()[static_cast<size_t>(index)];
  claim->Init(
      Sprite(dataShop, ms.type, ms.index), *from, Heading(ms.type),
      [this, index] {
        if (wheel::Claim(index, false)) Show(objCheckReward[static_cast<size_t>(index)], true);
        OfferNext();
      },
      false);
}

void LuckyWheel::SelectShopCell(int type, int index) {
  Shop* shop = MngHome::ins ? MngHome::ins->shop : nullptr;
  if (!shop || index < 0) return;
  const auto& cells = shop->Cells(type);
  if (static_cast<size_t>(index) < cells.size() && cells[static_cast<size_t>(index)])
    cells[static_cast<size_t>(index)]->Select(true);
}

// --- leaving ---

bool LuckyWheel::Back() {
  const auto* button = exit ? exit->GetComponent<eng::Button>() : nullptr;
  const HomeClaim* claim = Popup();
  // Any one of these blocks leaving, so a prize sequence is not cut short by the panel being
  // hidden.
  if (motion_.isSpin || settling_ || (button && !button->Interactable()) || (claim && claim->Showing())) return false;
  sound::Play(Sfx::Click);
  StopLoop();
  node().SetActive(false);
  Show(home, true);
  return true;
}

// --- the dancer ---

void LuckyWheel::Dance(const char* trigger) {
  if (indexHuvariLast_ < 0 || static_cast<size_t>(indexHuvariLast_) >= characterWheelRenderer.size()) return;
  eng::Node* dancer = characterWheelRenderer[static_cast<size_t>(indexHuvariLast_)];
  if (!dancer) return;
  if (auto* animator = dancer->GetComponent<eng::Animator>()) {
    animator->SetTrigger(trigger);
    return;
  }
  // A flat dancer hops for joy.
  if (std::string(trigger) != "win") return;
  // Ends a hop still in progress and resets the position, so the new one starts from the ground.
  // Four yoyo loops of 0.2 seconds are two hops up and down, finishing back at zero.
  eng::Tweens::Kill(*dancer);
  dancer->SetLocalPosition({0, 0, 0});
  eng::Tweens::LocalMoveY(*dancer, 60.0f, 0.2f)
      ->SetEase(eng::Ease::OutQuad)
      ->SetLoops(4, eng::LoopType::Yoyo)
      ->SetTarget(dancer);
}

void LuckyWheel::Swap() {
  const int count = static_cast<int>(characterWheelRenderer.size());
  if (count == 0) return;
  if (indexHuvariLast_ >= 0 && indexHuvariLast_ < count)
    Show(characterWheelRenderer[static_cast<size_t>(indexHuvariLast_)], false);
  int next = 0;
  if (count > 1) {
    // Among the others only: a single dancer stays, two never wait on luck.
    const bool haveLast = indexHuvariLast_ >= 0 && indexHuvariLast_ < count;
    next = E().random.Range(0, haveLast ? count - 1 : count);
    // Skips over the previous dancer: with three and last = 1, the draw is 0 or 1, and 1 becomes
    // 2, so 1 cannot repeat.
    if (haveLast && next >= indexHuvariLast_) ++next;
  }
  indexHuvariLast_ = next;
  Dance("idle");
  Show(characterWheelRenderer[static_cast<size_t>(next)], true);
}

void LuckyWheel::HideAndSwap() {
  if (!rendererHuvari) {
    Swap();
    return;
  }
  eng::Node& holder = *rendererHuvari;
  // Drops an exchange still running. The holder then shrinks to nothing, the dancers change while
  // it is invisible, and the delayed tween grows it back to the fitted scale.
  eng::Tweens::Kill(holder);
  eng::Tweens::Scale(holder, 0.0f, 0.25f)->SetEase(eng::Ease::Linear)->SetTarget(&holder)->OnComplete([this] {
    Swap();
  });
  eng::Tweens::Scale(holder, eng::Vec3(scaleRender, scaleRender, 1.0f), 0.25f)
      ->SetEase(eng::Ease::Linear)
      ->SetDelay(0.25f)
      ->SetTarget(&holder);
}

void LuckyWheel::FitStep() {
  const bool above = topHuvari && top && topHuvari->Position().y > top->Position().y;
  // Shrinks by 0.05 per step while the dancer's top is over the limit and the next scale would not
  // fall below the minimum. When either test fails, fitting ends and a dancer is brought in.
  if (above && scaleRender - kFitStep >= kMinScale && rendererHuvari) {
    scaleRender -= kFitStep;
    rendererHuvari->SetLocalScale({scaleRender, scaleRender, 1.0f});
    return;
  }
  fitting_ = false;
  HideAndSwap();
}
