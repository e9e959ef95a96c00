#pragma once
// The sound output a platform provides. The silent device is used by headless
// runs and when no audio device can be opened; it accepts every call and
// plays nothing, so game code never checks which one it has.
#include <cstdint>
#include <memory>

namespace eng {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A playing sound, by value. A stale id (sound ended, channel reused) is ignored.
struct VoiceId {
  int channel = -1;
  uint32_t generation = 0;
  bool Valid() const { return channel >= 0; }
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool IsSilent() const = 0;
  // Starts a clip (volume 0..1, looped until stopped or once); the device
  // keeps the clip's converted samples while it plays. An invalid id when
  // nothing could play (silent device, every channel busy, empty clip).
  virtual VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void StopAll() = 0;
  // App sent to the background: every channel pauses, and resumes after.
  virtual void SetPaused(bool paused) = 0;
};

class SilentAudioDevice final : public AudioDevice {
 public:
  bool IsSilent() const override { return true; }
  VoiceId Play(const AudioClipPtr&, float, bool) override { return {}; }
  void Stop(VoiceId) override {}
  void SetVolume(VoiceId, float) override {}
  bool IsPlaying(VoiceId) const override { return false; }
  void StopAll() override {}
  void SetPaused(bool) override {}
};

// The desktop sound output (SDL2_mixer at 44.1 kHz stereo, 64 channels); a
// silent device, with an error log line, when none can be opened.
std::unique_ptr<AudioDevice> CreateMixerAudioDevice();

}  // namespace eng
