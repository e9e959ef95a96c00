// The consent dialog: asked on a first start (and for an answer to an older
// policy), above everything with the game standing still, its answer kept in
// one batch and honoured by the adverts and analytics; the Privacy button
// asks again.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/scenes/LoadingScene.h"
#include "engine/ui/RectTransform.h"
#include "game/base/PrefKeys.h"
#include "game/match/PauseReasons.h"
#include "game/services/EventStore.h"
#include "game/services/FirebaseController.h"
#include "game/services/HouseAds.h"
#include "game/services/MaxController.h"
#include "game/services/UMPManager.h"
#include "support/Harness.h"

using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::TempDir;

namespace {

HarnessOptions In(const std::string& dir) {
  HarnessOptions o;
  o.userDir = dir;
  return o;
}

// One start of the game: the process-wide managers as the loading screen
// makes them, over a plain screen with a button that counts its presses.
struct Start {
  explicit Start(const std::string& dir, UMPManager::Preset preset = UMPManager::Preset::None) : h(In(dir)) {
    eng::Scene& screen = h.Scene();
    content::ServiceSettings settings;
    settings.consent = preset;
    content::BuildKeptManagers(h.engine().scenes.Persistent(), settings);
    screen.CreateNode("Screen");
    FirebaseController::ClearReported();
    h.Step(2);
  }
  UMPManager& flow() { return *UMPManager::Instance; }
  HouseAds& network() { return *MaxController::ins->node().GetComponent<HouseAds>(); }
  bool TimeStopped() { return h.engine().time.timeScale == 0.0f; }
  void Tap(const std::string& path) {
    eng::Node* n = h.Find(path);
    ASSERT_NE(n, nullptr) << path;
    eng::Vec2 c[4];
    n->GetComponent<eng::RectTransform>()->WorldCorners(c);
    const eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
    h.TouchDown(0, mid.x, mid.y);
    h.Step();
    h.TouchUp(0, mid.x, mid.y);
    h.Step();
  }
  Harness h;
};

const char* kDecline = "UMPManager/ConsentPanel/Popup/Decline";
const char* kAccept = "UMPManager/ConsentPanel/Popup/Accept";
const char* kAnalytics = "UMPManager/ConsentPanel/Popup/Analytics";

}  // namespace

TEST(ConsentFlow, AFirstStartAsksWithTheGameStoppedAndADeclineIsKeptAndHonoured) {
  TempDir dir;
  {
    Start s(dir.path());
    ASSERT_TRUE(s.flow().DialogOpen());
    EXPECT_TRUE(s.TimeStopped());
    EXPECT_FALSE(s.flow().Decided());
    // Nothing starts before the answer: no network, no analytics record.
    EXPECT_FALSE(MaxController::ins->Initialised());
    FirebaseController::LogEvent("first_loading_complete");
    EXPECT_TRUE(FirebaseController::Reported().empty());
    s.h.StepSeconds(3.0f);
    EXPECT_TRUE(s.TimeStopped());

    s.Tap(kDecline);
    EXPECT_FALSE(s.flow().DialogOpen());
    s.h.Step(2);
    EXPECT_FALSE(s.TimeStopped());
    EXPECT_EQ(prefs::ConsentVersion().Get(), UMPManager::kPolicyVersion);
    EXPECT_EQ(prefs::ConsentAnalytics().Get(), 0);
    EXPECT_EQ(prefs::ConsentAds().Get(), 0);
    ASSERT_TRUE(MaxController::ins->Initialised());
    EXPECT_TRUE(s.network().Consent().decided);
    EXPECT_FALSE(s.network().Consent().personalised);
    FirebaseController::LogEvent("start_level_01");
    EXPECT_TRUE(FirebaseController::Reported().empty());
  }
  {
    Start again(dir.path());  // the second start asks nothing and keeps the answer
    EXPECT_FALSE(again.flow().DialogOpen());
    EXPECT_FALSE(again.TimeStopped());
    EXPECT_TRUE(MaxController::ins->Initialised());
    FirebaseController::LogEvent("start_level_01");
    EXPECT_TRUE(FirebaseController::Reported().empty());
  }
}

