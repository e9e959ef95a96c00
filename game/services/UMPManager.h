#pragma once
// The consent flow. At start-up it asks whether the player must be shown the
// consent dialog (a first launch, or an answer given for an older policy),
// shows it above everything with the game standing still under it, stores the
// answer in one batch and only then lets the advert network start, with what
// the answer allows. The settings panel's Privacy button opens the dialog
// again. Lives for the whole process (the first instance wins).
//
// The consent service's answers only set request flags; the per-frame step
// acts on them on the main thread, so the pause and the advert start are
// touched only there.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "game/services/Consent.h"

class UMPManager : public eng::Component, public ConsentStatus {
 public:
  // The policy the dialog describes: an answer stored for an older one asks again.
  static constexpr int kPolicyVersion = 1;
  enum class Preset { None, Accept, Decline };  // --consent: the start-up dialog answered for scripted runs

  bool _isDebug = false;  // log the device identifier for testers
  std::vector<std::string> _testDeviceIds;
  Preset preset = Preset::None;
  bool inited = false;      // the flow has been started
  bool showUMP = false;     // request: stop the game at the next frame
  bool hideUMP = false;     // request: let it run again at the next frame
  bool onCallBack = false;  // request: start the advert network at the next frame
  bool inGame = false;

  // The dialog, built by the scene; its buttons call the answers below.
  eng::Node* panel = nullptr;
  eng::Node* box = nullptr;            // the dialog's frame, fitted to the screen's aspect as it shows
  eng::Node* analyticsMark = nullptr;  // shown while the analytics choice is on
  eng::Node* adsMark = nullptr;        // shown while the personalised-adverts choice is on

  static UMPManager* Instance;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void OnInitUMP();
  void InitUMP(std::function<void()> callback, std::function<void()> pauseFunc, std::function<void()> resumeFunc);
  void ResumeFunc();

  // The Privacy button: the dialog again, with the stored choices.
  void ShowDialog();
  bool DialogOpen() const override { return panel && panel->ActiveSelf(); }
  void ToggleAnalytics();
  void TogglePersonalisedAds();
  // Accept keeps the two choices as set; Decline refuses both.
  void Accept();
  void Decline();

  bool Decided() const override;
  bool AnalyticsAllowed() const override;
  bool PersonalisedAdsAllowed() const override;

  // Every log line of the flow starts with this tag and a blank.
  static std::string Tag(const std::string& marker);

 private:
  void OnUpdateAnswered();
  void OnFormDone();
  void Answer(bool analytics, bool ads, const char* how);
  void ShowChoices();
  void Open();
  void HoldGame(bool hold);

  std::function<void()> _callback, _pauseFunc, _resumeFunc;
  // Set by the consent service's completions, which may come from anywhere.
  std::atomic<bool> updateAnswered_{false};
  std::atomic<bool> formDone_{false};
  bool formOpen_ = false;  // the start-up form is on screen (its answer completes the flow)
  bool holding_ = false;   // the consent reason is held
  bool analyticsChoice_ = true;
  bool adsChoice_ = true;
};
