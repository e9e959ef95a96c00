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

namespace testing_support {

struct MatchFixture {
  // Registers and loads the scene for `mode` (set before the director wakes).
  MatchFixture(Harness& h, int mode, int skins = 12);
  MngLogic* logic = nullptr;
  MngPool* pool = nullptr;
  UIPlay* hud = nullptr;
  Player* player = nullptr;
  Tallgrim* tallgrim = nullptr;
  Tallgrim* nimmara = nullptr;
  Skrawk* skrawk = nullptr;
  DataShop shop;
};

// The skin texture on a rival's first body mesh.
eng::Texture* SkinOf(const Human& rival);
// The name rival j shows on its tag.
std::string NameOf(const MatchFixture& f, size_t j);

}  // namespace testing_support
