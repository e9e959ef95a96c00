// The home scene as the player meets it: the nickname of a first launch, the
// mode cards' figures and locks, the unlock rules and their messages, the
// start of a match, the screen fit and the way back from a finished match.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "content/Scenes.h"
#include "content/scenes/LoadingScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/characters/Player.h"
#include "game/home/Home.h"
#include "game/home/Messenge.h"
#include "game/home/MngHome.h"
#include "game/home/ModeUI.h"
#include "game/home/Profile.h"
#include "game/match/MatchContext.h"
#include "game/results/Win.h"
#include "game/services/EventStore.h"
#include "game/services/FirebaseController.h"
#include "game/services/MaxController.h"
#include "game/shell/Loading.h"
#include "support/Harness.h"
#include "support/Nicknames.h"
#include "support/ResultsMatch.h"

using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::TempDir;

namespace {

// The consent dialog answered, as a scripted run's --consent does.
content::ServiceSettings Answered() {
  content::ServiceSettings s;
  s.consent = UMPManager::Preset::Accept;
  return s;
}

int Count(const std::string& name) {
  const auto& list = FirebaseController::Reported();
  return static_cast<int>(std::count(list.begin(), list.end(), name));
}

// The home scene, loaded for real after the splash; the match scene's load
// (through the loading screen) is recorded instead of built.
struct HomeVisit {
  explicit HomeVisit(HarnessOptions options = {}) : h(options) {
    content::RegisterScenes(h.engine().scenes);
    h.engine().scenes.Register("Gameplay", [this](eng::Scene& s) {
      ++matches;
      if (const auto* config = std::any_cast<MatchConfig>(&s.LoadArgs())) mode = config->mode;
    });
    // This process opened on the splash already, which brought the managers.
    content::BuildKeptManagers(h.engine().scenes.Persistent(), Answered());
    Loading::Flow().begin = true;
  }
  // Steps until the active scene is `name` (at most `limit` frames).
  bool StepUntil(const std::string& name, int limit = 600) {
    for (int i = 0; i < limit && h.engine().scenes.Active()->Name() != name; ++i) h.Step();
    return h.engine().scenes.Active()->Name() == name;
  }
  // A player who named themselves already, unless `named` is false.
  void Open(bool named = true) {
    if (named && prefs::Nickname().Get().empty()) prefs::Nickname().Set("Ana");
    h.Load("Home");
    h.Step(2);
  }
  MngHome& mng() { return *MngHome::ins; }
  Home& home() { return *mng().home; }
  ModeUI& card(int i) { return *home().modeUIs.at(static_cast<size_t>(i)); }
  Messenge& popup() { return *mng().messenge; }
  std::string Message() { return popup().contentText->text; }

  Harness h;
  int matches = 0;
  MatchMode mode = kDefaultMode;
};

}  // namespace

TEST(HomeFirstLaunch, StoresAGeneratedNameBeforeAnyTapAndShowsTheProfileFirst) {
  FirebaseController::ClearReported();
  HomeVisit v;
  v.h.Load("Home");  // the frame that opens the scene: nothing tapped yet
  EXPECT_TRUE(std::regex_match(prefs::Nickname().Get(), std::regex("Player[0-9]{4}")));
  EXPECT_EQ(v.mng().profile->nickname->GetText(), prefs::Nickname().Get());
  EXPECT_TRUE(v.mng().profile->node().ActiveInHierarchy());
  EXPECT_FALSE(v.home().node().ActiveSelf());
  EXPECT_EQ(Count("first_loading_complete"), 1);

  v.h.Step(2);
  v.mng().profile->Confirm();
  v.h.Step(2);
  EXPECT_TRUE(v.home().node().ActiveInHierarchy());
  EXPECT_FALSE(v.mng().profile->node().ActiveSelf());
  EXPECT_EQ(v.home().nicknameText->text, prefs::Nickname().Get());

  // A later visit neither asks again nor reports the first launch again.
  v.h.Load("Home");
  v.h.Step(2);
  EXPECT_TRUE(v.home().node().ActiveInHierarchy());
  EXPECT_FALSE(v.mng().profile->node().ActiveSelf());
  EXPECT_EQ(Count("first_loading_complete"), 1);
}

