/*
 * Plays keyframed clips by writing sampled values straight into nodes. AddClip sorts the keys and
 * settles the length, which the sampling code relies on. Play picks a clip and applies its first
 * frame; after that Update feeds unscaled frame time to Advance, which moves the clock, wraps or
 * ends the clip and calls Sample. The playing and default clips are held as indices into clips_,
 * so a clip of the same name is replaced in place and none is removed.
 */
#include "engine/anim/LegacyClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

template <class K, class V>
V SampleKeys(const std::vector<K>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float u = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
      return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * u;
    }
  }
  return keys.back().value;
}

float LastKeyTime(const AnimClip& clip) {
  float end = 0.0f;
  for (auto& tr : clip.tracks) {
    if (!tr.keys3.empty()) end = std::max(end, tr.keys3.back().time);
    if (!tr.keys1.empty()) end = std::max(end, tr.keys1.back().time);
  }
  return end;
}

}  // namespace

ClipTrack ClipTrack::Position(std::string path, std::vector<Key3> keys) {
  return {std::move(path), Kind::LocalPosition, std::move(keys), {}, nullptr};
}
ClipTrack ClipTrack::Scale(std::string path, std::vector<Key3> keys) {
  return {std::move(path), Kind::LocalScale, std::move(keys), {}, nullptr};
}
ClipTrack ClipTrack::Euler(std::string path, std::vector<Key3> keys) {
  return {std::move(path), Kind::LocalEuler, std::move(keys), {}, nullptr};
}
ClipTrack ClipTrack::Float(std::string path, std::vector<Key1> keys, std::function<void(Node&, float)> setter) {
  return {std::move(path), Kind::Float, {}, std::move(keys), std::move(setter)};
}

void LegacyClip::AddClip(AnimClip clip) {
  for (auto& tr : clip.tracks) {
    // Keys may come in any order from content; sampling needs them sorted.
    std::stable_sort(tr.keys3.begin(), tr.keys3.end(), [](auto& a, auto& b) { return a.time < b.time; });
    // A stable sort keeps keys of equal time in the order given, so two keys at 0.3 s form a step:
    // a sample at 0.3 gives the first one's value, later samples start from the second's.
    std::stable_sort(tr.keys1.begin(), tr.keys1.end(), [](auto& a, auto& b) { return a.time < b.time; });
  }
  // This must follow the sorting, because LastKeyTime reads only the last key of each list. A clip
  // without keys gets length 0.
  if (clip.length <= 0.0f) clip.length = LastKeyTime(clip);
  if (const int i = Find(clip.name); i >= 0) {
    clips_[static_cast<size_t>(i)] = std::move(clip);
    return;
  }
  clips_.push_back(std::move(clip));
}

void LegacyClip::SetDefaultClip(const std::string& name) {
  const int i = Find(name);
  if (i < 0) {
    Log::Error("clip player on " + node().Path() + ": no clip \"" + name + "\"");
    return;
  }
  default_ = i;
}

int LegacyClip::Find(const std::string& name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool LegacyClip::Play(const std::string& name) {
  const int i = Find(name);
  if (i < 0) {
    Log::Error("clip player on " + node().Path() + ": no clip \"" + name + "\"");
    return false;
  }
  playing_ = i;
  time_ = 0.0f;
  Sample(clips_[static_cast<size_t>(i)], 0.0f);
  return true;
}

bool LegacyClip::Play() {
  if (clips_.empty()) {
    Log::Error("clip player on " + node().Path() + ": no clips to play");
    return false;
  }
  // The index is in range once there is a clip: default_ starts at 0 and SetDefaultClip stores
  // only an index that Find returned.
  return Play(clips_[static_cast<size_t>(default_)].name);
}

void LegacyClip::Stop() { playing_ = -1; }

bool LegacyClip::IsPlaying(const std::string& name) const {
  return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

void LegacyClip::Advance(float dt) {
  if (playing_ < 0) return;
  const AnimClip& clip = clips_[static_cast<size_t>(playing_)];
  time_ += std::max(0.0f, dt);
  if (clip.loop) {
    // Keeps the overshoot, so the loop does not drift: with length 0.6, a time of 0.75 becomes
    // 0.15. A zero length is left out because fmod by zero gives NaN.
    if (clip.length > 0.0f) time_ = std::fmod(time_, clip.length);
    Sample(clip, time_);
    return;
  }
  if (time_ >= clip.length) {
    // A long frame may jump past the end, so the time is pulled back and the final frame is still
    // applied before playing stops.
    time_ = clip.length;
    Sample(clip, clip.length);
    playing_ = -1;
    return;
  }
  Sample(clip, time_);
}

void LegacyClip::Sample(const AnimClip& clip, float t) {
  for (const ClipTrack& tr : clip.tracks) {
    Node* target = tr.path.empty() ? &node() : node().Find(tr.path);
    if (!target) continue;  // content may hide or drop a part; the rest still animates
    switch (tr.kind) {
      case ClipTrack::Kind::LocalPosition:
        if (!tr.keys3.empty()) target->SetLocalPosition(SampleKeys<Key3, Vec3>(tr.keys3, t));
        break;
      case ClipTrack::Kind::LocalScale:
        if (!tr.keys3.empty()) target->SetLocalScale(SampleKeys<Key3, Vec3>(tr.keys3, t));
        break;
      case ClipTrack::Kind::LocalEuler:
        if (!tr.keys3.empty()) target->SetLocalEulerAngles(SampleKeys<Key3, Vec3>(tr.keys3, t));
        break;
      case ClipTrack::Kind::Float:
        if (!tr.keys1.empty() && tr.setter) tr.setter(*target, SampleKeys<Key1, float>(tr.keys1, t));
        break;
    }
  }
}

void LegacyClip::OnEnable() {
  if (playAutomatically && !clips_.empty()) Play();
}

void LegacyClip::Update() { Advance(Loop::Current().time->unscaledDeltaTime); }

}  // namespace eng
