#pragma once
// Animator: a state machine of named states (one layer, layer 0) driven by
// bool, trigger and float parameters. Each state samples a procedural pose for
// the bone nodes under the animator's node; a change of state cross-fades.
//
//   auto& a = node.AddComponent<eng::Animator>();
//   a.AddState({.name = "Idle", .pose = IdlePose()});
//   a.AddState({.name = "Run", .pose = RunPose(), .length = 0.6f});
//   a.AddTransition({.from = "Idle", .to = "Run", .conditions = {eng::AnimCondition::If("run")}});
//   a.SetBool("run", true);
//
// Evaluation happens once per frame in LateUpdate: at most one transition is
// taken (any-state transitions first, then the current state's, each in the
// order added), then time advances and the pose is written to the bones.
// During a cross-fade the current state is the one being entered.
// Deactivating the node resets the machine to its entry state and every
// parameter to its default, unless keepStateOnDisable is set.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/Pose.h"
#include "engine/core/Component.h"

namespace eng {

struct AnimState {
  std::string name;
  PoseFn pose;          // may be empty: the state holds the rest pose
  float length = 1.0f;  // seconds of one cycle; normalized time and exit times count in these
  bool loop = true;     // false: the pose holds its last frame once the length has passed
  float speed = 1.0f;   // multiplies the animator's speed for this state
};

struct AnimCondition {
  enum class Kind { IfTrue, IfFalse, Trigger, Greater, Less };
  Kind kind = Kind::IfTrue;
  std::string parameter;
  float threshold = 0.0f;  // for Greater and Less
  static AnimCondition If(std::string name) { return {Kind::IfTrue, std::move(name)}; }
  static AnimCondition IfNot(std::string name) { return {Kind::IfFalse, std::move(name)}; }
  static AnimCondition Trigger(std::string name) { return {Kind::Trigger, std::move(name)}; }
  static AnimCondition Greater(std::string name, float v) { return {Kind::Greater, std::move(name), v}; }
  static AnimCondition Less(std::string name, float v) { return {Kind::Less, std::move(name), v}; }
};

struct AnimTransition {
  std::string from;  // a state name, or Animator::kAnyState
  std::string to;
  std::vector<AnimCondition> conditions;  // all must hold; triggers used are consumed when taken
  bool hasExitTime = false;
  float exitTime = 1.0f;             // normalized time of `from` (1 = the end of its first cycle)
  float fade = 0.15f;                // cross-fade, seconds
  std::vector<std::string> notFrom;  // any-state transitions: states they never leave
  bool canTransitionToSelf = false;  // any-state transitions: may re-enter the current state
};

class Animator : public Component {
 public:
  static constexpr const char* kAnyState = "*";
  enum class UpdateMode { Normal, UnscaledTime };

  // --- building (content) ---
  // The first state added is the entry state unless SetEntryState names another.
  void AddState(AnimState state);
  void AddTransition(AnimTransition transition);
  void SetEntryState(const std::string& name);
  // Declares a parameter with its default (setting an undeclared one declares it).
  void AddBool(const std::string& name, bool defaultValue = false);
  void AddTrigger(const std::string& name);
  void AddFloat(const std::string& name, float defaultValue = 0.0f);
  // Maps a bone name used by poses to a node path under this node. Unmapped
  // names are looked up as a path, then as the name of any descendant.
  void SetBonePath(const std::string& bone, const std::string& path);
  // Forgets resolved bones and their rest poses (after the model is rebuilt).
  void Rebind();

  UpdateMode updateMode = UpdateMode::Normal;  // UnscaledTime keeps posing while the time scale is 0
  bool keepStateOnDisable = false;

  // --- parameters (game code) ---
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;  // false for unknown names
  // Stays set until a transition that tests it is taken, or ResetTrigger.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;  // 0 for unknown names

  // --- playback ---
  // Jumps to a state at time 0 (fade > 0: cross-fades). False, with an error
  // line, for an unknown name.
  bool Play(const std::string& stateName, float fade = 0.0f);
  const std::string& CurrentStateName() const;
  bool IsInState(const std::string& name) const { return CurrentStateName() == name; }
  // Seconds in the current state (scaled by speed) and that over its length.
  float StateTime() const { return stateTime_; }
  float NormalizedTime() const;
  bool IsInTransition() const { return fadeLength_ > 0.0f && fadeTime_ < fadeLength_; }
  void SetSpeed(float speed) { speed_ = speed; }
  float Speed() const { return speed_; }
  // One evaluation step of dt seconds (times the speed); LateUpdate calls it with the frame's delta.
  void Evaluate(float dt);

  Animator();
  ~Animator() override;
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Param {
    enum class Type { Bool, Trigger, Float } type;
    float value = 0.0f;
    float defaultValue = 0.0f;
  };
  struct Bone;
  int FindState(const std::string& name) const;
  bool ConditionsHold(const AnimTransition& t) const;
  bool TryTransitions();
  void Enter(int state, float fade);
  void SamplePose(int state, float time, float weight, Pose& out) const;
  void ApplyPose(const Pose& pose);
  Bone* ResolveBone(const std::string& name);
  void ResetMachine();

  std::vector<AnimState> states_;
  std::vector<AnimTransition> transitions_;
  std::vector<bool> badTarget_;  // reported once each
  std::unordered_map<std::string, Param> params_;
  std::unordered_map<std::string, std::string> bonePaths_;
  std::vector<std::unique_ptr<Bone>> bones_;
  int entry_ = 0;
  int current_ = -1;
  int previous_ = -1;
  float stateTime_ = 0.0f;
  float previousTime_ = 0.0f;
  float fadeTime_ = 0.0f;
  float fadeLength_ = 0.0f;
  bool frozenFrom_ = false;  // the fade starts from a snapshot (an interrupted fade)
  Pose frozen_;
  Pose scratch_, blend_;
  float speed_ = 1.0f;
};

}  // namespace eng
