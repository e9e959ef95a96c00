/*
 * Builds on MatchFixture to run one match with the real HUD, and reads back what a player would
 * see and hear. The constructor loads the scene, lets the test step in, then runs one frame. The
 * queries look at the live nodes each time they are called, and Tap finds its target through
 * ScreenRect.
 */
#include "support/HudMatch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/scenes/MatchHud.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/director/MngLogic.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/services/FirebaseController.h"
#include "game/shell/MngSound.h"
#include "game/shell/Setting.h"
#include "game/stage/ZenMontain.h"

namespace testing_support {

HudMatch::HudMatch(int mode, std::function<void(HudMatch&)> beforeStart, HarnessOptions options)
    : h(options), f(h, mode, 12, true, {.pausePanel = true, .gate = true, .setUpOnStart = true}) {
  pause = f.pause;
  // The event list is static and outlives a match, so it is emptied here. Events from
  // `beforeStart` and the first frame still count.
  FirebaseController::ClearReported();
  if (beforeStart) beforeStart(*this);
  h.Step();
  // Read after the step because the set-up that makes the map runs in that frame; inside
  // `beforeStart` the gate is still null.
  gate = f.match->bigMap ? f.match->bigMap->doorCheckPoint : nullptr;
}

std::string HudMatch::Clock() { return hud().textTime->text; }
bool HudMatch::ClockShown() { return hud().textTime->node().ActiveInHierarchy(); }
int HudMatch::Sounds() { return MngSound::ins ? MngSound::ins->source->OneShotCount() : 0; }

bool HudMatch::Reported(const std::string& event) {
  const auto& all = FirebaseController::Reported();
  return std::find(all.begin(), all.end(), event) != all.end();
}

bool HudMatch::ScreenRect(const std::string& path, eng::Vec2& min, eng::Vec2& max) {
  eng::Node* n = h.Find("HUD/" + path);
  auto* rt = n ? n->GetComponent<eng::RectTransform>() : nullptr;
  if (!rt) return false;
  eng::Vec2 c[4];
  rt->WorldCorners(c);
  // Taking the extremes of all four corners keeps min and max right for a rotated or mirrored
  // rect.
  min = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
  max = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
  return true;
}

void HudMatch::Tap(const std::string& path) {
  eng::Vec2 min, max;
  // A failed assertion leaves only Tap; the calling test runs on.
  ASSERT_TRUE(ScreenRect(path, min, max)) << path;
  const eng::Vec2 mid = (min + max) * 0.5f;
  h.TouchDown(5, mid.x, mid.y);
  // Press and release each get their own frame, so the HUD sees the finger down before it goes up.
  h.Step();
  h.TouchUp(5, mid.x, mid.y);
  h.Step();
}

}  // namespace testing_support
