#include "engine/audio/AudioDevice.h"

namespace eng {
// Silent until the mixer backend lands.
std::unique_ptr<AudioDevice> CreateMixerAudioDevice() { return std::make_unique<SilentAudioDevice>(); }
}  // namespace eng
