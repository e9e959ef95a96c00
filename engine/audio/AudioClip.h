#pragma once
// AudioClip: PCM samples in memory, floats in -1..1, interleaved by channel.
// Clips are made in code (see Synth.h) and shared read-only. A deferred clip
// is made on its first read, so a table of sounds costs only those played.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  // Samples are interleaved when channels is 2; values outside -1..1 are clipped on playback.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  // Deferred: `make` runs on the first read of any figure or sample below, and
  // the clip takes its format and samples. No clip from `make` is a silent clip.
  AudioClip(std::string name, std::function<std::shared_ptr<const AudioClip>()> make);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  int SampleRate() const { return Made().sampleRate_; }  // frames per second
  int Channels() const { return Made().channels_; }      // 1 mono, 2 stereo
  size_t Frames() const {
    const AudioClip& c = Made();  // before the channel count is read
    return c.samples_.size() / static_cast<size_t>(c.channels_);
  }
  double Length() const { return static_cast<double>(Frames()) / SampleRate(); }  // seconds
  const std::vector<float>& Samples() const { return Made().samples_; }
  bool IsMade() const { return made_; }  // false while a deferred clip has not been read

 private:
  const AudioClip& Made() const;

  std::string name_;
  // Filled by the deferred maker inside a const read, hence mutable.
  mutable int sampleRate_;
  mutable int channels_;
  mutable std::vector<float> samples_;
  mutable std::function<std::shared_ptr<const AudioClip>()> make_;
  mutable std::mutex lock_;
  mutable std::atomic<bool> made_{true};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
