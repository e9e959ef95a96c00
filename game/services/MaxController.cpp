#include "game/services/MaxController.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Tasks.h"
#include "engine/runtime/Engine.h"
#include "game/base/PrefKeys.h"
#include "game/services/Attribution.h"
#include "game/services/Consent.h"
#include "game/services/FirebaseController.h"
#include "game/services/RemoteSettings.h"

MaxController* MaxController::ins = nullptr;

namespace {
double Now() { return eng::Engine::Current().time.RealtimeSinceStartup(); }
// A failed load waits 2, 4, 6, 8, 10 and then 12 s for every later try.
double RetryDelay(int attempt) { return 2.0 * std::min(attempt, 6); }
std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}
}  // namespace

// The controller's two waiting tasks, as free coroutines so their frames hold
// only what they are given.
struct MaxControllerWaits {
  // Looks at the reward flag once a frame. The grant runs in the frame the
  // reward came, before the time scale the reward restored lets a single frame
  // of the match under a paused panel play on (a frame in which the player
  // killed under the defeat panel could still deliver and win).
  static eng::Task Reward(MaxController* c, unsigned ticket, eng::Handle<eng::Component> owner,
                          std::function<void()> callback) {
    while (true) {
      if (ticket != c->rewardTicket_) co_return;  // a newer video took over, or this one closed unpaid
      if (c->isReward) break;
      co_await eng::NextFrame();
    }
    c->rewardPending_ = false;
    if (!owner) {
      eng::Log::Info("ads: a reward arrived after the screen that asked for it had gone; nothing granted");
      co_return;
    }
    callback();
  }

  // Counts unpaused game time, only while no rewarded video is waiting for
  // its reward; stopping it keeps what it counted.
  static eng::Task Interval(MaxController* c, unsigned ticket, float period) {
    while (true) {
      co_await eng::EndOfFrame();
      if (ticket != c->intervalTicket_) co_return;
      if (c->isReward) c->timer += eng::Engine::Current().time.deltaTime;
      if (c->timer >= period) break;
    }
    c->timer = 0.0f;
    c->isShowIntertitial = true;
  }
};

void MaxController::Awake() {
  if (ins && ins != this) {
    node().Destroy();
    return;
  }
  ins = this;
  node().DontDestroyOnLoad();
  if (!provider) {
    eng::Log::Error("ads: the ad controller has no advert network; no advert will show");
    return;
  }
  Connect();
  // The network starts only once the player has answered the consent dialog;
  // a process without a consent flow starts it at once, unpersonalised.
  ConsentStatus* consent = consent::Status();
  if (consent) consent->decided.Connect(this, [this] { Initialise(); });
  if (!consent || consent->Decided()) Initialise();
}

void MaxController::Connect() {
  provider->events.loaded = [this](AdFormat f) { OnLoaded(f); };
  provider->events.loadFailed = [this](AdFormat f, const std::string& e) { OnLoadFailed(f, e); };
  provider->events.displayFailed = [this](AdFormat f, const std::string& e) {
    eng::Log::Info(std::string("ads: the ") + NameOf(f) + " advert could not show (" + e + "); loading another");
    if (f != AdFormat::Banner) Load(f);
  };
  provider->events.displayed = [this](AdFormat f) {
    if (f == AdFormat::Banner) return;
    SetShowing(true);
    attribution::SendEvent(f == AdFormat::Interstitial ? "af_inters_displayed" : "af_rewarded_ad_displayed");
  };
  provider->events.hidden = [this](AdFormat f) { OnHidden(f); };
  provider->events.clicked = [this](AdFormat f) {
    if (f != AdFormat::Banner) return;
    isBannerAd = true;
    eng::Log::Info("Banner ad clicked");
  };
  provider->events.rewardReceived = [this] { OnRewardReceived(); };
  provider->events.revenuePaid = [this](const AdImpression& paid) { OnRevenue(paid); };
}

void MaxController::Initialise() {
  ConsentStatus* consent = consent::Status();
  AdConsent told;
  told.decided = consent && consent->Decided();
  // Unknown means no: adverts are personalised only on the player's yes.
  told.personalised = told.decided && consent->PersonalisedAdsAllowed();
  if (initialised_) {
    if (told.decided == told_.decided && told.personalised == told_.personalised) return;
    told_ = told;
    eng::Log::Info(std::string("ads: the consent changed; personalised adverts ") + (told.personalised ? "on" : "off") +
                   " from the next start of the network");
    return;
  }
  initialised_ = true;
  told_ = told;
  provider->Initialise(told, [this, told] {
    started_ = true;
    eng::Log::Info(std::string("ads: the advert network is initialised (personalised adverts ") +
                   (told.personalised ? "on" : "off") + ")");
    if (no_ads) return;
    Load(AdFormat::Interstitial);
    Load(AdFormat::Banner);
  });
}

