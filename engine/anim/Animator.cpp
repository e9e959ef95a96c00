/*
 * Runs a state machine and turns its result into bone transforms. Evaluate advances the clocks,
 * tests the transitions, samples the current state's pose, mixes it with the one being left while
 * a fade runs, and hands the result to ApplyPose. Play and TryTransitions both change state
 * through Enter, which sets up the fade. Bones are looked up by name when a pose first uses them
 * and kept with their rest pose, which each later write starts from. After a frame blend_ holds
 * the pose just shown, and Enter relies on that when a fade is interrupted.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace eng {

// One bone name met in a pose, with the rest transform its node had when it was found. A missing
// bone stays in the list so that it is not searched for and reported again each frame.
struct Animator::Bone {
  std::string name;
  Handle<Node> node;
  Vec3 restPosition{0.0f};
  Quat restRotation{1, 0, 0, 0};
  bool missing = false;  // looked for and not found (reported once)
  bool posed = false;    // written by the last applied pose
};

namespace {
// CurrentStateName returns a reference, so the empty answer needs an object that outlives the
// call.
const std::string kNoState;

// Checks the direct children before going deeper, but then finishes one child's subtree before the
// next. With children A and B, a match at A/x/Hand is found before B/Hand.
Node* FindDescendantNamed(Node& root, const std::string& name) {
  for (size_t i = 0; i < root.ChildCount(); ++i) {
    Node* c = root.Child(i);
    if (c->Name() == name) return c;
  }
  for (size_t i = 0; i < root.ChildCount(); ++i)
    if (Node* n = FindDescendantNamed(*root.Child(i), name)) return n;
  return nullptr;
}
}  // namespace

Animator::Animator() = default;
// Defined here, where Bone is complete, because destroying the unique_ptr elements needs the full
// type.
Animator::~Animator() = default;

void Animator::AddState(AnimState state) {
  if (FindState(state.name) >= 0) {
    Log::Error("animator: state \"" + state.name + "\" added twice; the second one is ignored");
    return;
  }
  // Lengths are divisors in NormalizedTime and SamplePose, so zero or less is replaced by one
  // second.
  if (state.length <= 0.0f) state.length = 1.0f;
  states_.push_back(std::move(state));
}

// State names are resolved when the transition is about to be taken, so its states may be added
// later.
void Animator::AddTransition(AnimTransition transition) { transitions_.push_back(std::move(transition)); }

void Animator::SetEntryState(const std::string& name) {
  const int i = FindState(name);
  if (i < 0) {
    Log::Error("animator: no state \"" + name + "\" to enter with");
    return;
  }
  entry_ = i;
}

void Animator::AddBool(const std::string& name, bool v) {
  params_[name] = {Param::Type::Bool, v ? 1.0f : 0.0f, v ? 1.0f : 0.0f};
}
void Animator::AddTrigger(const std::string& name) { params_[name] = {Param::Type::Trigger, 0.0f, 0.0f}; }
void Animator::AddFloat(const std::string& name, float v) { params_[name] = {Param::Type::Float, v, v}; }

void Animator::SetBonePath(const std::string& bone, const std::string& path) {
  bonePaths_[bone] = path;
  // Dropping the cached bone makes the next pose look it up through the new path.
  std::erase_if(bones_, [&](const std::unique_ptr<Bone>& b) { return b->name == bone; });
}

// The next pose finds the bones again and takes the transforms they have at that moment as their
// rest pose.
void Animator::Rebind() { bones_.clear(); }

void Animator::SetBool(const std::string& name, bool value) {
  auto it = params_.find(name);
  if (it == params_.end()) it = params_.emplace(name, Param{Param::Type::Bool}).first;
  it->second.value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second.value != 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
  auto it = params_.find(name);
  if (it == params_.end()) it = params_.emplace(name, Param{Param::Type::Trigger}).first;
  it->second.value = 1.0f;
}

void Animator::ResetTrigger(const std::string& name) {
  if (auto it = params_.find(name); it != params_.end()) it->second.value = 0.0f;
}

bool Animator::IsTriggerSet(const std::string& name) const { return GetBool(name); }

void Animator::SetFloat(const std::string& name, float value) {
  auto it = params_.find(name);
  if (it == params_.end()) it = params_.emplace(name, Param{Param::Type::Float}).first;
  it->second.value = value;
}

float Animator::GetFloat(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0.0f : it->second.value;
}

int Animator::FindState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& Animator::CurrentStateName() const {
  if (current_ >= 0) return states_[static_cast<size_t>(current_)].name;
  // Before any state is entered the entry state's name is given, so IsInState already holds for
  // it.
  return states_.empty() ? kNoState : states_[static_cast<size_t>(entry_)].name;
}

float Animator::NormalizedTime() const {
  if (current_ < 0) return 0.0f;
  // Not wrapped for looping states: 1.5 seconds in a state of length 0.6 gives 2.5, that is two
  // full cycles and a half.
  return stateTime_ / states_[static_cast<size_t>(current_)].length;
}

bool Animator::Play(const std::string& stateName, float fade) {
  const int i = FindState(stateName);
  if (i < 0) {
    Log::Error("animator on " + node().Path() + ": no state \"" + stateName + "\"");
    return false;
  }
  Enter(i, fade);
  return true;
}

// Makes `state` current at time 0. A fade needs a state to leave, so the first entry is a cut even
// when a fade is asked for.
void Animator::Enter(int state, float fade) {
  if (fade > 0.0f && current_ >= 0) {
    if (IsInTransition()) {
      // Interrupting a fade: start the new one from what is shown now.
      frozen_ = blend_;
      frozenFrom_ = true;
    } else {
      // Saved before current_ is overwritten; the state being left goes on playing from its own
      // time during the fade.
      previous_ = current_;
      previousTime_ = stateTime_;
      frozenFrom_ = false;
    }
    fadeLength_ = fade;
    fadeTime_ = 0.0f;
  } else {
    previous_ = -1;
    fadeLength_ = 0.0f;
    fadeTime_ = 0.0f;
    frozenFrom_ = false;
  }
  current_ = state;
  stateTime_ = 0.0f;
}

// An empty list holds. An unknown parameter reads as 0, so IfFalse passes on it while IfTrue and
// Trigger fail.
bool Animator::ConditionsHold(const AnimTransition& t) const {
  for (const AnimCondition& c : t.conditions) {
    const float v = GetFloat(c.parameter);
    switch (c.kind) {
      case AnimCondition::Kind::IfTrue:
      case AnimCondition::Kind::Trigger:
        if (v == 0.0f) return false;
        break;
      case AnimCondition::Kind::IfFalse:
        if (v != 0.0f) return false;
        break;
      case AnimCondition::Kind::Greater:
        if (!(v > c.threshold)) return false;
        break;
      case AnimCondition::Kind::Less:
        if (!(v < c.threshold)) return false;
        break;
    }
  }
  return true;
}

bool Animator::TryTransitions() {
  const std::string& here = states_[static_cast<size_t>(current_)].name;
  badTarget_.resize(transitions_.size(), false);
  // Pass 0 looks at the any-state transitions and pass 1 at those from the current state. The
  // first that qualifies ends the search.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < transitions_.size(); ++i) {
      const AnimTransition& t = transitions_[i];
      const bool any = t.from == kAnyState;
      if (any != (pass == 0)) continue;
      if (!any && t.from != here) continue;
      if (any) {
        if (!t.canTransitionToSelf && t.to == here) continue;
        if (std::find(t.notFrom.begin(), t.notFrom.end(), here) != t.notFrom.end()) continue;
      }
      // The time is not wrapped, so once the exit time is passed it stays passed: with length 0.6
      // and exit time 1, a condition that turns true after 2 seconds fires at once.
      if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
      if (!t.hasExitTime && t.conditions.empty()) continue;  // would fire every frame
      if (!ConditionsHold(t)) continue;
      const int to = FindState(t.to);
      if (to < 0) {
        if (!badTarget_[i])
          Log::Error("animator on " + node().Path() + ": transition to unknown state \"" + t.to + "\"");
        badTarget_[i] = true;
        continue;
      }
      // Triggers are used up only here, after the target is known to exist; a transition that
      // fails earlier leaves them set for others.
      for (const AnimCondition& c : t.conditions)
        if (c.kind == AnimCondition::Kind::Trigger) ResetTrigger(c.parameter);
      Enter(to, t.fade);
      return true;
    }
  }
  return false;
}

void Animator::SamplePose(int state, float time, float weight, Pose& out) const {
  const AnimState& s = states_[static_cast<size_t>(state)];
  // With no pose function `out` gets no keys, and ApplyPose then returns the bones to rest.
  if (!s.pose) return;
  PoseInput in;
  // A one-shot state is held at its end: 1.4 seconds in a length of 1 samples at 1. A looping one
  // passes its running time on unwrapped.
  in.time = s.loop ? time : std::min(time, s.length);
  in.normalized = in.time / s.length;
  in.weight = weight;
  in.animator = this;
  s.pose(in, out);
}

Animator::Bone* Animator::ResolveBone(const std::string& name) {
  Bone* bone = nullptr;
  for (auto& b : bones_)
    if (b->name == name) bone = b.get();
  // A bone whose node has gone is looked up again and reuses its entry.
  if (bone && (bone->missing || bone->node)) return bone;
  if (!bone) {
    bones_.push_back(std::make_unique<Bone>());
    bone = bones_.back().get();
    bone->name = name;
  }
  auto it = bonePaths_.find(name);
  const std::string& path = it == bonePaths_.end() ? name : it->second;
  Node* n = node().Find(path);
  // The animator's own node is refused as a bone. The fallback searches by the last part of the
  // path, so "Spine/Head" is looked for as "Head".
  if (!n || n == &node()) {
    const size_t slash = path.find_last_of('/');
    n = FindDescendantNamed(node(), slash == std::string::npos ? path : path.substr(slash + 1));
  }
  if (!n) {
    bone->missing = true;
    Log::Error("animator on " + node().Path() + ": no bone \"" + name + "\" at \"" + path + "\"");
    return bone;
  }
  bone->node = Handle<Node>(n);
  bone->restPosition = n->LocalPosition();
  bone->restRotation = n->LocalRotation();
  return bone;
}

void Animator::ApplyPose(const Pose& pose) {
  for (auto& b : bones_) b->posed = false;
  size_t i = 0;
  for (const BoneKey& k : pose.Keys()) {
    // A pose names its bones in the same order every frame, so the bone at
    // the key's own place is nearly always the one.
    Bone* b = i < bones_.size() && bones_[i]->name == k.bone && (bones_[i]->missing || bones_[i]->node)
                  ? bones_[i].get()
                  : ResolveBone(k.bone);
    ++i;
    Node* n = b->node.Get();
    if (!n) continue;
    b->posed = true;
    // Rotation and position are built from the rest pose, not from the node's present transform,
    // so nothing accumulates from frame to frame.
    n->SetLocalRotation(b->restRotation * EulerToQuat(k.euler));
    Vec3 p = b->restPosition + k.offset;
    // `drop` lowers the bone by a share of its rest height: at rest height 1.0, a drop of 0.3 and
    // no offset give 0.7.
    p.y -= b->restPosition.y * k.drop;
    n->SetLocalPosition(p);
  }
  // Bones the pose leaves out go back to rest.
  for (auto& b : bones_)
    if (!b->posed)
      if (Node* n = b->node.Get()) {
        n->SetLocalRotation(b->restRotation);
        n->SetLocalPosition(b->restPosition);
      }
}

void Animator::Evaluate(float dt) {
  if (states_.empty()) return;
  dt *= speed_;
  if (current_ < 0) Enter(entry_, 0.0f);
  stateTime_ += dt * states_[static_cast<size_t>(current_)].speed;
  if (previous_ >= 0) previousTime_ += dt * states_[static_cast<size_t>(previous_)].speed;
  if (fadeLength_ > 0.0f) {
    // A negative speed runs the state clocks backwards but never the fade. A state's own speed
    // does not affect the fade either.
    fadeTime_ += std::max(0.0f, dt);
    if (fadeTime_ >= fadeLength_) {
      fadeLength_ = 0.0f;
      previous_ = -1;
      frozenFrom_ = false;
    }
  }
  // Tested after the clocks advance, so a state entered here is sampled at time 0. With a fade its
  // weight is 0 in this frame, and the old pose is still shown whole.
  TryTransitions();

  // The share of the entered state: 0.03 seconds into a fade of 0.15 gives 0.2, leaving 0.8 to the
  // pose being left.
  const float w = IsInTransition() ? fadeTime_ / fadeLength_ : 1.0f;
  scratch_.Clear();
  SamplePose(current_, stateTime_, w, scratch_);
  if (w < 1.0f) {
    if (frozenFrom_) {
      blend_ = frozen_;
    } else {
      blend_.Clear();
      if (previous_ >= 0) SamplePose(previous_, previousTime_, 1.0f - w, blend_);
    }
    blend_.BlendTowards(scratch_, w);
  } else {
    // Swapping saves a copy and still leaves the shown pose in blend_.
    std::swap(blend_, scratch_);
  }
  ApplyPose(blend_);
}

void Animator::Awake() {
  // States may also be added after this has run; Evaluate then enters the entry state itself.
  if (current_ < 0 && !states_.empty()) Enter(entry_, 0.0f);
}

void Animator::LateUpdate() {
  const Time& t = *Loop::Current().time;
  // A delta of 0 does not skip the step: transitions are still tested and the bones written.
  Evaluate(updateMode == UpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

// Clears playback but keeps states, transitions and resolved bones. The bones are not moved here;
// the next Evaluate enters the entry state without a fade and poses them.
void Animator::ResetMachine() {
  for (auto& [name, p] : params_) p.value = p.defaultValue;
  current_ = -1;
  previous_ = -1;
  stateTime_ = previousTime_ = 0.0f;
  fadeLength_ = fadeTime_ = 0.0f;
  frozenFrom_ = false;
}

void Animator::OnDisable() {
  if (!keepStateOnDisable) ResetMachine();
}

}  // namespace eng