TEST(HomeFirstLaunch, TheTypedNameIsKeptLiterallyCutToTheLimitAndAnEmptyOneIsRefused) {
  HomeVisit v;
  v.Open(false);
  Profile& profile = *v.mng().profile;
  const std::string generated = prefs::Nickname().Get();

  for (const std::string& blank : testing_support::InvisibleNames()) {
    profile.nickname->SetText(blank);
    profile.Confirm();
    v.h.Step();
    EXPECT_TRUE(v.popup().Showing()) << "'" << blank << "'";
    EXPECT_EQ(v.Message(), Profile::kEmptyNameMessage);
    EXPECT_EQ(prefs::Nickname().Get(), generated);
    EXPECT_TRUE(profile.node().ActiveSelf());
    EXPECT_FALSE(v.home().node().ActiveSelf());
    v.popup().Yes();
  }

  // Typed as a player types it: markup stays text, and the field stops at the limit.
  v.h.Step();
  profile.nickname->SetText("");
  profile.nickname->ActivateInputField();
  v.h.engine().input.QueueText("<b>Zed</b>_and_more");
  v.h.Step(2);
  profile.Confirm();
  v.h.Step(2);
  EXPECT_EQ(prefs::Nickname().Get(), "<b>Zed</b>_a");
  EXPECT_FALSE(v.home().nicknameText->richText);
  EXPECT_EQ(v.home().nicknameText->VisibleText(), "<b>Zed</b>_a");
}

// Direction controls are taken out of a confirmed name (so it cannot turn the
// text around it), and a saved one that holds them shows without them.
TEST(HomeFirstLaunch, DirectionControlsAreStrippedFromTheName) {
  HomeVisit v;
  v.Open(false);
  v.mng().profile->nickname->SetText(
      "\xE2\x80\xAE"
      "Ann"
      "\xE2\x81\xA6x\xE2\x81\xA9");
  v.mng().profile->Confirm();
  v.h.Step(2);
  EXPECT_EQ(prefs::Nickname().Get(), "Annx");
  EXPECT_EQ(v.home().nicknameText->text, "Annx");
  prefs::Nickname().Set("\xE2\x80\xAEZed");  // as a damaged or older store may hold it
  v.Open(false);
  EXPECT_EQ(v.home().nicknameText->text, "Zed");
}

TEST(HomeFirstLaunch, TheNameSurvivesTheProcessWithoutAConfirm) {
  TempDir dir;
  std::string name;
  {
    HomeVisit v({.userDir = dir.path()});
    v.h.Load("Home");
    name = prefs::Nickname().Get();
  }  // gone without a tap and without any save step
  HomeVisit v({.userDir = dir.path()});
  v.Open(false);
  EXPECT_EQ(prefs::Nickname().Get(), name);
  EXPECT_TRUE(v.home().node().ActiveInHierarchy());
}

TEST(HomeCards, ShowEachModesFiguresOrItsPrice) {
  HomeVisit v;
  for (int m = 0; m < 5; ++m) {
    prefs::WinMode(m).Set(10 + m);
    prefs::LoseMode(m).Set(20 + m);
  }
  prefs::UnlockMode(3).Set(1);
  prefs::Diamond().Set(3);
  prefs::Gold().Set(1250);
  v.Open();
  EXPECT_EQ(v.home().goldText->text, "1250");
  EXPECT_EQ(v.home().diamondText->text, "3");
  for (int m : {0, 1, 3}) {
    SCOPED_TRACE(m);
    ModeUI& c = v.card(m);
    EXPECT_EQ(c.winText->text, "Win:" + std::to_string(10 + m));
    EXPECT_EQ(c.loseText->text, "Lose:" + std::to_string(20 + m));
    EXPECT_TRUE(c.winText->node().ActiveInHierarchy());
    EXPECT_TRUE(c.loseText->node().ActiveInHierarchy());
    if (c.lockObj) {
      EXPECT_FALSE(c.lockObj->ActiveSelf());
    }
    if (c.diamondText) {
      EXPECT_FALSE(c.diamondText->node().Parent()->ActiveSelf());
    }
    EXPECT_EQ(c.icon->color, eng::Color::White());
  }
  for (int m : {2, 4}) {
    SCOPED_TRACE(m);
    ModeUI& c = v.card(m);
    EXPECT_FALSE(c.winText->node().ActiveInHierarchy());
    EXPECT_TRUE(c.lockObj->ActiveInHierarchy());
    EXPECT_EQ(c.diamondText->text, "<color=#FFFF00>3</color>/5");
    EXPECT_FLOAT_EQ(c.diamondProgess->fillAmount, 0.6f);
    EXPECT_NE(c.icon->color, eng::Color::White());
  }
}