void MaxController::OnDestroy() {
  if (ins == this) ins = nullptr;
  if (provider) provider->events = {};
}

const std::string& MaxController::UnitOf(AdFormat f) const {
  return f == AdFormat::Interstitial ? interstitialUnit : f == AdFormat::Rewarded ? rewardedUnit : bannerUnit;
}

void MaxController::Load(AdFormat f) {
  if (!provider || !started_ || no_ads) return;
  retryAt_[static_cast<size_t>(f)] = -1.0;
  provider->Load(f, UnitOf(f));
}

double MaxController::RetryIn(AdFormat f) const {
  const double at = retryAt_[static_cast<size_t>(f)];
  return at < 0.0 ? -1.0 : std::max(0.0, at - Now());
}

void MaxController::OnLoaded(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial:
      attribution::SendEvent("af_inters_api_called");
      interstitialRetryAttempt = 0;
      eng::Log::Info("ads: interstitial ready");
      if (isFirstLoad) {
        // The first video is asked for only once the network has shown it can fill.
        isFirstLoad = false;
        Load(AdFormat::Rewarded);
      }
      break;
    case AdFormat::Rewarded:
      attribution::SendEvent("af_rewarded_api_called");
      rewardedRetryAttempt = 0;
      eng::Log::Info("ads: rewarded video ready");
      break;
    case AdFormat::Banner:
      bannerRetryAttempt = 0;
      eng::Log::Info("Banner ad loaded");
      if (bannerWanted_) provider->Show(AdFormat::Banner);
      break;
  }
}

void MaxController::OnLoadFailed(AdFormat f, const std::string& error) {
  int& attempt = f == AdFormat::Interstitial ? interstitialRetryAttempt
                 : f == AdFormat::Rewarded   ? rewardedRetryAttempt
                                             : bannerRetryAttempt;
  ++attempt;
  const double delay = RetryDelay(attempt);
  // Real time: a paused match or a stopped clock never holds the retries back.
  retryAt_[static_cast<size_t>(f)] = Now() + delay;
  eng::Log::Info(std::string("ads: ") + NameOf(f) + " failed to load (" + error + "); try " +
                 std::to_string(attempt + 1) + " in " + Seconds(delay) + " s, at " + Seconds(Now() + delay) +
                 " s of real time");
}

void MaxController::OnHidden(AdFormat f) {
  if (f == AdFormat::Banner) return;
  SetShowing(false);
  if (f == AdFormat::Interstitial) {
    OnInterstitialHidden();
    return;
  }
  if (!isReward) {
    // Closed before its end: that video's wait ends unpaid, and the interval
    // it was holding still goes on.
    ++rewardTicket_;
    rewardPending_ = false;
    isReward = true;
  }
  Load(AdFormat::Rewarded);
}

void MaxController::Update() {
  const double now = Now();
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
    const double at = retryAt_[static_cast<size_t>(f)];
    if (at >= 0.0 && now >= at - 1e-9) {
      eng::Log::Info(std::string("ads: loading ") + NameOf(f) + " again at " + Seconds(now) + " s of real time");
      Load(f);
    }
  }
  if (returnAt_ >= 0.0 && now >= returnAt_ - 1e-9) {
    returnAt_ = -1.0;
    if (isBannerAd) {
      isBannerAd = false;  // back from the banner's page: no advert for that
    } else if (ReturnAdvertAllowed()) {
      ShowInterOpenApp();
    }
  }
}

bool MaxController::IsInterstitialLoaded() const { return provider && provider->IsReady(AdFormat::Interstitial); }
bool MaxController::IsRewardedAdLoaded() const { return provider && provider->IsReady(AdFormat::Rewarded); }

void MaxController::ShowInterstitial() {
  if (prefs::NoAds().Get() != 0) return;
  if (no_ads) return;
  attribution::SendEvent("af_inters_ad_eligible");
  if (!isShowIntertitial) {
    eng::Log::Info("ads: no interstitial yet; the next may show after " +
                   Seconds(std::max(0.0, remote::Current().AdsInterval() - static_cast<double>(timer))) +
                   " more s of play");
    return;
  }
  if (!IsInterstitialLoaded()) {
    eng::Log::Info("ads: no interstitial is ready");
    return;
  }
  isShowIntertitial = false;
  provider->Show(AdFormat::Interstitial);
}

