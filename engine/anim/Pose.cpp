/*
 * Collects per-bone changes in a small list searched by name. Rotate, Offset and Drop add to an
 * entry that Key finds or creates.
 */
#include "engine/anim/Pose.h"

namespace eng {

// The reference lasts only until another bone is added, since push_back may move the list.
BoneKey& Pose::Key(const std::string& bone) {
  for (auto& k : keys_)
    if (k.bone == bone) return k;
  keys_.push_back(BoneKey{bone});
  return keys_.back();
}

const BoneKey* Pose::Find(const std::string& bone) const {
  for (auto& k : keys_)
    if (k.bone == bone) return &k;
  return nullptr;
}

void Pose::Rotate(const std::string& bone, Vec3 euler) { Key(bone).euler += euler; }
void Pose::Offset(const std::string& bone, Vec3 offset) { Key(bone).offset += offset; }
void Pose::Drop(const std::string& bone, float share) { Key(bone).drop += share; }

void Pose::BlendTowards(const Pose& other, float w) {
  const float keep = 1.0f - w;
  for (auto& k : keys_) {
    const BoneKey* o = other.Find(k.bone);
    k.euler = k.euler * keep + (o ? o->euler : Vec3(0.0f)) * w;
    k.offset = k.offset * keep + (o ? o->offset : Vec3(0.0f)) * w;
    k.drop = k.drop * keep + (o ? o->drop : 0.0f) * w;
  }
  // Bones known only to the other pose come in from rest: 40 degrees at w = 0.25 enters as 10.
  for (auto& o : other.keys_)
    if (!Find(o.bone)) keys_.push_back(BoneKey{o.bone, o.euler * w, o.offset * w, o.drop * w});
}

}  // namespace eng
