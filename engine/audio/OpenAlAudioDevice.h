#pragma once
// The browser's sound output: OpenAL as emscripten provides it, on Web Audio.
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace eng {

// A silent device, with an error log line, when no audio context can be made.
// A page may not start sound before the player's first touch or key; the
// context waits for it and then resumes by itself.
std::unique_ptr<AudioDevice> CreateOpenAlAudioDevice();

}  // namespace eng
