// The real "Gameplay" scene of each mode, headless, played by the bot: the
// match reaches an end of its own, the player is moved only by the virtual
// thumb on the stick, and no rival stands about for 5 s with somewhere to go.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content/Scenes.h"
#include "content/scenes/AdPanel.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/autoplay/Autoplay.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/match/MatchContext.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/objectives/Block.h"
#include "game/services/HouseAds.h"
#include "game/stage/MngPool.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {
// A rival or a monster close enough to shove the player.
bool Bumped(const MatchContext& match) {
  const eng::Vec3 me = match.player->node().Position();
  auto near = [&me](const eng::Node& n, float d) {
    return n.ActiveInHierarchy() && glm::length(eng::Vec3(n.Position().x - me.x, 0, n.Position().z - me.z)) < d;
  };
  for (const Human* h : match.pool->humans)
    if (near(h->node(), 1.5f)) return true;
  for (const eng::Component* m : {static_cast<const eng::Component*>(match.logic->tallgrim),
                                  static_cast<const eng::Component*>(match.logic->nimmara),
                                  static_cast<const eng::Component*>(match.logic->skrawk)})
    if (m && near(m->node(), 4.0f)) return true;
  for (const eng::Node* f : match.logic->huvariFriends)
    if (f && near(*f, 4.0f)) return true;
  return false;
}
}  // namespace

class AutoplayMatch : public testing::TestWithParam<int> {};

