#include "game/services/HouseAds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/ScreenFit.h"

void HouseAds::ShowInterstitial() {
  if (Showing()) return;
  Open(Kind::Interstitial);
  if (events.interstitialDisplayed) events.interstitialDisplayed();
}

void HouseAds::ShowRewarded() {
  if (Showing()) return;
  Open(Kind::Rewarded);
  if (events.rewardedDisplayed) events.rewardedDisplayed();
}

void HouseAds::Open(Kind kind) {
  showing_ = kind;
  played_ = 0.0f;
  if (stage) FitToScreen(*stage);
  for (size_t i = 0; i < posters.size(); ++i)
    if (posters[i]) posters[i]->SetActive(i == nextPoster_);
  if (!posters.empty()) nextPoster_ = (nextPoster_ + 1) % posters.size();
  if (label) label->SetText(kind == Kind::Rewarded ? "REWARDED VIDEO" : "ADVERT");
  // A video can be given up at any moment; an interstitial only once its countdown has run.
  if (closeButton) closeButton->SetActive(kind == Kind::Rewarded);
  ShowCountdown();
  if (panel) panel->SetActive(true);
  eng::Log::Info(kind == Kind::Rewarded ? "ads: a rewarded video shows" : "ads: an interstitial shows");
}

void HouseAds::Shut() {
  showing_ = Kind::None;
  if (panel) panel->SetActive(false);
}

void HouseAds::Close() {
  const Kind was = showing_;
  if (was == Kind::None) return;
  if (was == Kind::Interstitial && played_ < interstitialSeconds) return;  // its control is not up yet
  Shut();
  if (was == Kind::Interstitial) {
    if (events.interstitialHidden) events.interstitialHidden();
  } else {
    eng::Log::Info("ads: the rewarded video was closed before its end; no reward");
    if (events.rewardedHidden) events.rewardedHidden();
  }
}

void HouseAds::ShowCountdown() {
  const float total = showing_ == Kind::Rewarded ? rewardedSeconds : interstitialSeconds;
  const float left = std::max(0.0f, total - played_);
  if (progress) progress->fillAmount = total > 0.0f ? std::min(1.0f, played_ / total) : 1.0f;
  if (!countdown) return;
  const int seconds = static_cast<int>(std::ceil(left));
  if (showing_ == Kind::Rewarded)
    countdown->SetText("REWARD IN <color=#FFD83A>" + std::to_string(seconds) + "</color>");
  else
    countdown->SetText(seconds > 0 ? "CLOSE IN <color=#FFD83A>" + std::to_string(seconds) + "</color>" : "");
}

void HouseAds::Update() {
  if (!Showing()) return;
  played_ += E().time.unscaledDeltaTime;
  ShowCountdown();
  if (showing_ == Kind::Interstitial) {
    if (played_ >= interstitialSeconds && closeButton && !closeButton->ActiveSelf()) closeButton->SetActive(true);
    return;
  }
  if (played_ < rewardedSeconds) return;
  Shut();
  eng::Log::Info("ads: the rewarded video played to its end");
  if (events.rewardReceived) events.rewardReceived();
  if (events.rewardedHidden) events.rewardedHidden();
}
