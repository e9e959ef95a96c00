#pragma once
// A bot brain for the player, so that a match plays itself (demos, soak runs,
// benchmarks). It holds a virtual thumb on the stick's half of the screen and
// pushes it the way the player should run, exactly as a person's thumb would:
// the HUD shows the stick, the stick writes the match's move intent and the
// player steers by it. Only the attack of the fight is a button press.
//
// Each frame it chooses a goal for the mode (the nearest free objective, the
// centre when carrying, the nearest living rival, the nearest station, the
// finish house), walks a navmesh path towards it, and notes how the match
// ends. Before that it answers the booster popup as a person would, by a tap:
// the close button, or the booster it was told to take (its advert then plays
// to its end); an interstitial it closes once its close control shows. It
// keeps clear of the hunting monsters, whose chase it can outrun. It drives
// the match of its own scene, or the active scene when it sits in the
// persistent one (the program's --autoplay).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/match/MatchMode.h"

class Human;
class MatchContext;
class Player;
namespace eng {
class NavMesh;
class Node;
class Scene;
}  // namespace eng

class Autoplay : public eng::Component {
 public:
  static constexpr int kThumb = 9001;  // the virtual finger's id

  // Victory: the mode's target (deliveries, last rival, stations, the finish
  // house, or the fight's clock); Clock: the time ran out; Death: the player
  // was killed; Halted: play stopped for none of these, or never began (the
  // set-up was refused).
  enum class Ending { None, Victory, Clock, Death, Halted };
  static const char* Name(Ending e);

  struct Outcome {
    MatchMode mode = kDefaultMode;
    Ending ending = Ending::None;
    float matchSeconds = 0.0f;  // game time from the start of play to the end
    int stuckReplans = 0;       // the rivals' re-plans after standing still
    float longestStand = 0.0f;  // the longest a living, playing rival stood with somewhere to go
    std::string detail;         // what the mode's score was at the end
  };

  // What it takes from the booster popup; None closes the popup untouched.
  enum class Booster { None, Speed, Time, Magnet };
  static const char* Name(Booster b);
  // "none", "speed", "time", "magnet"; empty for anything else.
  static std::optional<Booster> BoosterNamed(const std::string& name);
  Booster booster = Booster::None;

  // Called once when the match ends (victory, time out, the player's death,
  // or play stopped without a panel).
  std::function<void(const Outcome&)> onEnd;
  // Seconds of real frames after the end until the program is asked to quit; < 0: never.
  float quitAfterEnd = -1.0f;

  void EarlyUpdate() override;
  bool Ended() const { return outcome_.ending != Ending::None; }
  Ending EndedBy() const { return outcome_.ending; }
  // The match so far (or as it ended).
  Outcome Current() const;

 private:
  MatchContext* Match() const;
  void Restart(MatchContext& match);
  // While the booster popup is open: taps its chosen button, then, should the
  // popup still be open once no advert is up, its close. False: no popup open.
  bool AnswerBoosters(MatchContext& match);
  // While an interstitial shows (the lava's return may bring one): taps its
  // close once the advert offers it. False: none showing.
  bool CloseInterstitial();
  void CheckEnd(MatchContext& match);
  // What a victory would have been called for (a scene without its panels only stops play).
  static bool VictoryReached(const MatchContext& match);
  // Where the player should run now; false: nowhere (stand still).
  bool ChooseGoal(MatchContext& match, eng::Vec3& goal);
  bool CollectGoal(MatchContext& match, eng::Vec3& goal);
  bool FightGoal(MatchContext& match, eng::Vec3& goal);
  bool StationGoal(MatchContext& match, eng::Vec3& goal);
  static bool StrikeWouldLand(const Player& player, const Human& rival);
  // The navmesh the player's paths are planned on (made once per map).
  std::shared_ptr<eng::NavMesh> Mesh(MatchContext& match);
  // The next point to run at on the way to the goal.
  eng::Vec3 Waypoint(MatchContext& match, const eng::Vec3& from, const eng::Vec3& goal);
  void Push(float stickAngle);
  void Release();

  eng::Scene* scene_ = nullptr;  // the match being driven
  uint64_t sceneId_ = 0;         // its id: the next match's scene may reuse the address
  Outcome outcome_;
  float sinceEnd_ = 0.0f;
  bool thumbDown_ = false;
  eng::Vec2 thumbBase_{0.0f};  // where the thumb went down
  int heldFrames_ = 0;
  eng::Vec3 pathGoal_{0.0f};
  std::vector<eng::Vec3> path_;
  std::shared_ptr<eng::NavMesh> mesh_;
  bool meshChosen_ = false;
  float pathAge_ = 0.0f;
  eng::Vec3 anchor_{0.0f};  // the player's own stand watch
  float still_ = 0.0f;
  float detour_ = 0.0f;  // seconds left of a sideways step out of a corner
  float detourYaw_ = 0.0f;
  float attackWait_ = 0.0f;
  int boosterTaps_ = 0;
  float sinceBoosterTap_ = 0.0f;
};
