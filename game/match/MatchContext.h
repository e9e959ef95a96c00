#pragma once
// What one match shares: the mode its scene was loaded with, whether play has
// begun, the stick's intent, and the objects the scene builder wired for it.
// It lives with the scene (a scene module), so every match starts fresh and a
// test can build as many matches as it likes without touching a global.
//
// Components below the director read it instead of including the director or
// the HUD; the two calls that go upwards are the callbacks at the end.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "game/match/MatchMode.h"

class Character;
class DirectorItem;
class FollowCamera;
class MngLogic;
class MngPool;
class MngUI;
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
  static MatchContext& Of(const eng::Node& node);
  static MatchContext& Of(eng::Scene& scene) { return scene.Module<MatchContext>(); }

  MatchMode mode = kDefaultMode;
  const ModeSettings& Settings() const { return SettingsOf(mode); }
  bool Is(MatchMode m) const { return mode == m; }

  bool isPlay = false;           // set by MngLogic.StartGame; gates the camera, the left half and the player
  int countPlayerWin = 0;        // characters that have reached the race's finish house
  ZenMontain* bigMap = nullptr;  // this match's map; empty in the fight
  MoveIntent move;

  // Wired by the scene builder.
  MngLogic* logic = nullptr;
  MngPool* pool = nullptr;
  MngUI* ui = nullptr;
  UIPlay* hud = nullptr;
  Player* player = nullptr;
  FollowCamera* followCamera = nullptr;
  SwipeLook* look = nullptr;
  const DataShop* dataShop = nullptr;
  std::vector<eng::TexturePtr> texEggs;
  DirectorItem* guide = nullptr;  // the player's arrow (set by the player)

  // Every character of the match, the player first, then the rivals in the
  // order they were spawned; each joins when it wakes and leaves when destroyed.
  std::vector<Character*> characters;

  // Set by the director and the HUD, called from below.
  std::function<void()> sortRank;      // a standing changed: re-sort the rows
  std::function<void()> releaseStick;  // the HUD lets go of the stick (race finish)
  void SortRank() const {
    if (sortRank) sortRank();
  }
  void ReleaseStick() const {
    if (releaseStick) releaseStick();
  }
  std::function<void(const std::string&)> showItemCount;  // the HUD's item counter (rich text)
  std::function<void()> stickUp;                          // the HUD hides the stick and the run stops
  std::function<void(int slot)> memberDied;               // the HUD greys member icon `slot` (0: the player)
  std::function<bool(int kind)> tickFindItem;             // the HUD ticks station kind 0..4; true once all five show
  void ShowItemCount(const std::string& text) const {
    if (showItemCount) showItemCount(text);
  }
  void StickUp() const {
    if (stickUp) stickUp();
  }
  void MemberDied(int slot) const {
    if (memberDied) memberDied(slot);
  }
  bool TickFindItem(int kind) const { return tickFindItem && tickFindItem(kind); }

  // The ends of a match, wired by the scene builder to the result panels, so
  // that what ends a match (the centre, the characters, the clock) never
  // includes the panels, and the panels may read everything below them.
  std::function<void()> victory;  // the victory panel's entry
  std::function<void()> defeat;   // the player was killed: the defeat panel
  std::function<void()> timeOut;  // the clock ran out: the revive offer
  // Each calls its panel; a scene without that panel still ends play, with an
  // error line, rather than let the match run on.
  void Victory();
  void Defeat();
  void TimeOut();
};
