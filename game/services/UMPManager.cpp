#include "game/services/UMPManager.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/base/PrefKeys.h"
#include "game/base/ScreenFit.h"
#include "game/match/PauseReasons.h"

UMPManager* UMPManager::Instance = nullptr;

namespace consent {
ConsentStatus* Status() { return UMPManager::Instance; }
bool AnalyticsAllowed() {
  const ConsentStatus* s = Status();
  return !s || s->AnalyticsAllowed();
}
}  // namespace consent

namespace {
// The desktop's stand-in for a phone's advertising identifier.
std::string DeviceId() {
  std::ifstream in("/etc/machine-id");
  std::string id;
  if (!(in >> id) || id.empty()) return "unknown";
  return id;
}
}  // namespace

std::string UMPManager::Tag(const std::string& marker) { return "CanRequestAds " + marker; }

void UMPManager::Awake() {
  if (Instance && Instance != this) {
    node().Destroy();
    return;
  }
  Instance = this;
  node().DontDestroyOnLoad();
  if (panel) panel->SetActive(false);
  OnInitUMP();
}

void UMPManager::OnDestroy() {
  if (Instance != this) return;
  HoldGame(false);
  Instance = nullptr;
}

void UMPManager::OnInitUMP() {
  eng::Log::Info(Tag("OnInitUMP"));
  InitUMP(
      [this] {
        onCallBack = true;
        eng::Log::Info(Tag("CallBack"));
      },
      [this] {
        showUMP = true;
        eng::Log::Info(Tag("PauseFunc "));
      },
      [this] { ResumeFunc(); });
}

void UMPManager::InitUMP(std::function<void()> callback, std::function<void()> pauseFunc,
                         std::function<void()> resumeFunc) {
  inited = true;
  _callback = std::move(callback);
  _pauseFunc = std::move(pauseFunc);
  _resumeFunc = std::move(resumeFunc);
  // An identifier of the player's machine belongs in a tester's debug log only.
  eng::Log::Debug(Tag("GetTestDeviceId Device ID: ") + DeviceId());
  // The desktop's consent information is the stored answer; it is ready at
  // once, and answers as a service would, through a flag.
  updateAnswered_ = true;
}

void UMPManager::ResumeFunc() {
  hideUMP = true;
  eng::Log::Info(Tag("ResumeFunc "));
}

bool UMPManager::Decided() const { return prefs::ConsentVersion().Get() == kPolicyVersion; }
bool UMPManager::AnalyticsAllowed() const { return Decided() && prefs::ConsentAnalytics().Get() == 1; }
bool UMPManager::PersonalisedAdsAllowed() const { return Decided() && prefs::ConsentAds().Get() == 1; }

void UMPManager::OnUpdateAnswered() {
  eng::Log::Info(Tag("0000"));
  eng::Log::Info(Tag("4444 11 "));
  if (_pauseFunc) _pauseFunc();
  if (Decided()) {
    formDone_ = true;  // no form required
    return;
  }
  if (preset != Preset::None) {
    const bool yes = preset == Preset::Accept;
    Answer(yes, yes, yes ? "accepted from the command line" : "declined from the command line");
    formDone_ = true;
    return;
  }
  formOpen_ = true;
  analyticsChoice_ = true;
  adsChoice_ = true;
  Open();
  eng::Log::Info("consent: the consent dialog shows (policy " + std::to_string(kPolicyVersion) + ")");
}

void UMPManager::OnFormDone() {
  if (_resumeFunc) _resumeFunc();
  const bool canRequest = Decided();
  eng::Log::Info(Tag(std::string("3333 ") + (canRequest ? "True" : "False")));
  if (canRequest && _callback) _callback();
}

void UMPManager::ShowDialog() {
  if (DialogOpen()) return;
  analyticsChoice_ = !Decided() || prefs::ConsentAnalytics().Get() == 1;
  adsChoice_ = !Decided() || prefs::ConsentAds().Get() == 1;
  Open();
  showUMP = true;
  eng::Log::Info("consent: the consent dialog shows again from the privacy settings");
}

void UMPManager::ToggleAnalytics() {
  analyticsChoice_ = !analyticsChoice_;
  ShowChoices();
}

void UMPManager::TogglePersonalisedAds() {
  adsChoice_ = !adsChoice_;
  ShowChoices();
}

void UMPManager::Accept() { Answer(analyticsChoice_, adsChoice_, "accepted"); }
void UMPManager::Decline() { Answer(false, false, "declined"); }

void UMPManager::Answer(bool analytics, bool ads, const char* how) {
  {
    prefs::Batch batch;  // the answer is kept whole or not at all
    prefs::ConsentVersion().Set(kPolicyVersion);
    prefs::ConsentAnalytics().Set(analytics ? 1 : 0);
    prefs::ConsentAds().Set(ads ? 1 : 0);
  }
  eng::Log::Info(std::string("consent: ") + how + " (analytics " + (analytics ? "on" : "off") +
                 ", personalised adverts " + (ads ? "on" : "off") + ")");
  const bool wasOpen = DialogOpen();
  if (panel) panel->SetActive(false);
  if (formOpen_) {
    formOpen_ = false;
    formDone_ = true;
  } else if (wasOpen) {
    ResumeFunc();
    decided.Emit();  // a changed answer applies from now on
  }
}

void UMPManager::Open() {
  ShowChoices();
  if (box) FitToScreen(*box);
  if (panel) panel->SetActive(true);
}

void UMPManager::ShowChoices() {
  if (analyticsMark) analyticsMark->SetActive(analyticsChoice_);
  if (adsMark) adsMark->SetActive(adsChoice_);
}

void UMPManager::HoldGame(bool hold) {
  if (hold == holding_ && !hold) return;
  eng::Scene* scene = eng::Engine::HasCurrent() ? eng::Engine::Current().scenes.Active() : nullptr;
  holding_ = hold;
  if (!scene) return;
  // Only this reason is lifted: whatever else held the game (a pause panel, an advert) still does.
  if (hold)
    PauseReasons::Of(*scene).Hold(PauseReason::Consent);
  else
    PauseReasons::Of(*scene).Release(PauseReason::Consent);
}

void UMPManager::Update() {
  if (updateAnswered_.exchange(false)) OnUpdateAnswered();
  if (formDone_.exchange(false)) OnFormDone();
  // A pause and a resume asked in one frame: the pause first, the resume last.
  if (showUMP) {
    showUMP = false;
    HoldGame(true);
  }
  if (hideUMP) {
    hideUMP = false;
    HoldGame(false);
  }
  // The screen under an open dialog may change (the splash opens the home
  // screen): the new one stands still too.
  if (DialogOpen() && holding_) HoldGame(true);
  if (onCallBack) {
    onCallBack = false;
    decided.Emit();
  }
}
