// Pictures of the end of a match in the real match scene, at 16:9 and 20:9:
// the victory panel with the arrow sweeping, the revive offer after a
// time-out, the defeat panel after a death, the skin claim popup and the
// advert that plays for a rewarded video. Written under /tmp/huvari_shots
// for a person to look at; the checks guard against a panel that draws
// nothing or a frame that spills off a wide screen.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/base/PrefKeys.h"
#include "game/characters/Player.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/results/ClaimReward.h"
#include "game/results/Revive.h"
#include "game/results/Win.h"
#include "game/services/HouseAds.h"
#include "game/services/MaxController.h"
#include "support/Harness.h"
#include "support/Shots.h"

namespace {

const std::string kOut = "/tmp/huvari_shots";

class ResultsRender : public ::testing::Test {
 protected:
  bool Open(MatchMode mode, int width, int height) {
    engine_.reset();
    engine_ = testing_support::MakeOffscreenEngine(width, height, &clock_);
    if (!engine_) return false;
    width_ = width;
    height_ = height;
    content::RegisterScenes(engine_->scenes);
    content::LoadMatch(engine_->scenes, mode);
    Step(1);
    for (int i = 0; i < 60 * 20 && !Match().Playing(); ++i) Step(1);
    Step(30);
    return Match().Playing();
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock_->Advance(1.0 / 60.0);
      engine_->RunFrame();
    }
  }
  MatchContext& Match() { return MatchContext::Of(*engine_->scenes.Active()); }
  Win& TheWin() { return *Match().ui->win; }
  Revive& TheRevive() { return *Match().ui->revive->GetComponent<Revive>(); }

  std::vector<uint8_t> Shot(const std::string& name) {
    return testing_support::SaveShot(*engine_, kOut + "/" + name + (width_ == 1280 ? "_720.png" : "_1080.png")).rgb;
  }
  // The share of pixels that differ between two pictures of the same size.
  static double Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.empty() || a.size() != b.size()) return 0.0;
    size_t n = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3)
      n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 40;
    return static_cast<double>(n) / static_cast<double>(a.size() / 3);
  }
  // The frame lies wholly on the screen.
  void ExpectOnScreen(const eng::Node* frame, const std::string& what) {
    ASSERT_NE(frame, nullptr) << what;
    const auto* rect = frame->GetComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr) << what;
    eng::Vec2 c[4];
    rect->WorldCorners(c);
    EXPECT_GE(c[0].x, 0.0f) << what;
    EXPECT_GE(c[0].y, 0.0f) << what;
    EXPECT_LE(c[2].x, static_cast<float>(width_)) << what;
    EXPECT_LE(c[2].y, static_cast<float>(height_)) << what;
  }

  eng::VirtualClock* clock_ = nullptr;
  std::unique_ptr<eng::Engine> engine_;
  int width_ = 0, height_ = 0;
};

const std::pair<int, int> kSizes[] = {{1280, 720}, {2400, 1080}};

TEST_F(ResultsRender, TimeOutThenDeathThenVictoryThenTheRewardedVideo) {
  for (auto [w, h] : kSizes) {
    if (!Open(MatchMode::Eggs, w, h)) GTEST_SKIP() << "no offscreen GL ES 3 window or no match";
    const auto match = Shot("match");
    Match().state->RunOut();
    Step(200);  // past the 3 s of the no-thanks button
    const auto revive = Shot("revive_timeout");
    EXPECT_GT(Changed(match, revive), 0.3);
    ExpectOnScreen(TheRevive().popup, "revive frame");
    // A death under the time-out's offer: the diamond alone, no revive into a decided match.
    Match().player->Die();
    Step(2);
    Shot("defeat_after_timeout");
    // A decided defeat is final: the victory is another match's.
    Match().state->Win();
    Step(2);
    EXPECT_FALSE(TheWin().Opened());
    ASSERT_TRUE(Open(MatchMode::Eggs, w, h));
    Match().state->Win();
    Step(50);  // the progress has filled; the arrow is on its way
    const auto win = Shot("victory_sweep");
    EXPECT_GT(Changed(revive, win), 0.1);
    ExpectOnScreen(TheWin().popup, "victory frame");
    TheWin().ClaimReward();
    Step(90);
    ASSERT_TRUE(MaxController::ins);
    const auto advert = Shot("advert_rewarded");
    EXPECT_GT(Changed(win, advert), 0.5);
  }
}

TEST_F(ResultsRender, DefeatAfterADeath) {
  for (auto [w, h] : kSizes) {
    if (!Open(MatchMode::Batteries, w, h)) GTEST_SKIP() << "no offscreen GL ES 3 window or no match";
    const auto match = Shot("match_batteries");
    Match().player->Die();
    Step(200);
    const auto lose = Shot("defeat_death");
    EXPECT_GT(Changed(match, lose), 0.3);
  }
}

TEST_F(ResultsRender, TheRaceWinsTheSkinOfTheFirstRung) {
  for (auto [w, h] : kSizes) {
    if (!Open(MatchMode::Race, w, h)) GTEST_SKIP() << "no offscreen GL ES 3 window or no match";
    prefs::WinReward().Set(50.0f);  // one victory at rung 2 already
    Match().state->Win();
    Step(45);  // the skin has flown in
    const auto claim = Shot("claim_popup");
    ClaimReward* popup = Match().ui->claimReward->GetComponent<ClaimReward>();
    ASSERT_NE(popup, nullptr);
    ExpectOnScreen(popup->popup, "claim frame");
    EXPECT_FALSE(popup->loseIt->ActiveSelf());
    Step(150);
    EXPECT_TRUE(popup->loseIt->ActiveSelf());
    Shot("claim_popup_lose");
    popup->LoseIt();
    Step(20);
    Shot("victory_race");
  }
}

}  // namespace
