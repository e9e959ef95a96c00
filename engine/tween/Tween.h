#pragma once
// Tweens bound to a node (or free numeric tweens), advanced once per frame in
// the tween phase (after waiting tasks, before LateUpdate).
//
//   eng::Tweens::LocalMoveY(icon, 8.0f, 0.5f)->SetEase(eng::Ease::OutQuad)->SetUpdate(true)
//       ->OnComplete([this] { ShowButton(); });
//
// Timing: a tween created before the tween phase of frame N (in Update, a
// timer, a task) takes its first step in frame N's tween phase, with that
// frame's whole delta. One created during the tween phase (inside a tween
// callback) or after it (LateUpdate, end of frame) takes its first step in
// frame N+1. Start values are read when the delay has run out, not at creation.
//
// Lifetime: the manager keeps a running tween alive, so holding the TweenRef is
// optional. A tween whose target node (or component) is destroyed dies quietly:
// it is dropped at its next step and calls nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class Node;
class Component;

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  OutBack,
  InBack,
  OutCubic,
  InOutSine,
  InCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutBack,
  OutBounce,
  InExpo,
  OutExpo
};
// Eased progress for t in [0, 1]; every ease maps 0 to 0 and 1 to 1 (the Back
// eases overshoot in between). t outside [0, 1] is clamped.
float ApplyEase(Ease ease, float t);

// Restart: every cycle runs start -> end. Yoyo: cycles alternate start -> end, end -> start.
enum class LoopType { Restart, Yoyo };

class Tween;
using TweenRef = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  // Begin: reads the start value once the delay is over. Apply: sets the value
  // for an eased progress (0 = start, 1 = end; may overshoot with Back eases).
  using BeginFn = std::function<void()>;
  using ApplyFn = std::function<void(float eased)>;
  // Builds an unregistered tween of one cycle's length in seconds (the
  // Tweens:: functions below register theirs with the running engine).
  static TweenRef Make(float seconds, BeginFn begin, ApplyFn apply);

  // --- setters, chainable; call them before the tween's first step ---
  TweenRef SetEase(Ease ease);
  TweenRef SetDelay(float seconds);                                  // before the first cycle only
  TweenRef SetLoops(int cycles, LoopType type = LoopType::Restart);  // -1: forever; 0 or 1: once
  TweenRef SetUpdate(bool unscaled);              // true: runs on unscaled time (also while time scale is 0)
  TweenRef OnComplete(std::function<void()> fn);  // after the last cycle, or Kill(true)
  TweenRef OnUpdate(std::function<void()> fn);    // after every step that applied a value
  TweenRef SetTarget(Node* node);                 // binds lifetime to the node; Tweens::Kill(node) finds it
  TweenRef SetTarget(Component* component);       // binds lifetime to the component (target node: its node)

  // Stops the tween. complete = true first jumps to the final value and runs
  // OnComplete. Safe inside any callback; a second call does nothing.
  void Kill(bool complete = false);
  // True from creation until it completes or is killed.
  bool IsActive() const { return active_; }
  bool IsComplete() const { return completed_; }
  // Seconds of one cycle; seconds played so far (delay excluded, all cycles).
  float Duration() const { return duration_; }
  float Elapsed() const { return static_cast<float>(elapsed_); }
  int CompletedLoops() const;
  // The target node (nullptr when none was set or it is gone).
  Node* Target() const;
  bool IsUnscaled() const { return unscaled_; }

  // Advances by dt seconds (the manager passes scaled or unscaled time).
  // Returns false once the tween is no longer active.
  bool Advance(float dt);

 private:
  Tween() = default;
  bool TargetAlive() const;
  float FinalProgress() const;
  void ApplyProgress(float t);
  void Finish(bool callComplete);

  BeginFn begin_;
  ApplyFn apply_;
  std::function<void()> onComplete_;
  std::function<void()> onUpdate_;
  Handle<Node> targetNode_;
  Handle<Component> targetComponent_;
  bool hasTargetNode_ = false;
  bool hasTargetComponent_ = false;
  float duration_ = 0.0f;
  float delay_ = 0.0f;
  double elapsed_ = 0.0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  bool unscaled_ = false;
  bool begun_ = false;
  bool active_ = true;
  bool completed_ = false;
};

// Owned by the engine (Engine::tweens()); updated once per frame in the tween phase.
class TweenManager {
 public:
  // Advances every tween: scaled dt for normal tweens, unscaled for SetUpdate(true) ones.
  void Update(float dt, float unscaledDt);
  // Running tweens (killed or finished ones excluded).
  size_t Count() const;
  // Takes a share of the tween; a tween added during Update starts next frame.
  void Add(TweenRef t);
  // Kills every tween whose target node is `target`; complete = true jumps
  // them to the end first. Returns how many were killed.
  int Kill(Node* target, bool complete = false);
  // Drops every tween without callbacks (engine shutdown).
  void KillAll();

 private:
  std::vector<TweenRef> tweens_;
  bool updating_ = false;
  std::vector<TweenRef> added_;
};

// Tweens on the running engine. Positions are in world units, angles in
// degrees (Euler x pitch, y yaw, z roll), times in seconds. The default ease
// is OutQuad, as tween libraries commonly use; pass Ease::Linear where a
// steady motion is meant.
namespace Tweens {
TweenRef Move(Node& node, Vec3 worldTarget, float seconds);
TweenRef LocalMove(Node& node, Vec3 localTarget, float seconds);
TweenRef MoveX(Node& node, float worldX, float seconds);
TweenRef MoveY(Node& node, float worldY, float seconds);
TweenRef MoveZ(Node& node, float worldZ, float seconds);
TweenRef LocalMoveX(Node& node, float x, float seconds);
TweenRef LocalMoveY(Node& node, float y, float seconds);
TweenRef LocalMoveZ(Node& node, float z, float seconds);
// Local scale.
TweenRef Scale(Node& node, Vec3 target, float seconds);
TweenRef Scale(Node& node, float uniform, float seconds);
TweenRef ScaleX(Node& node, float x, float seconds);
TweenRef ScaleY(Node& node, float y, float seconds);
TweenRef ScaleZ(Node& node, float z, float seconds);
// World (Rotate) or local (LocalRotate) Euler target; each axis turns the
// shorter way, so yaw 350 -> 10 passes through 0, never 180.
TweenRef Rotate(Node& node, Vec3 eulerTarget, float seconds);
TweenRef LocalRotate(Node& node, Vec3 eulerTarget, float seconds);
// Shakes the local rotation around its value at the start: `vibrato` shakes
// per second, each up to `strength` degrees per axis; `randomness` (0..180)
// is how far each shake's direction may stray from the reverse of the last.
// Ends exactly on the starting rotation. Linear ease by default.
TweenRef ShakeRotation(Node& node, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.0f,
                       bool fadeOut = true);
TweenRef ShakeRotation(Node& node, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                       bool fadeOut = true);
// Numeric tween: onUpdate gets from + (to - from) * eased progress at every
// step. No target unless SetTarget is called. A length of 0 or less completes
// (with the `to` value) on the first step.
TweenRef Float(float from, float to, float seconds, std::function<void(float)> onUpdate);
// Kills every tween of the node on the running engine; see TweenManager::Kill.
int Kill(Node& target, bool complete = false);
}  // namespace Tweens

}  // namespace eng
