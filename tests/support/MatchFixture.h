#pragma once
// A bare match scene for testing the director and the spawner: the managers,
// a player with its guide arrow, a HUD with standings rows, the monsters'
// patrol holders and templates of level objects without any art.
#include <string>

#include "game/match/MatchMode.h"
#include "game/shop/DataShop.h"
#include "support/Harness.h"

class MngLogic;
class MngPool;
class UIPlay;
class Player;
class Tallgrim;
class Skrawk;
class Human;
class FollowCamera;
class MatchContext;
class SwipeLook;
class Tutorial;
class Win;
class Revive;
class ClaimReward;
class MatchState;
class Setting;

namespace testing_support {

// What a fixture adds to its bare match on request.
struct MatchFixtureExtras {
  bool pausePanel = false;    // the real pause panel (and the sound manager it clicks through)
  bool gate = false;          // the map has a start gate, which opens when play begins
  bool resultPanels = false;  // the real victory, revive and reward panels instead of bare ones
  bool setUpOnStart = false;  // the director sets the match up and counts down as in the game
};

struct MatchFixture {
  // Registers and loads the scene for `mode` (the scene's match context carries it).
  // `controls` builds the real HUD (touch halves, stick) and the player with
  // its camera rig instead of the bare player and HUD. The parts are wired
  // by the game's own match wiring.
  MatchFixture(Harness& h, int mode, int skins = 12, bool controls = false, MatchFixtureExtras extras = {});
  MatchContext* match = nullptr;
  MatchState* state = nullptr;
  Setting* pause = nullptr;
  MngLogic* logic = nullptr;
  MngPool* pool = nullptr;
  UIPlay* hud = nullptr;
  Player* player = nullptr;
  Tallgrim* tallgrim = nullptr;
  Tallgrim* nimmara = nullptr;
  Skrawk* skrawk = nullptr;
  FollowCamera* follow = nullptr;
  SwipeLook* look = nullptr;
  Tutorial* tutorial = nullptr;
  Win* win = nullptr;
  eng::Node* revive = nullptr;  // the revive panel's object
  Revive* revivePanel = nullptr;
  ClaimReward* claim = nullptr;  // with the real result panels
  DataShop shop;
};

// A match context with its model in a scene a test builds by hand, for a
// component tried on its own (a monster, a puzzle): no director, no HUD.
MatchContext& BareMatch(eng::Scene& scene, MatchMode mode = kDefaultMode);

// The skin texture on a rival's first body mesh.
eng::Texture* SkinOf(const Human& rival);
// The name rival j shows on its tag.
std::string NameOf(const MatchFixture& f, size_t j);

}  // namespace testing_support
