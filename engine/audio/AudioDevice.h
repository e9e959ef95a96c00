#pragma once
#include <memory>
// The sound output a platform provides. The silent device is used by headless
// runs and when no audio device can be opened.
namespace eng {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool IsSilent() const = 0;
};

class SilentAudioDevice final : public AudioDevice {
 public:
  bool IsSilent() const override { return true; }
};

// The desktop sound output (SDL2_mixer); a silent device when none can be opened.
std::unique_ptr<AudioDevice> CreateMixerAudioDevice();

}  // namespace eng
