#pragma once
// AudioSource: plays a clip on the platform's sound output. Playing state is
// kept by clip length on real time, so it reads the same with the silent
// device (headless runs, tests) as with real sound. Sound goes on while the
// game is paused (time scale 0); switching the node off stops it.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource final : public Component {
 public:
  AudioClipPtr clip;  // what Play plays
  bool loop = false;
  float volume = 1.0f;  // 0..1, applied live
  bool mute = false;    // keeps playing (and counting) without sound, applied live
  bool playOnAwake = false;

  // Starts `clip` from the beginning (restarts it when already playing).
  void Play();
  // Plays a clip once over whatever is playing, at volume * volumeScale;
  // Stop ends it too.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  void Stop();
  // True while the clip (or a one-shot) is sounding: looped until stopped,
  // otherwise for the clip's length in real seconds.
  bool IsPlaying() const;
  // One-shots still sounding.
  int OneShotCount() const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  struct Voice {
    VoiceId id;
    double end = 0.0;  // real seconds; ignored when looping
    bool looping = false;
    float scale = 1.0f;
  };
  float Effective(float scale) const;
  static double Now();
  Voice main_;
  bool mainPlaying_ = false;
  std::vector<Voice> shots_;
  float appliedVolume_ = -1.0f;
};

}  // namespace eng