TEST(HomeCards, ALockedCardExplainsWhatItsUnlockNeedsOrOffersIt) {
  const std::string need = "Need <color=#0EFF32>5</color> diamond";
  const std::string green = need + " and Unlock <color=#00FF00>Green</color>";
  const std::string orange = need + " and Unlock <color=#FF9000>Orange</color>";
  struct Case {
    int card, diamonds;
    std::vector<int> open;  // modes unlocked before
    std::string message;    // empty: the unlock offer
  };
  const Case cases[] = {
      {2, 4, {}, need}, {2, 5, {}, ""},      {3, 7, {}, green},  {3, 4, {2}, green},
      {3, 7, {2}, ""},  {4, 9, {2}, orange}, {4, 5, {2, 3}, ""}, {4, 0, {2, 3}, orange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "card " << c.card << ", " << c.diamonds << " diamonds");
    HomeVisit v;
    prefs::Diamond().Set(c.diamonds);
    for (int m : c.open) prefs::UnlockMode(m).Set(1);
    v.Open();
    v.card(c.card).Play();
    ASSERT_TRUE(v.popup().Showing());
    const bool question = v.popup().no->ActiveSelf();
    if (c.message.empty()) {
      EXPECT_EQ(v.Message(), ModeUI::UnlockOffer());
      EXPECT_TRUE(question);
    } else {
      EXPECT_EQ(v.Message(), c.message);
      EXPECT_FALSE(question);
      v.popup().Yes();
      EXPECT_EQ(prefs::UnlockMode(c.card).Get(), 0);
    }
    EXPECT_EQ(v.matches, 0);
  }
}

TEST(HomeCards, YesUnlocksForFiveDiamondsAndEveryBadgeShowsTheRestNoChangesNothing) {
  HomeVisit v;
  prefs::Diamond().Set(7);
  prefs::UnlockMode(2).Set(1);
  v.Open();
  v.card(3).Play();
  v.popup().No();
  EXPECT_FALSE(v.popup().Showing());
  EXPECT_EQ(prefs::Diamond().Get(), 7);
  EXPECT_EQ(prefs::UnlockMode(3).Get(), 0);

  v.card(3).Play();
  v.popup().Yes();
  v.popup().Yes();  // a second tap in the closing frame pays nothing more
  EXPECT_FALSE(v.popup().Showing());
  EXPECT_EQ(prefs::Diamond().Get(), 2);
  EXPECT_EQ(prefs::UnlockMode(3).Get(), 1);
  EXPECT_EQ(v.home().diamondText->text, "2");
  for (int m : {3, 4}) {
    EXPECT_EQ(v.card(m).diamondText->text, "<color=#FFFF00>2</color>/5") << m;
    EXPECT_FLOAT_EQ(v.card(m).diamondProgess->fillAmount, 0.4f) << m;
  }
  ModeUI& opened = v.card(3);
  EXPECT_FALSE(opened.lockObj->ActiveSelf());
  EXPECT_FALSE(opened.diamondText->node().Parent()->ActiveSelf());
  EXPECT_TRUE(opened.winText->node().ActiveInHierarchy());
  EXPECT_EQ(opened.icon->color, eng::Color::White());
  EXPECT_EQ(v.matches, 0);  // unlocking never starts the match

  // The next tap plays it, through the loading screen.
  v.card(3).Play();
  v.h.Step();
  EXPECT_EQ(v.h.engine().scenes.Active()->Name(), "Loading");
  ASSERT_TRUE(v.StepUntil("Gameplay"));
  EXPECT_EQ(v.matches, 1);
  EXPECT_EQ(v.mode, MatchMode::Stations);
}

TEST(HomeCards, APlayableCardStartsItsModeAndReportsItsLevelNumber) {
  FirebaseController::ClearReported();
  HomeVisit v;
  v.Open();
  v.card(1).Play();
  ASSERT_TRUE(v.StepUntil("Gameplay"));
  EXPECT_EQ(v.matches, 1);
  EXPECT_EQ(v.mode, MatchMode::Fight);
  EXPECT_EQ(Count("start_level_02"), 1);
  ASSERT_NE(MaxController::ins, nullptr);
  EXPECT_TRUE(MaxController::ins->isHome);
}

