#pragma once
// The one wiring of a match: the game's match scene and the tests' bare
// matches build their parts each their own way (with art or without), then
// hand them here, so both run the same model, the same connections and the
// same checks.
#include "game/match/MatchMode.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng
class FollowCamera;
class MatchState;
class MngLogic;
class MngPool;
class MngUI;
class Player;
class Revive;
class Setting;
class SwipeLook;
class UIPlay;
class Win;
struct DataShop;

namespace content {

struct MatchParts {
  MatchMode mode = kDefaultMode;
  eng::Node* root = nullptr;  // the managers' node: the model and the outcome recorder join it
  MngLogic* logic = nullptr;
  MngPool* pool = nullptr;
  MngUI* ui = nullptr;
  UIPlay* hud = nullptr;
  Player* player = nullptr;
  FollowCamera* follow = nullptr;  // optional: a match without a camera rig
  SwipeLook* look = nullptr;       // optional
  const DataShop* shop = nullptr;
  Win* win = nullptr;
  Revive* revive = nullptr;
  Setting* pause = nullptr;  // optional: the pause panel
};

// Creates the match context and model, connects every part to the model's
// signals, and checks the parts: a required one missing throws
// std::logic_error naming it, at scene build rather than in play.
MatchState& WireMatch(eng::Scene& scene, const MatchParts& parts);

// The scene stands still while a full-screen advert shows, also one already
// showing when the scene is built. `owner` ties the connection to the scene.
void HoldTimeUnderAdverts(eng::Scene& scene, eng::Node& owner);
// Holds the scene's time still while the no-connection panel covers it.
void HoldTimeUnderGate(eng::Scene& scene, eng::Node& owner);

}  // namespace content