TEST_P(AutoplayMatch, PlaysItselfToAnEndThroughTheStick) {
  const int mode = GetParam();
  testing_support::HarnessOptions o;
  o.seed = 5;
  Harness h(o);
  content::RegisterScenes(h.engine().scenes);
  content::LoadMatch(h.engine().scenes, static_cast<MatchMode>(mode));
  h.Step();
  eng::Scene& scene = *h.engine().scenes.Active();
  Autoplay& bot = scene.CreateNode("Bot").AddComponent<Autoplay>();
  int endings = 0;
  bot.onEnd = [&endings](const Autoplay::Outcome&) { ++endings; };
  MatchContext& match = MatchContext::Of(scene);
  const int limit = 60 * 150;
  int thumbFrames = 0, runsWithoutStick = 0;
  float travelled = 0.0f;
  eng::Vec3 last = match.player->node().Position();
  bool heldBefore = false;
  for (int frame = 0; frame < limit && !bot.Ended(); ++frame) {
    h.Step();
    thumbFrames += h.engine().input.FindTouch(Autoplay::kThumb) ? 1 : 0;
    const eng::Vec3 p = match.player->node().Position();
    const float step = glm::length(eng::Vec3(p.x - last.x, 0, p.z - last.z));
    // Running speed is 0.2 a frame; a back put at its checkpoint by lava is a
    // jump, not a run, and a rival walking into the player pushes it. The stick
    // read in a frame is the one held before or after it.
    // A thumb still down counts as held: the HUD may hide the stick late in
    // the frame the player ran on it (the thumb crossing into the right half).
    const bool held = match.move.stickHeld || h.engine().input.FindTouch(Autoplay::kThumb) != nullptr;
    if (step > 0.1f && step < 1.0f && !held && !heldBefore && !Bumped(match)) {
      ++runsWithoutStick;
      ADD_FAILURE() << "frame " << frame << ": moved " << step << " without the stick, at (" << p.x << ", " << p.z
                    << ")";
    }
    heldBefore = held;
    travelled += step < 1.0f ? step : 0.0f;
    last = p;
  }
  const Autoplay::Outcome end = bot.Current();
  ASSERT_TRUE(bot.Ended()) << "mode " << mode << " still running after " << end.matchSeconds << " s: " << end.detail;
  EXPECT_EQ(endings, 1);
  EXPECT_NE(end.ending, Autoplay::Ending::Halted) << end.detail << "; " << eng::Log::LastError();
  EXPECT_LT(end.longestStand, 5.0f);
  // The thumb held the stick a good part of the match, and only the stick moved the player.
  EXPECT_GT(thumbFrames, static_cast<int>(end.matchSeconds * 60.0f * 0.3f));
  EXPECT_EQ(runsWithoutStick, 0);
  // Out of the pen and after something, even when a monster ends the run early.
  EXPECT_GT(travelled, 20.0f);
  // After the end the thumb is lifted.
  h.Step(2);
  EXPECT_EQ(h.engine().input.FindTouch(Autoplay::kThumb), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, AutoplayMatch, testing::Values(0, 1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& i) { return "Mode" + std::to_string(i.param); });

namespace {
// The real eggs match, headless, with the desktop adverts and the bot, stepped
// until play has begun (the bot has closed the booster popup and the countdown has run).
struct BotInPlay {
  BotInPlay() {
    testing_support::HarnessOptions o;
    o.seed = 5;
    h = std::make_unique<Harness>(o);
    content::RegisterScenes(h->engine().scenes);
    content::BuildAdController(h->engine().scenes.Persistent());
    content::LoadMatch(h->engine().scenes, MatchMode::Eggs);
    h->Step();
    eng::Scene& scene = *h->engine().scenes.Active();
    bot = &scene.CreateNode("Bot").AddComponent<Autoplay>();
    match = &MatchContext::Of(scene);
    for (int frame = 0; frame < 60 * 20 && !match->Playing(); ++frame) h->Step();
    ads = h->engine().scenes.Persistent().Find("MaxController")->GetComponent<HouseAds>();
  }
  std::unique_ptr<Harness> h;
  Autoplay* bot = nullptr;
  MatchContext* match = nullptr;
  HouseAds* ads = nullptr;
};
}  // namespace

// An interstitial (the lava's return shows one when due) holds the match
// paused until someone closes it: the bot taps its close once it shows, and
// plays on to an end.
TEST(AutoplayAdverts, AnInterstitialMidMatchIsClosedOnceItAllowsAndPlayGoesOn) {
  BotInPlay b;
  ASSERT_TRUE(b.match->Playing());
  ASSERT_NE(b.ads, nullptr);
  ASSERT_TRUE(b.ads->IsReady(AdFormat::Interstitial));
  b.ads->Show(AdFormat::Interstitial);
  b.h->Step();
  EXPECT_EQ(b.h->engine().time.timeScale, 0.0f);
  b.h->StepSeconds(b.ads->interstitialSeconds - 0.5f);
  EXPECT_TRUE(b.ads->Showing()) << "closed before its countdown allowed";
  b.h->StepSeconds(1.0f);
  EXPECT_FALSE(b.ads->Showing());
  EXPECT_EQ(b.h->engine().time.timeScale, 1.0f);
  for (int frame = 0; frame < 60 * 150 && !b.bot->Ended(); ++frame) b.h->Step();
  ASSERT_TRUE(b.bot->Ended());
  EXPECT_NE(b.bot->Current().ending, Autoplay::Ending::Halted);
}

// A giant standing between the player and the nearest egg: the bot's run
// bends round it and never comes within its reach.
TEST(AutoplayHunters, TheRunKeepsOutOfAGiantsReach) {
  BotInPlay b;
  ASSERT_TRUE(b.match->Playing());
  Tallgrim* giant = b.match->logic->tallgrim;
  ASSERT_NE(giant, nullptr);
  // Only this giant, standing still: it is the bot's steering that is watched, not the chase.
  giant->SetEnabled(false);
  if (giant->aiPath) giant->aiPath->canMove = false;
  if (Tallgrim* other = b.match->logic->nimmara) other->node().SetActive(false);
  if (Skrawk* flyer = b.match->logic->skrawk) flyer->node().SetActive(false);
  const eng::Vec3 me = b.match->player->node().Position();
  const eng::Node* nearest = nullptr;
  float best = 1e9f;
  for (const Block* egg : b.match->pool->blocks) {
    const float d = glm::length(eng::Vec3(egg->node().Position().x - me.x, 0, egg->node().Position().z - me.z));
    if (egg->node().ActiveInHierarchy() && d < best) {
      best = d;
      nearest = &egg->node();
    }
  }
  ASSERT_NE(nearest, nullptr);
  eng::Vec3 at = me + (nearest->Position() - me) * 0.6f;
  at.y = giant->node().Position().y;
  giant->node().SetPosition(at);

  float closest = 1e9f, travelled = 0.0f;
  eng::Vec3 last = me;
  for (int frame = 0; frame < 60 * 8 && !b.bot->Ended(); ++frame) {
    b.h->Step();
    const eng::Vec3 p = b.match->player->node().Position();
    closest = std::min(closest, glm::length(eng::Vec3(p.x - at.x, 0, p.z - at.z)));
    travelled += glm::length(eng::Vec3(p.x - last.x, 0, p.z - last.z));
    last = p;
  }
  EXPECT_GT(closest, giant->distanceAttack + 1.0f);
  EXPECT_GT(travelled, 15.0f);
}
