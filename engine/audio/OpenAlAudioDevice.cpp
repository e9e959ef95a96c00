// Built for the browser only (see CMakeLists.txt): one OpenAL buffer per clip,
// a fixed pool of sources as the channels.
#include "engine/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int kChannels = 32;  // each is a Web Audio graph of its own: fewer than the desktop's

// Hands out voices as a channel number plus a generation count. A channel is one OpenAL source,
// reused once its sound has ended, and the count tells the sound an id was given for from a later
// one on that channel. Stop, SetVolume and IsPlaying check it through Current first.
class OpenAlAudioDevice final : public AudioDevice {
 public:
  // A failure part way leaves the device or context set; the destructor releases whatever was
  // reached, so the caller only has to drop the object.
  bool Open() {
    device_ = alcOpenDevice(nullptr);
    if (!device_) {
      Log::Error("no sound: the browser offers no audio device");
      return false;
    }
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || !alcMakeContextCurrent(context_)) {
      Log::Error("no sound: no audio context can be made");
      return false;
    }
    sources_.resize(kChannels);
    alGenSources(kChannels, sources_.data());
    if (alGetError() != AL_NO_ERROR) {
      Log::Error("no sound: the audio sources cannot be made");
      sources_.clear();
      return false;
    }
    generations_.assign(kChannels, 0);
    paused_.assign(kChannels, false);
    Log::Info("sound: Web Audio through OpenAL, " + std::to_string(kChannels) + " channels");
    return true;
  }

  // The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources
  // are stopped, detached and deleted first, then the buffers, and the context and device last
  // because the earlier calls need them.
  ~OpenAlAudioDevice() override {
    if (!sources_.empty()) {
      alSourceStopv(kChannels, sources_.data());
      for (ALuint s : sources_) alSourcei(s, AL_BUFFER, 0);
      alDeleteSources(kChannels, sources_.data());
    }
    for (auto& [key, e] : buffers_) alDeleteBuffers(1, &e.buffer);
    if (context_) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
  }

  bool IsSilent() const override { return false; }

  VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override {
    if (!clip || clip->Frames() == 0 || sources_.empty()) return {};
    // Must come before BufferFor. The cache is keyed by clip address, and a new clip may sit where
    // a dead one was; purging also frees the channels that dead clips held.
    Purge();
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return {};
    const int ch = FreeChannel();
    if (ch < 0) return {};  // every channel busy: the sound is dropped
    const ALuint s = sources_[static_cast<size_t>(ch)];
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_GAIN, Gain(volume));
    alSourcePlay(s);
    paused_[static_cast<size_t>(ch)] = false;
    // Raising the count makes ids handed out earlier for this channel stale, so a late Stop cannot
    // cut off the new sound.
    return {ch, ++generations_[static_cast<size_t>(ch)]};
  }

  void Stop(VoiceId v) override {
    if (!Current(v)) return;
    alSourceStop(sources_[static_cast<size_t>(v.channel)]);
    paused_[static_cast<size_t>(v.channel)] = false;
  }

  void SetVolume(VoiceId v, float volume) override {
    if (Current(v)) alSourcef(sources_[static_cast<size_t>(v.channel)], AL_GAIN, Gain(volume));
  }

  bool IsPlaying(VoiceId v) const override {
    if (!Current(v)) return false;
    const ALint state = State(v.channel);
    // A sound paused by SetPaused still counts as playing, so going to the background does not
    // look like its end.
    return state == AL_PLAYING || state == AL_PAUSED;
  }

  void StopAll() override {
    if (sources_.empty()) return;
    alSourceStopv(kChannels, sources_.data());
    // Forgetting the pause marks keeps a later SetPaused(false) from restarting sounds stopped
    // here.
    paused_.assign(kChannels, false);
  }

  // Only what was playing pauses, so a resume restarts nothing that had ended.
  void SetPaused(bool paused) override {
    for (int ch = 0; ch < static_cast<int>(sources_.size()); ++ch) {
      const ALuint s = sources_[static_cast<size_t>(ch)];
      // A second pause call in a row changes nothing, since the sources then read as paused and
      // their marks stay set for the resume.
      if (paused && State(ch) == AL_PLAYING) {
        alSourcePause(s);
        paused_[static_cast<size_t>(ch)] = true;
      } else if (!paused && paused_[static_cast<size_t>(ch)]) {
        alSourcePlay(s);
        paused_[static_cast<size_t>(ch)] = false;
      }
    }
  }

 private:
  struct Entry {
    // Weak, so the cache does not keep a clip alive; its expiry is what Purge looks for.
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  // Limits to 0..1: -0.5 gives 0 and 2 gives 1. NaN fails the comparison and gives 0 as well.
  static float Gain(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }

  ALint State(int ch) const {
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[static_cast<size_t>(ch)], AL_SOURCE_STATE, &state);
    return state;
  }

  bool Current(VoiceId v) const {
    return v.channel >= 0 && v.channel < static_cast<int>(sources_.size()) &&
           generations_[static_cast<size_t>(v.channel)] == v.generation;
  }

  int FreeChannel() const {
    for (int ch = 0; ch < static_cast<int>(sources_.size()); ++ch) {
      const ALint state = State(ch);
      if (state != AL_PLAYING && state != AL_PAUSED && !paused_[static_cast<size_t>(ch)]) return ch;
    }
    return -1;
  }

  // 16-bit samples at the clip's own rate and channel count; the browser resamples.
  ALuint BufferFor(const AudioClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.buffer;
    const auto& src = clip->Samples();
    std::vector<int16_t> pcm(src.size());
    // Clamping first keeps the product inside 16 bits: 1.5 becomes 32767, -1 becomes -32767 and
    // 0.5 becomes 16384.
    for (size_t i = 0; i < src.size(); ++i)
      pcm[i] = static_cast<int16_t>(std::lround(std::clamp(src[i], -1.0f, 1.0f) * 32767.0f));
    Entry e;
    e.clip = clip;
    alGenBuffers(1, &e.buffer);
    alBufferData(e.buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
      Log::Error("sound " + clip->Name() + " cannot be prepared");
      alDeleteBuffers(1, &e.buffer);
      return 0;
    }
    const ALuint buffer = e.buffer;
    buffers_[clip.get()] = e;
    return buffer;
  }

  // Frees the buffers of clips nobody holds any more, stopping their sources first.
  void Purge() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      if (!it->second.clip.expired()) {
        ++it;
        continue;
      }
      // Sources that finished by themselves keep their buffer attached, so each one is checked,
      // not just those sounding. A looping sound whose clip has been dropped by its holders also
      // ends here, at the next Play.
      for (int ch = 0; ch < static_cast<int>(sources_.size()); ++ch) {
        const ALuint s = sources_[static_cast<size_t>(ch)];
        ALint bound = 0;
        alGetSourcei(s, AL_BUFFER, &bound);
        if (static_cast<ALuint>(bound) == it->second.buffer) {
          alSourceStop(s);
          alSourcei(s, AL_BUFFER, 0);
          paused_[static_cast<size_t>(ch)] = false;
        }
      }
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    }
  }

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<ALuint> sources_;
  std::vector<uint32_t> generations_;
  std::vector<bool> paused_;
  std::unordered_map<const AudioClip*, Entry> buffers_;
};

}  // namespace

// When Open fails, the half-built device is destroyed on return and the caller gets the silent
// one, so the result is never null.
std::unique_ptr<AudioDevice> CreateOpenAlAudioDevice() {
  auto dev = std::make_unique<OpenAlAudioDevice>();
  if (dev->Open()) return dev;
  return std::make_unique<SilentAudioDevice>();
}

}  // namespace eng
