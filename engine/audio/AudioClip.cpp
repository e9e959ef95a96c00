#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace eng {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  if (sampleRate_ <= 0 || (channels_ != 1 && channels_ != 2)) {
    Log::Error("audio clip " + name_ + " has an unusable format; it is kept silent");
    sampleRate_ = 44100;
    channels_ = 1;
    samples_.clear();
  }
  if (samples_.size() % static_cast<size_t>(channels_) != 0) samples_.resize(samples_.size() - 1);
}

}  // namespace eng