TEST(ConsentFlow, TheChoicesAreKeptAsSetAndThePrivacyButtonAsksAgainOverWhatHeldTheGame) {
  TempDir dir;
  Start s(dir.path());
  s.Tap(kAnalytics);  // analytics off, personalised adverts left on
  s.Tap(kAccept);
  s.h.Step(2);
  EXPECT_EQ(prefs::ConsentAnalytics().Get(), 0);
  EXPECT_EQ(prefs::ConsentAds().Get(), 1);
  EXPECT_TRUE(s.network().Consent().personalised);

  // Asked again from a paused screen: closing the dialog leaves that pause.
  PauseReasons& pause = PauseReasons::Of(*s.h.engine().scenes.Active());
  pause.Hold(PauseReason::PausePanel);
  s.flow().ShowDialog();
  s.h.Step();
  EXPECT_TRUE(s.flow().DialogOpen());
  EXPECT_TRUE(pause.Holds(PauseReason::Consent));
  s.Tap(kAnalytics);  // on again
  s.Tap(kAccept);
  s.h.Step(2);
  EXPECT_FALSE(pause.Holds(PauseReason::Consent));
  EXPECT_TRUE(s.TimeStopped());  // still the pause panel's
  EXPECT_EQ(prefs::ConsentAnalytics().Get(), 1);
  FirebaseController::LogEvent("start_level_01");
  EXPECT_EQ(FirebaseController::Reported().size(), 1u);
}

TEST(ConsentFlow, AnAnswerForAnOlderPolicyAsksAgainAndAScriptedAnswerShowsNoDialog) {
  TempDir dir;
  {
    Start s(dir.path(), UMPManager::Preset::Accept);
    EXPECT_FALSE(s.flow().DialogOpen());
    EXPECT_FALSE(s.TimeStopped());
    EXPECT_TRUE(s.flow().AnalyticsAllowed());
    EXPECT_TRUE(MaxController::ins->Initialised());
    prefs::ConsentVersion().Set(UMPManager::kPolicyVersion - 1);
  }
  Start s(dir.path());
  EXPECT_TRUE(s.flow().DialogOpen());
  EXPECT_FALSE(s.flow().AnalyticsAllowed());  // undecided means no
}

namespace {

bool Exists(const std::string& dir, const char* file) {
  return std::filesystem::exists(std::filesystem::path(dir) / file);
}

int Count(const std::vector<events::StoredRecord>& records, const std::string& name) {
  int n = 0;
  for (const auto& r : records) n += r.name == name;
  return n;
}

}  // namespace

// Until the player answers, events wait on disk (and survive a restart); an
// accept writes them in order, a decline drops them and records nothing more.
TEST(ConsentFlow, EventsWaitForTheAnswerAcrossARestartAndADeclineDropsThem) {
  TempDir dir;
  {
    Start s(dir.path());
    ASSERT_FALSE(s.flow().Decided());
    EXPECT_TRUE(FirebaseController::LogEvent("start_level_01"));
    EXPECT_TRUE(FirebaseController::LogEvent("win_level_01"));
    EXPECT_EQ(events::Waiting(), 2u);
    EXPECT_FALSE(Exists(dir.path(), "events.jsonl"));
    EXPECT_TRUE(Exists(dir.path(), "events.pending.jsonl"));
  }
  {
    Start s(dir.path());  // killed or closed before answering: asked again
    ASSERT_TRUE(s.flow().DialogOpen());
    EXPECT_TRUE(FirebaseController::LogEvent("start_level_02"));
    s.Tap(kAccept);
    s.h.Step(10);
    std::vector<int> damaged;
    const auto records = events::ReadStore(dir.path() + "/events.jsonl", damaged);
    EXPECT_TRUE(damaged.empty());
    std::vector<std::string> names;
    for (const auto& r : records)
      if (r.service == "analytics") names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"start_level_01", "win_level_01", "start_level_02"}));
    EXPECT_FALSE(Exists(dir.path(), "events.pending.jsonl"));
  }
  TempDir other;
  {
    Start s(other.path());
    EXPECT_TRUE(FirebaseController::LogEvent("start_level_01"));
    s.Tap(kDecline);
    s.h.Step(10);
    EXPECT_EQ(events::Waiting(), 0u);
    EXPECT_FALSE(Exists(other.path(), "events.pending.jsonl"));
    EXPECT_FALSE(FirebaseController::LogEvent("start_level_03"));
    std::vector<int> damaged;
    EXPECT_EQ(Count(events::ReadStore(other.path() + "/events.jsonl", damaged), "start_level_01"), 0);
  }
}
