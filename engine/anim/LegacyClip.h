#pragma once
// LegacyClip: named clips of keyframed tracks on this node or its children
// (found by relative path), played by name. Used on UI nodes: hints, blinking
// keys, completion overlays. Clips advance on unscaled time, so they play on
// paused screens too, and only while the node is active.
//
//   eng::AnimClip blink{.name = "Blink", .length = 0.6f, .loop = true};
//   blink.tracks.push_back(eng::ClipTrack::Float("White", {{0, 0}, {0.3f, 1}, {0.6f, 0}},
//       [](eng::Node& n, float a) { n.GetComponent<Image>()->color.a = a; }));
//   clips.AddClip(blink);  clips.Play("Blink");
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Node;

struct Key3 {
  float time = 0.0f;  // seconds from the clip's start
  Vec3 value{0.0f};
};
struct Key1 {
  float time = 0.0f;
  float value = 0.0f;
};

// One animated value of one node; values between keys are linear.
struct ClipTrack {
  enum class Kind { LocalPosition, LocalScale, LocalEuler, Float };
  std::string path;  // relative to the clip player's node; "" is the node itself
  Kind kind = Kind::LocalPosition;
  std::vector<Key3> keys3;                                // position, scale, Euler degrees
  std::vector<Key1> keys1;                                // Float
  std::function<void(Node& target, float value)> setter;  // Float: applies the value (an alpha, a fill ...)

  static ClipTrack Position(std::string path, std::vector<Key3> keys);
  static ClipTrack Scale(std::string path, std::vector<Key3> keys);
  static ClipTrack Euler(std::string path, std::vector<Key3> keys);
  static ClipTrack Float(std::string path, std::vector<Key1> keys, std::function<void(Node&, float)> setter);
};

struct AnimClip {
  std::string name;
  float length = 1.0f;  // seconds; 0 or less: the time of the last key
  bool loop = false;    // false: plays once and leaves the last frame applied
  std::vector<ClipTrack> tracks;
};

class LegacyClip : public Component {
 public:
  // The first clip added becomes the default clip unless SetDefaultClip names another.
  void AddClip(AnimClip clip);
  void SetDefaultClip(const std::string& name);
  // Plays the default clip whenever the node becomes active.
  bool playAutomatically = false;

  // Starts a clip from its beginning and applies its first frame at once.
  // Returns false, with an error line, for an unknown name.
  bool Play(const std::string& name);
  bool Play();  // the default clip
  // Stops playing; values stay as last applied.
  void Stop();
  bool IsPlaying(const std::string& name) const;
  bool IsPlaying() const { return playing_ >= 0; }
  // Seconds into the playing clip.
  float Time() const { return time_; }
  // Moves the playing clip's time on by dt seconds and applies it (Update does this each frame with unscaled time).
  void Advance(float dt);

  void OnEnable() override;
  void Update() override;

 private:
  int Find(const std::string& name) const;
  void Sample(const AnimClip& clip, float t);

  std::vector<AnimClip> clips_;
  int default_ = 0;
  int playing_ = -1;
  float time_ = 0.0f;
};

}  // namespace eng
