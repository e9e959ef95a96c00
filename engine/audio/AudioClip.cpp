/*
 * Holds samples given at once, or fills itself on the first read by running a maker function under
 * a lock and taking over the result.
 */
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
  // With at most two channels, only one sample can be left over: five stereo samples become four,
  // two whole frames.
  if (samples_.size() % static_cast<size_t>(channels_) != 0) samples_.resize(samples_.size() - 1);
}

AudioClip::AudioClip(std::string name, std::function<std::shared_ptr<const AudioClip>()> make)
    : name_(std::move(name)), sampleRate_(44100), channels_(1), make_(std::move(make)) {
  made_ = !make_;
}

const AudioClip& AudioClip::Made() const {
  if (made_) return *this;
  std::lock_guard<std::mutex> hold(lock_);
  // Another thread may have made the clip while this one waited for the lock.
  if (made_) return *this;
  const std::shared_ptr<const AudioClip> made = make_();
  if (made) {
    // If the result is itself deferred, this read makes it, so its samples exist before they are
    // taken below.
    sampleRate_ = made->SampleRate();
    channels_ = made->Channels();
    // A clip made just for this one is handed over rather than copied (a
    // music loop is over a megabyte); made_shared objects are not const.
    if (made.use_count() == 1)
      samples_ = std::move(const_cast<AudioClip&>(*made).samples_);
    else
      samples_ = made->Samples();
  } else {
    Log::Error("audio clip " + name_ + " could not be made; it is kept silent");
  }
  make_ = nullptr;
  // Set last, because readers that see true skip the lock and go straight to the fields.
  made_ = true;
  return *this;
}

}  // namespace eng
