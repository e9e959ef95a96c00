#include "game/home/Home.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/base/NicknameRules.h"
#include "game/base/PrefKeys.h"
#include "game/base/ScreenFit.h"
#include "game/home/LuckyWheel.h"
#include "game/home/MngHome.h"
#include "game/home/Shop.h"
#include "game/services/FirebaseController.h"
#include "game/services/MaxController.h"
#include "game/shell/MngSound.h"
#include "game/shell/Sounds.h"
#include "game/shop/DataShop.h"

namespace {

float FitFactor() {
  const eng::Screen& s = eng::Engine::Current().screen;
  return ScreenFitFactor(s.width, s.height);
}

bool NoAdsBuild() { return MaxController::ins && MaxController::ins->no_ads; }

// Marks indices 0 to count - 1 as bought; repeating it on a later start writes the same values.
void OwnAll(int type, size_t count) {
  for (size_t i = 0; i < count; ++i) prefs::Buy(type, static_cast<int>(i)).Set(1);
}

}  // namespace

void HomeButtonFeedback() {
  if (MaxController::ins) MaxController::ins->isHome = true;
  sound::Play(Sfx::Click);
}

void Home::Awake() {
  if (prefs::Nickname().Get().empty()) {
    node().SetActive(false);
    if (profile) profile->node().SetActive(true);
  }
  const float f = FitFactor();
  for (eng::Node* button : {settingBtn, shopBtn, removeAdsBtn, dancingWheelBtn}) {
    auto* rect = button ? button->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect) continue;
    const eng::Vec2 p = rect->AnchoredPosition();
    // Lowered with the fit factor, but never off the bottom edge (8:3 and wider).
    const float lowest = rect->sizeDelta.y * 0.5f + kStripClearance;
    rect->SetAnchoredPosition({p.x, std::max(p.y * f, lowest)});
  }
  // A corner button shows only when there is a panel behind it; the purchase
  // that removes adverts has no flow on the desktop, so its button stays hidden.
  const MngHome* mng = MngHome::ins;
  if (settingBtn) settingBtn->SetActive(mng && mng->setting);
  if (shopBtn) shopBtn->SetActive(mng && mng->shop);
  if (dancingWheelBtn) dancingWheelBtn->SetActive(mng && mng->luckyWheel);
  if (removeAdsBtn) removeAdsBtn->SetActive(false);

  // Marked only once the event is kept (written, or waiting on disk for the
  // consent answer): a flag set first would lose it for good on a failure.
  if (prefs::FirstLoadingComplete().Get() == 0 && FirebaseController::LogEvent("first_loading_complete"))
    prefs::FirstLoadingComplete().Set(1);
  if (NoAdsBuild())
    for (int n = 0; n < 5; ++n) prefs::UnlockMode(n).Set(1);
}

void Home::OnEnable() {
  if (diamondText) diamondText->SetText(std::to_string(prefs::Diamond().Get()));
  if (goldText) goldText->SetText(std::to_string(prefs::Gold().Get()));
  if (nicknameText) nicknameText->SetPlainText(nickname::Clean(prefs::Nickname().Get()));
  // The banner belongs to the cards: never under a panel's buttons.
  if (MngHome::ins) MngHome::ins->cardsShown = true;
  if (MaxController::ins && MngHome::ins && MngHome::ins->Started()) MaxController::ins->ShowBanner();
}

void Home::OnDisable() {
  if (MngHome::ins) MngHome::ins->cardsShown = false;
  if (MaxController::ins) MaxController::ins->HideBanner();
}

void Home::Start() {
  const float f = FitFactor();
  FitStrip(f);
  if (prefs::Music().Get() == 1 && MngSound::ins) MngSound::ins->PlayMusic();
  const MngHome* mng = MngHome::ins;
  if (NoAdsBuild() && mng && mng->dataShop) {
    OwnAll(prefs::kHat, mng->dataShop->hatIcon.size());
    OwnAll(prefs::kSkin, mng->dataShop->skinIcon.size());
    OwnAll(prefs::kWeapon, mng->dataShop->weaponSp.size());
  }
}

void Home::FitStrip(float f) {
  if (!contentMode) return;
  auto* strip = contentMode->GetComponent<eng::RectTransform>();
  // On a screen wider than 16:9 the title shrinks with the strip, so both keep their share of the height.
  const float titleScale = std::min(f, 1.0f);
  auto* titleRect = title ? title->GetComponent<eng::RectTransform>() : nullptr;
  if (titleRect) {
    if (titleBaseY_ == 0.0f) titleBaseY_ = titleRect->AnchoredPosition().y;
    title->SetLocalScale({titleScale, titleScale, 1.0f});
    // It rises less than it shrinks: the counters' bar above it keeps its size.
    titleRect->SetAnchoredPosition({titleRect->AnchoredPosition().x, titleBaseY_ * std::max(titleScale, 0.85f)});
  }
  // The band the strip may use, in the strip parent's space: above the corner
  // buttons and below the title, each kept kStripClearance away.
  const eng::Node* parent = contentMode->Parent();
  const float settingsY = settingBtn ? settingBtn->LocalPosition().y : 0.0f;
  float low = -1e9f, high = 1e9f;
  if (settingBtn && parent) {
    const float half = eng::RectTransform::RectSizeOf(*settingBtn).y * 0.5f;
    low = parent->InverseTransformPoint(settingBtn->Position()).y + half + kStripClearance;
  }
  if (title && titleRect && parent)
    high = parent->InverseTransformPoint(title->Position()).y - titleRect->sizeDelta.y * 0.5f * titleScale -
           kStripClearance;
  const float height = strip ? strip->Size().y : 0.0f;
  float s = f;
  if (height > 0.0f && high > low) s = std::min(f, (high - low) / height);
  contentMode->SetLocalScale({s, s, 1.0f});
  float y = s * kStripAboveSettings + settingsY;
  if (high > low)
    y = std::clamp(y, low + height * s * 0.5f, std::max(low + height * s * 0.5f, high - height * s * 0.5f));
  contentMode->SetLocalPosition({contentMode->LocalPosition().x, y, 0.0f});
  // The scroll content spans the screen, or the scaled strip with room at
  // both ends when that is wider, so a drag brings every card into view, off
  // the screen's edge, and no further.
  if (!scroll || !scroll->content) return;
  const float view = eng::RectTransform::RectSizeOf(scroll->node()).x;
  const float wide = strip ? strip->Size().x * s : 0.0f;
  scroll->content->SetSizeWithCurrentAnchors(0, wide > view ? wide + 2.0f * kStripClearance : view);
  scroll->SetNormalizedPosition({0.0f, 1.0f});
}

void Home::Setting() {
  HomeButtonFeedback();
  if (MngHome::ins && MngHome::ins->setting) Open(*MngHome::ins->setting);
}

void Home::NoAds() { HomeButtonFeedback(); }

void Home::Shop() {
  HomeButtonFeedback();
  if (MngHome::ins && MngHome::ins->shop) Open(*MngHome::ins->shop);
}

void Home::LuckyWheel() {
  HomeButtonFeedback();
  if (MngHome::ins && MngHome::ins->luckyWheel) Open(*MngHome::ins->luckyWheel);
}

// Nothing here brings the home screen back: closing the panel has to reactivate this node, and
// OnEnable then refreshes the balances and the name.
void Home::Open(eng::Component& panel) {
  node().SetActive(false);
  panel.node().SetActive(true);
}
