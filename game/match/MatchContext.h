#pragma once
// What one match shares: the mode its scene was loaded with, whether play has
// begun, the stick's intent, and the objects the scene builder wired for it.
// It lives with the scene (a scene module), so every match starts fresh and a
// test can build as many matches as it likes without touching a global.
//
// Components below the director read it instead of including the director or
// the HUD; what goes upwards goes through the match model's signals.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "game/match/MatchMode.h"
#include "game/match/MatchState.h"

class Character;
class DirectorItem;
class FollowCamera;
class MngLogic;
class MngPool;
class MngUI;
class Pin;
class PatrolPoints;
class Player;
class SwipeLook;
class UIPlay;
class ZenMontain;
struct DataShop;

// Travels with the load of the match scene (SceneManager::LoadScene's args).
struct MatchConfig {
  MatchMode mode = kDefaultMode;
};

// Where the player wants to run this frame: made by the stick and the keys in
// their early update, read by the player in its update. Angles are about the
// screen's z in degrees, as the stick's direction node turns: 0 up, 90 left, -90 right.
struct MoveIntent {
  bool stickHeld = false;  // a thumb holds the on-screen stick
  float stickAngle = 0.0f;
  bool keysHeld = false;  // movement keys are down (desktop)
  float keysAngle = 0.0f;
  bool Held() const { return stickHeld || keysHeld; }
  float Angle() const { return keysHeld ? keysAngle : stickAngle; }
};

class MatchContext final : public eng::SceneModule {
 public:
  explicit MatchContext(eng::Scene&) {}
  // The match's scene builder makes the context; every other reader finds it.
  static MatchContext& Create(eng::Scene& scene) { return scene.Module<MatchContext>(); }
  // Throws std::logic_error in a scene that has no match: a match component
  // placed in such a scene is a building error, never a quiet blank context.
  static MatchContext& Of(eng::Scene& scene);
  static MatchContext& Of(const eng::Node& node);

  MatchMode mode = kDefaultMode;
  const ModeSettings& Settings() const { return SettingsOf(mode); }
  bool Is(MatchMode m) const { return mode == m; }

  // The match model: phase, clock, deliveries, standings, pause reasons, outcome.
  MatchState* state = nullptr;
  bool Playing() const { return state && state->Playing(); }
  ZenMontain* bigMap = nullptr;  // this match's map; empty in the fight
  MoveIntent move;

  // Wired by the scene builder; Require() names what is missing.
  MngLogic* logic = nullptr;
  MngPool* pool = nullptr;
  MngUI* ui = nullptr;
  UIPlay* hud = nullptr;
  Player* player = nullptr;
  eng::Node* playerNode = nullptr;  // the player's node, for what may not know the player
  FollowCamera* followCamera = nullptr;
  SwipeLook* look = nullptr;
  const DataShop* dataShop = nullptr;
  std::vector<eng::TexturePtr> texEggs;
  DirectorItem* guide = nullptr;    // the player's arrow (set by the player)
  eng::Node* itemParent = nullptr;  // where delivered items go (the spawner's)
  // The big monsters' patrol lists, which rivals borrow points from; empty for a monster the scene lacks.
  struct Patrols {
    const PatrolPoints* giant = nullptr;
    const PatrolPoints* nimmara = nullptr;
    const PatrolPoints* flyer = nullptr;
  } patrols;
  std::vector<Pin*> pins;  // the race's generator pins, which come with its map

  // Every character of the match, the player first, then the rivals in the
  // order they were spawned; each joins when it wakes and leaves when destroyed.
  std::vector<Character*> characters;

  // Throws std::logic_error naming every required part the builder left out.
  void Require() const;
};
