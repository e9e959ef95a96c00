#pragma once
// A bare match scene for testing the director and the spawner: the managers,
// a player with its guide arrow, a HUD with standings rows, the monsters'
// patrol holders and templates of level objects without any art.
#include <string>

#include "game/home/DataShop.h"
#include "support/Harness.h"

class Mng;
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

namespace testing_support {

struct MatchFixture {
  // Registers and loads the scene for `mode` (the scene's match context carries it).
  // `controls` builds the real HUD (touch halves, stick) and the player with
  // its camera rig instead of the bare player and HUD.
  MatchFixture(Harness& h, int mode, int skins = 12, bool controls = false);
  MatchContext* match = nullptr;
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
  DataShop shop;
};

// The skin texture on a rival's first body mesh.
eng::Texture* SkinOf(const Human& rival);
// The name rival j shows on its tag.
std::string NameOf(const MatchFixture& f, size_t j);

}  // namespace testing_support