// What reaches the event store of the data folder: "first_loading_complete"
// once per installation, none at the next launch, and each card's level
// number, its mode index + 1 (the first card, mode 0, reports 1).
TEST(HomeEvents, TheStoreHoldsTheFirstLoadingOnceAndEachCardsLevelNumber) {
  TempDir dir;
  HarnessOptions o;
  o.userDir = dir.path();
  {
    HomeVisit v(o);
    for (int n = 2; n < 5; ++n) prefs::UnlockMode(n).Set(1);
    for (int card = 0; card < 5; ++card) {
      v.Open();
      v.card(card).Play();
      ASSERT_TRUE(v.StepUntil("Gameplay")) << "card " << card;
    }
  }
  {
    HomeVisit next(o);  // the next launch on the same installation
    next.Open();
  }
  std::vector<int> damaged;
  std::vector<std::string> names;
  for (const auto& r : events::ReadStore(dir.path() + "/events.jsonl", damaged))
    if (r.service == "analytics" && r.name != "ad_impression") names.push_back(r.name);  // adverts: their own test
  EXPECT_TRUE(damaged.empty());
  EXPECT_EQ(names, (std::vector<std::string>{"first_loading_complete", "start_level_01", "start_level_02",
                                             "start_level_03", "start_level_04", "start_level_05"}));
}

TEST(HomeCards, TheNoAdsBuildOpensEveryModeAndOwnsEveryItem) {
  HomeVisit v;
  v.Open();
  ASSERT_NE(MaxController::ins, nullptr);
  MaxController::ins->no_ads = true;  // the build setting; the controller outlives the scene
  v.h.Load("Home");
  v.h.Step(2);
  for (int m = 0; m < 5; ++m) {
    EXPECT_TRUE(ModeUI::Playable(m)) << m;
    EXPECT_TRUE(v.card(m).winText->node().ActiveInHierarchy()) << m;
  }
  const DataShop& shop = *v.mng().dataShop;
  EXPECT_EQ(prefs::Buy(prefs::kHat, static_cast<int>(shop.hatIcon.size()) - 1).Get(), 1);
  EXPECT_EQ(prefs::Buy(prefs::kSkin, static_cast<int>(shop.skinIcon.size()) - 1).Get(), 1);
  EXPECT_EQ(prefs::Buy(prefs::kWeapon, static_cast<int>(shop.weaponSp.size()) - 1).Get(), 1);
  EXPECT_EQ(prefs::Buy(prefs::kSkin, static_cast<int>(shop.skinIcon.size())).Get(), 0);
  MaxController::ins->no_ads = false;
}

TEST(HomeScreen, EscapeClosesTheMessageWithoutItsActionAndCornerButtonsNeedTheirPanels) {
  HomeVisit v;
  prefs::Diamond().Set(5);
  v.Open();
  v.card(2).Play();
  v.h.engine().input.QueueKey(eng::Key::Escape, true);
  v.h.Step();
  v.h.engine().input.QueueKey(eng::Key::Escape, false);
  v.h.Step();
  EXPECT_FALSE(v.popup().Showing());
  EXPECT_EQ(prefs::Diamond().Get(), 5);
  EXPECT_EQ(prefs::UnlockMode(2).Get(), 0);
  EXPECT_TRUE(v.home().node().ActiveSelf());
  // The settings panel, the shop and the lucky wheel are part of this build:
  // the no-ads button stays hidden, and the settings button holds its place
  // (the strip is laid out from it).
  EXPECT_TRUE(v.home().settingBtn->ActiveSelf());
  EXPECT_TRUE(v.home().shopBtn->ActiveSelf());
  EXPECT_TRUE(v.home().dancingWheelBtn->ActiveSelf());
  EXPECT_FALSE(v.home().removeAdsBtn->ActiveSelf());
}

