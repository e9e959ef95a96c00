/*
 * Builds the tweens that move, scale and rotate a node, plus a node-free float tween, and
 * registers them with the current loop's tween manager. The public functions are thin wrappers
 * that choose a getter, a setter and an axis or space; the shared helpers build the callbacks. The
 * end value is fixed at the call, while a node's start value is read later by the tween's start
 * callback and kept in state that both callbacks share. Node tweens name their node as target,
 * which is how Kill finds them.
 */
#include <cmath>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

namespace eng::Tweens {
namespace {

TweenRef Register(TweenRef t) {
  // Passes a copy of the reference, so the caller receives the very tween that the manager drives
  // and can still configure or stop it.
  Loop::Current().tweens->Add(t);
  return t;
}

// A tween on one node: `read` captures the start value once the delay is over,
// `write` sets start..end at an eased progress. Both run only while the node lives.
template <class V, class Read, class Write>
TweenRef NodeTween(Node& node, V end, float seconds, Read read, Write write) {
  // Lives on the heap because the two callbacks are separate lambdas: a start value captured by
  // copy in one would never reach the other.
  struct State {
    Handle<Node> node;
    V start{};
  };
  auto st = std::make_shared<State>();
  st->node = Handle<Node>(&node);
  auto t = Tween::Make(
      seconds,
      [st, read] {
        if (Node* n = st->node.Get()) st->start = read(*n);
      },
      [st, end, write](float e) {
        // With start 2, end 10 and e 0.25 this writes 4. Nothing clamps e, so an ease that goes
        // past 1 overshoots the end.
        if (Node* n = st->node.Get()) write(*n, st->start + (end - st->start) * e);
      });
  t->SetTarget(&node);
  return Register(t);
}

// Reads the whole position again on each step and replaces one component, so tweens on different
// axes of one node can run together without undoing each other.
template <int Axis>
TweenRef MoveAxis(Node& node, float target, float seconds, bool local) {
  return NodeTween(
      node, target, seconds, [local](Node& n) { return (local ? n.LocalPosition() : n.Position())[Axis]; },
      [local](Node& n, float v) {
        Vec3 p = local ? n.LocalPosition() : n.Position();
        p[Axis] = v;
        if (local)
          n.SetLocalPosition(p);
        else
          n.SetPosition(p);
      });
}

// Works like MoveAxis, keeping the other two scale components as they are at each step.
template <int Axis>
TweenRef ScaleAxis(Node& node, float target, float seconds) {
  return NodeTween(
      node, target, seconds, [](Node& n) { return n.LocalScale()[Axis]; },
      [](Node& n, float v) {
        Vec3 s = n.LocalScale();
        s[Axis] = v;
        n.SetLocalScale(s);
      });
}

// Stores a per-axis delta instead of using NodeTween, because plain interpolation between two
// angles could go nearly a full turn when the target lies just across the wrap-around point.
TweenRef RotateTo(Node& node, Vec3 target, float seconds, bool local) {
  struct State {
    Handle<Node> node;
    Vec3 start{0.0f};
    Vec3 delta{0.0f};
  };
  auto st = std::make_shared<State>();
  st->node = Handle<Node>(&node);
  auto t = Tween::Make(
      seconds,
      [st, target, local] {
        Node* n = st->node.Get();
        if (!n) return;
        st->start = local ? n->LocalEulerAngles() : n->EulerAngles();
        // Each axis takes the shorter way round.
        for (int i = 0; i < 3; ++i) st->delta[i] = DeltaAngle(st->start[i], target[i]);
      },
      [st, local](float e) {
        Node* n = st->node.Get();
        if (!n) return;
        // Builds the rotation from the captured start each time instead of adding to the current
        // one, so rounding errors do not pile up. At e = 1 an axis may differ from the target by
        // whole turns, which is the same orientation.
        const Quat q = EulerToQuat(st->start + st->delta * e);
        if (local)
          n->SetLocalRotation(q);
        else
          n->SetRotation(q);
      });
  t->SetTarget(&node);
  return Register(t);
}

}  // namespace

TweenRef Move(Node& node, Vec3 target, float seconds) {
  return NodeTween(
      node, target, seconds, [](Node& n) { return n.Position(); }, [](Node& n, Vec3 v) { n.SetPosition(v); });
}

TweenRef LocalMove(Node& node, Vec3 target, float seconds) {
  return NodeTween(
      node, target, seconds, [](Node& n) { return n.LocalPosition(); }, [](Node& n, Vec3 v) { n.SetLocalPosition(v); });
}

TweenRef MoveX(Node& node, float x, float seconds) { return MoveAxis<0>(node, x, seconds, false); }
TweenRef MoveY(Node& node, float y, float seconds) { return MoveAxis<1>(node, y, seconds, false); }
TweenRef MoveZ(Node& node, float z, float seconds) { return MoveAxis<2>(node, z, seconds, false); }
TweenRef LocalMoveX(Node& node, float x, float seconds) { return MoveAxis<0>(node, x, seconds, true); }
TweenRef LocalMoveY(Node& node, float y, float seconds) { return MoveAxis<1>(node, y, seconds, true); }
TweenRef LocalMoveZ(Node& node, float z, float seconds) { return MoveAxis<2>(node, z, seconds, true); }

TweenRef Scale(Node& node, Vec3 target, float seconds) {
  return NodeTween(
      node, target, seconds, [](Node& n) { return n.LocalScale(); }, [](Node& n, Vec3 v) { n.SetLocalScale(v); });
}
TweenRef Scale(Node& node, float uniform, float seconds) { return Scale(node, Vec3(uniform), seconds); }
TweenRef ScaleX(Node& node, float x, float seconds) { return ScaleAxis<0>(node, x, seconds); }
TweenRef ScaleY(Node& node, float y, float seconds) { return ScaleAxis<1>(node, y, seconds); }
TweenRef ScaleZ(Node& node, float z, float seconds) { return ScaleAxis<2>(node, z, seconds); }

TweenRef Rotate(Node& node, Vec3 euler, float seconds) { return RotateTo(node, euler, seconds, false); }
TweenRef LocalRotate(Node& node, Vec3 euler, float seconds) { return RotateTo(node, euler, seconds, true); }

// Both ends are known at the call, so there is no start callback. No target is set here either, so
// stopping this tween on its own takes the returned reference.
TweenRef Float(float from, float to, float seconds, std::function<void(float)> onUpdate) {
  auto t = Tween::Make(seconds, nullptr, [from, to, fn = std::move(onUpdate)](float e) {
    if (fn) fn(from + (to - from) * e);
  });
  return Register(t);
}

// Returns how many active tweens had exactly this node as target, including those still waiting to
// join the update list. Tweens on child nodes are not matched.
int Kill(Node& target, bool complete) { return Loop::Current().tweens->Kill(&target, complete); }

}  // namespace eng::Tweens
