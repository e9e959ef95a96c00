// The bot's answer to the booster popup in the real "Gameplay" scene, with the
// desktop advert panel: told nothing it closes the popup at once, as a player
// skipping the boosters would; told a booster it taps that card, sits out the
// video and plays on boosted; a booster the mode does not offer is skipped.
#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "game/autoplay/Autoplay.h"
#include "game/base/PrefKeys.h"
#include "game/characters/Player.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "support/Harness.h"

using Booster = Autoplay::Booster;

TEST(BoosterAutoplay, ClosesThePopupOrTakesTheBoosterItWasToldTo) {
  struct Case {
    int mode;
    Booster booster;
    bool granted;
  } cases[] = {
      {0, Booster::None, false}, {1, Booster::None, false},  {0, Booster::Speed, true},   {2, Booster::Time, true},
      {1, Booster::Time, true},  {1, Booster::Magnet, true}, {3, Booster::Magnet, false},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(Autoplay::Name(c.booster)) + " in mode " + std::to_string(c.mode);
    testing_support::Harness h;
    content::RegisterScenes(h.engine().scenes);
    content::LoadMatch(h.engine().scenes, static_cast<MatchMode>(c.mode));
    h.Step();
    eng::Scene& scene = *h.engine().scenes.Active();
    Autoplay& bot = scene.CreateNode("Bot").AddComponent<Autoplay>();
    bot.booster = c.booster;
    MatchContext& match = MatchContext::Of(scene);
    eng::Node* popup = match.ui->boosters;
    ASSERT_NE(popup, nullptr) << what;
    const int diamonds = prefs::Diamond().Get();
    float took = 0.0f;
    while (popup->ActiveSelf() && took < 20.0f) {
      h.Step();
      took += h.frameDelta();
    }
    EXPECT_FALSE(popup->ActiveSelf()) << what;
    // A skip is a tap: well before the countdown would close it. A video takes its 5 s.
    EXPECT_LT(took, c.granted ? 6.5f : 0.5f) << what;
    EXPECT_EQ(prefs::Diamond().Get(), diamonds + (c.granted ? 1 : 0)) << what;
    const Player& player = *match.player;
    EXPECT_EQ(player.speed, c.booster == Booster::Speed ? 20.0f : 12.0f) << what;
    EXPECT_EQ(player.isMagnet, c.granted && c.booster == Booster::Magnet) << what;
    const int length = c.booster == Booster::Time ? (c.mode == 1 ? 15 : 55) : 35;
    if (c.mode == 1) {
      // The fight began with the popup's close, from the booster's length.
      EXPECT_TRUE(match.Playing()) << what;
      EXPECT_EQ(match.hud->timeValue, length) << what;
    } else {
      EXPECT_FALSE(match.Playing()) << what;  // the countdown still runs
      EXPECT_EQ(match.state->timeBegin, length) << what;
    }
  }
}

// A bot that outlives its match (the program keeps it in the persistent
// scene) answers the popup of every match that comes on show, the next match
// of the same mode included, whose scene may be built where the last one was.
TEST(BoosterAutoplay, AnswersThePopupOfEveryMatchInTurn) {
  testing_support::Harness h;
  content::RegisterScenes(h.engine().scenes);
  Autoplay& bot = h.engine().scenes.Persistent().CreateNode("Bot").AddComponent<Autoplay>();
  bot.quitAfterEnd = -1.0f;
  for (int match = 1; match <= 3; ++match) {
    content::LoadMatch(h.engine().scenes, MatchMode::Eggs);
    h.Step(2);
    eng::Node* popup = MatchContext::Of(*h.engine().scenes.Active()).ui->boosters;
    ASSERT_NE(popup, nullptr);
    float took = 0.0f;
    while (popup->ActiveSelf() && took < 3.0f) {
      h.Step();
      took += h.frameDelta();
    }
    EXPECT_FALSE(popup->ActiveSelf()) << "match " << match << ": the popup is still open";
  }
}