TEST(HomeScreen, TheStripAndTheCornersFitTheScreen) {
  struct Case {
    int w, h;
    float f;
  };
  // 16:9, 20:9, 4:3 and the extremes of 4:3 on a small window and 8:3.
  for (const Case& c : {Case{1920, 1080, 1.0f}, Case{2400, 1080, 0.8f}, Case{1440, 1080, 4.0f / 3.0f},
                        Case{1024, 768, 4.0f / 3.0f}, Case{1600, 600, 2.0f / 3.0f}, Case{2520, 1080, 16.0f / 21.0f}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    HomeVisit v({.screenWidth = c.w, .screenHeight = c.h});
    v.Open();
    Home& home = v.home();
    const auto* settings = home.settingBtn->GetComponent<eng::RectTransform>();
    EXPECT_NEAR(settings->AnchoredPosition().y, std::max(100.0f * c.f, 70.0f + Home::kStripClearance), 1e-3f);
    // The settings button, its label included, stays clear of the bottom edge.
    eng::Vec2 button[4];
    settings->WorldCorners(button);
    EXPECT_GE(button[0].y, 8.0f);
    // The strip shrinks with the fit factor, and further only where the height is short.
    const float s = home.contentMode->LocalScale().x;
    EXPECT_LE(s, c.f + 1e-4f);
    if (c.w * 9 == c.h * 16 || c.w * 9 == c.h * 20) {
      EXPECT_NEAR(s, c.f, 1e-4f);
    }
    eng::Vec2 title[4];
    home.title->GetComponent<eng::RectTransform>()->WorldCorners(title);
    // Every card lies on the screen, or (too narrow for the strip) can be dragged onto it.
    auto* track = home.scroll->content;
    const bool fits = s * 1562.0f <= 1920.0f;
    EXPECT_EQ(track->Size().x > eng::RectTransform::RectSizeOf(home.scroll->node()).x + 1.0f, !fits);
    for (ModeUI* card : home.modeUIs) {
      eng::Vec2 corners[4];
      card->node().GetComponent<eng::RectTransform>()->WorldCorners(corners);
      EXPECT_GE(corners[0].y, 0.0f);
      EXPECT_LE(corners[2].y, static_cast<float>(c.h));
      EXPECT_LT(corners[2].y, std::min(title[0].y, title[2].y)) << card->node().Name() << " cuts into the title";
      EXPECT_GT(corners[0].y, std::max(button[0].y, button[2].y))
          << card->node().Name() << " overlaps the corner buttons";
      if (fits) {
        EXPECT_GE(corners[0].x, 0.0f);
        EXPECT_LE(corners[2].x, static_cast<float>(c.w));
      }
    }
    if (!fits) {
      // Scrolled to its start, the first card stands off the screen's left edge.
      eng::Vec2 first[4];
      home.modeUIs.front()->node().GetComponent<eng::RectTransform>()->WorldCorners(first);
      EXPECT_GE(first[0].x, 8.0f * c.w / 1920.0f);
    }
    if (fits) continue;
    // A thumb drags the strip left until the last card is on screen, and no further.
    eng::Vec2 last[4];
    auto* lastRect = home.modeUIs.back()->node().GetComponent<eng::RectTransform>();
    lastRect->WorldCorners(last);
    EXPECT_GT(last[2].x, static_cast<float>(c.w));
    const float from = 0.9f * c.w, by = 0.045f * c.w;
    v.h.TouchDown(0, from, 200);
    for (int i = 1; i <= 20; ++i) {
      v.h.TouchMove(0, from - by * i, 200);
      v.h.Step();
    }
    v.h.TouchUp(0, from - by * 20, 200);
    v.h.Step(30);
    lastRect->WorldCorners(last);
    EXPECT_LE(last[2].x, static_cast<float>(c.w));
    EXPECT_GE(last[2].x, static_cast<float>(c.w) - 80.0f);
    EXPECT_EQ(v.matches, 0);  // a drag is not a tap
  }
}

namespace {

// Steps a finished match until its exit has brought the home scene in (through the loading screen).
bool StepUntilHome(Harness& h) {
  for (int i = 0; i < 600 && !MngHome::ins; ++i) h.Step();
  return MngHome::ins && h.engine().scenes.Active()->Name() == "Home";
}

}  // namespace

// The result panels' exits come back here, and the cards count the matches.
TEST(HomeAfterMatches, TheCardsShowTheWinAndTheLossOfEachMode) {
  TempDir dir;
  {
    testing_support::ResultsMatch m(0, dir.path());
    prefs::Nickname().Set("Ana");
    content::RegisterScenes(m.h.engine().scenes);
    Loading::Flow().begin = true;
    m.match().state->Win();
    m.h.StepSeconds(3.1f);
    m.win->NoThanks();
    ASSERT_TRUE(StepUntilHome(m.h));
    m.h.Step(2);
    EXPECT_EQ(MngHome::ins->home->modeUIs[0]->winText->text, "Win:1");
    EXPECT_EQ(MngHome::ins->home->modeUIs[0]->loseText->text, "Lose:0");
  }
  testing_support::ResultsMatch m(2, dir.path());
  prefs::UnlockMode(2).Set(1);
  m.match().player->Die();
  m.h.Step(3);
  content::RegisterScenes(m.h.engine().scenes);
  m.h.engine().scenes.LoadScene("Home");
  m.h.Step(3);
  ASSERT_NE(MngHome::ins, nullptr);
  const Home& home = *MngHome::ins->home;
  EXPECT_EQ(home.modeUIs[2]->loseText->text, "Lose:1");
  EXPECT_EQ(home.modeUIs[2]->winText->text, "Win:0");
  EXPECT_EQ(home.modeUIs[0]->winText->text, "Win:1");
}
