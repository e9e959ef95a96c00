#pragma once
// A procedural pose: per bone, an Euler rotation (degrees) and a position
// offset relative to the bone's rest pose. Poses are blended linearly, which
// suits the moderate angles procedural poses use.
//
// Bone conventions the pose library assumes: each bone's pivot sits at its
// joint; at rest its local rotation is the identity, limbs hang along -y and
// the character faces +z. "Hips" parents "Spine" and the legs; "Spine"
// parents "Head" and the arms.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Animator;

struct BoneKey {
  std::string bone;   // a bone name the animator maps to a node path
  Vec3 euler{0.0f};   // degrees, applied after the rest rotation
  Vec3 offset{0.0f};  // local units, added to the rest position
  float drop = 0.0f;  // share of the rest height (local y) taken away, 0..1
};

class Pose {
 public:
  // Each call adds to what the bone already has in this pose.
  void Rotate(const std::string& bone, Vec3 euler);
  void Offset(const std::string& bone, Vec3 offset);
  void Drop(const std::string& bone, float shareOfRestHeight);
  const std::vector<BoneKey>& Keys() const { return keys_; }
  const BoneKey* Find(const std::string& bone) const;
  void Clear() { keys_.clear(); }
  // this * (1 - w) + other * w, bone by bone; a bone missing on one side counts as rest.
  void BlendTowards(const Pose& other, float w);

 private:
  BoneKey& Key(const std::string& bone);
  std::vector<BoneKey> keys_;
};

// What a pose function is told each time it is sampled.
struct PoseInput {
  float time = 0.0f;                   // seconds since the state began (scaled by speed; held at the end of a one-shot)
  float normalized = 0.0f;             // time / the state's length
  float weight = 1.0f;                 // the state's share of the blended result (below 1 during a cross-fade)
  const Animator* animator = nullptr;  // for poses that read parameters (e.g. "sword")
};

using PoseFn = std::function<void(const PoseInput& in, Pose& out)>;

}  // namespace eng
