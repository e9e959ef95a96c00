#pragma once
// AudioClip: PCM samples in memory, floats in -1..1, interleaved by channel.
// Clips are made in code (see Synth.h) and shared read-only.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  // Samples are interleaved when channels is 2; values outside -1..1 are clipped on playback.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }  // frames per second
  int Channels() const { return channels_; }      // 1 mono, 2 stereo
  size_t Frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  double Length() const { return static_cast<double>(Frames()) / sampleRate_; }  // seconds
  const std::vector<float>& Samples() const { return samples_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