void MaxController::ShowRewardedAd(eng::Component& owner, std::function<void()> callback) {
  if (!callback) return;
  if (no_ads) {
    callback();
    return;
  }
  attribution::SendEvent("af_rewarded_ad_eligible");
  if (!IsRewardedAdLoaded()) {
    eng::Log::Info("ads: no rewarded video is ready");
    return;
  }
  isReward = false;
  rewardPending_ = true;
  StartTask(MaxControllerWaits::Reward(this, ++rewardTicket_, owner.GetHandle(), std::move(callback)));
  provider->Show(AdFormat::Rewarded);
}

void MaxController::ShowBanner() {
  if (prefs::NoAds().Get() != 0 || no_ads || !provider) return;
  bannerWanted_ = true;
  provider->Show(AdFormat::Banner);  // shows once loaded
}

void MaxController::HideBanner() {
  bannerWanted_ = false;
  if (provider) provider->Hide(AdFormat::Banner);
}

void MaxController::SetHomeScreen(bool on) {
  homeScreen_ = on;
  if (!on) returnAt_ = -1.0;
}

void MaxController::SetShowing(bool on) {
  if (showing_ == on) return;
  showing_ = on;
  screenTaken.Emit(on);
}

void MaxController::OnRewardReceived() {
  isReward = true;
  eng::Log::Info("Rewarded ad received reward");
}

void MaxController::OnInterstitialHidden() {
  Load(AdFormat::Interstitial);
  // The interval starts afresh, and a return advert still waiting is dropped;
  // a reward wait of a video is not this advert's to end.
  ++intervalTicket_;
  returnAt_ = -1.0;
  isShowingInterOpenApp = false;
  StartTask(MaxControllerWaits::Interval(this, intervalTicket_, static_cast<float>(remote::Current().AdsInterval())));
  // A finger that was down when the advert opened never lifted on the stick.
  if (E().input.TouchCount() == 0) touchesLost.Emit();
  eng::Log::Info("ads: interstitial closed; the next may show after " +
                 std::to_string(remote::Current().AdsInterval()) + " s");
}

void MaxController::OnRevenue(const AdImpression& paid) {
  eng::Log::Info("revenue: " + std::to_string(paid.revenue));
  const std::vector<EventParameter> parameters{{"ad_platform", paid.platform}, {"ad_source", paid.network},
                                               {"ad_unit_name", paid.unit},    {"ad_format", NameOf(paid.format)},
                                               {"value", paid.revenue},        {"currency", paid.currency}};
  FirebaseController::LogEvent("ad_impression", parameters);
  // The revenue-only service gets the same impression, and nothing else.
  events::Record(events::Service::Revenue, "ad_impression", parameters);
}

void MaxController::OnApplicationPause(bool paused) {
  if (paused) {
    returnAt_ = -1.0;
    return;
  }
  if (prefs::FirstLogin().Get() == 0 || !ReturnAdvertAllowed()) return;
  eng::Log::Info("DelayShowInterstitialOpenApp ");
  returnAt_ = Now() + returnDelay;
}

bool MaxController::ReturnAdvertAllowed() const {
  // The home screen only: never over a match, another advert or the consent
  // dialog, and never without network access (the no-connection panel shows then).
  const ConsentStatus* consent = consent::Status();
  const bool online = !eng::Engine::HasCurrent() || eng::Engine::Current().network.Reachable();
  return homeScreen_ && !showing_ && !no_ads && !(consent && consent->DialogOpen()) && online;
}

void MaxController::ShowInterOpenApp() {
  if (prefs::NoAds().Get() != 0 || !remote::Current().ResumeAds()) return;
  attribution::SendEvent("af_inters_ad_eligible");
  if (!IsInterstitialLoaded()) {
    eng::Log::Info("ads: no interstitial is ready for the return to the app");
    return;
  }
  isShowingInterOpenApp = true;
  isShowIntertitial = false;
  provider->Show(AdFormat::Interstitial);
}

namespace ads {
void ShowRewardedAd(eng::Component& owner, std::function<void()> callback) {
  if (!MaxController::ins) {
    eng::Log::Error("ads: no ad controller runs; the rewarded video is not shown");
    return;
  }
  MaxController::ins->ShowRewardedAd(owner, std::move(callback));
}

void ShowInterstitial() {
  if (!MaxController::ins) {
    eng::Log::Error("ads: no ad controller runs; the interstitial is not shown");
    return;
  }
  MaxController::ins->ShowInterstitial();
}
}  // namespace ads
