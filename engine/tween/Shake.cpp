/*
 * Builds a shake as a path of random rotation offsets that starts and ends at zero. The path is
 * drawn when the tween is created, while the base rotation is read when the tween begins, after
 * its delay. Both callbacks share one state object, which refers to the node through a handle and
 * does nothing once the node is gone.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

namespace eng::Tweens {
namespace {

Vec3 RandomUnit(Random& rng) {
  // Points outside the unit ball are rejected so that the cube's corners are not favoured, and
  // tiny ones so the division stays stable. After 16 misses a fixed axis ends the search.
  for (int i = 0; i < 16; ++i) {
    Vec3 v(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f));
    const float len = glm::length(v);
    if (len > 0.05f && len <= 1.0f) return v / len;
  }
  return Vec3(0, 0, 1);
}

// Offsets (degrees per axis) the shake passes through, one per shake, ending at
// zero. Each direction swings roughly back against the previous one; the
// randomness bends that swing by up to `randomness` degrees' worth.
std::vector<Vec3> ShakePoints(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  Random& rng = *Loop::Current().random;
  // 10 shakes per second for 0.5 seconds give 5 segments and 6 points. At least 2 keeps one
  // non-zero point between the zero ends.
  const int count = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
  const float bend = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
  std::vector<Vec3> points;
  points.reserve(static_cast<size_t>(count) + 1);
  points.emplace_back(0.0f);
  Vec3 dir = RandomUnit(rng);
  for (int i = 1; i < count; ++i) {
    // With a count of 5 the strengths are 1, 0.8, 0.6 and 0.4.
    const float amp = fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(count) : 1.0f;
    points.push_back(dir * strength * amp);
    // A bend of 0 reverses the direction exactly, and 1 makes it fully random.
    Vec3 next = -dir * (1.0f - bend) + RandomUnit(rng) * bend;
    // The two parts can nearly cancel, and a vector of almost no length cannot be normalized.
    dir = glm::length(next) > 1e-4f ? glm::normalize(next) : RandomUnit(rng);
  }
  points.emplace_back(0.0f);
  return points;
}

}  // namespace

TweenRef ShakeRotation(Node& node, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  struct State {
    Handle<Node> node;
    Quat base{1, 0, 0, 0};
    std::vector<Vec3> points;
  };
  auto st = std::make_shared<State>();
  st->node = Handle<Node>(&node);
  st->points = ShakePoints(duration, strength, vibrato, randomness, fadeOut);
  auto t = Tween::Make(
      duration,
      [st] {
        if (Node* n = st->node.Get()) st->base = n->LocalRotation();
      },
      [st](float e) {
        Node* n = st->node.Get();
        if (!n) return;
        const float segs = static_cast<float>(st->points.size() - 1);
        const float x = std::clamp(e, 0.0f, 1.0f) * segs;
        // At e = 1 with 6 points x is 5; capping i at 4 keeps i + 1 in range and lands on the last
        // point.
        const size_t i = std::min(static_cast<size_t>(x), st->points.size() - 2);
        const Vec3 offset = glm::mix(st->points[i], st->points[i + 1], x - static_cast<float>(i));
        // Set from the stored base each time, so offsets do not add up.
        n->SetLocalRotation(st->base * EulerToQuat(offset));
      });
  t->SetTarget(&node);
  // Replaces the OutQuad default, which would crowd the shakes into the start.
  t->SetEase(Ease::Linear);
  Loop::Current().tweens->Add(t);
  return t;
}

TweenRef ShakeRotation(Node& node, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeRotation(node, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

}  // namespace eng::Tweens
