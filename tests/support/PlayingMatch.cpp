/*
 * Starts play straight on a MatchFixture with controls and runs one frame, leaving the match ready
 * for input. The accessors look the nodes up on each call.
 */
#include "support/PlayingMatch.h"

#include "engine/render/Camera.h"
#include "game/camera/FollowCamera.h"
#include "game/camera/SwipeLook.h"
#include "game/characters/Player.h"
#include "game/hud/Joystick.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"

namespace testing_support {

// The director's set-up is skipped, so play is started by hand. The follow camera is initialised
// before the step, so that frame already runs with it.
PlayingMatch::PlayingMatch(int mode, bool following) : f(h, mode, 12, true) {
  f.state->StartPlay();
  if (following) f.follow->Init();
  h.Step();
}

Player& PlayingMatch::player() { return *f.player; }
SwipeLook& PlayingMatch::look() { return *f.look; }
Joystick& PlayingMatch::stick() { return *f.hud->joystickLeft; }
float PlayingMatch::Yaw() { return player().node().LocalEulerAngles().y; }
eng::Vec3 PlayingMatch::Pos() { return player().node().Position(); }
// The pivot is the parent node of the lens.
eng::Node& PlayingMatch::Pivot() { return *player().camera->Parent(); }
eng::Node& PlayingMatch::Lens() { return *player().camera; }
eng::Camera& PlayingMatch::LensCamera() { return *player().camera->GetComponent<eng::Camera>(); }
eng::Scene& PlayingMatch::Scene() { return *h.engine().scenes.Active(); }

}  // namespace testing_support
