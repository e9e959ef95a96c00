/*
 * Plays clips through SDL2_mixer channels. Open starts SDL audio and records the format the device
 * really gave; Play then clears out dead clips, finds or converts the chunk, and starts it on a
 * free channel. Chunks are cached by clip address, with a weak pointer telling whether that clip
 * still lives. A generation number per channel lets the later calls on a voice id tell whether it
 * still refers to the sound it was issued for.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 64;  // plenty of room for overlapping one-shots

// SDL2_mixer output. Clips are converted once to the device format and kept
// as long as the clip lives; a clip that died has its channels halted before
// its samples are freed.
class MixerAudioDevice final : public AudioDevice {
 public:
  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Error(std::string("no sound: SDL audio cannot start: ") + SDL_GetError());
      return false;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
      Log::Error(std::string("no sound: the audio device cannot open: ") + Mix_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may differ from what was asked for, and ChunkFor converts to the rate and channel
    // count read here. Only the sample format has to match, because the conversion writes 16-bit
    // values.
    Mix_QuerySpec(&freq, &format, &channels);
    if (format != AUDIO_S16SYS || channels < 1) {
      Log::Error("no sound: the audio device gave an unusable format");
      Mix_CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    rate_ = freq;
    outChannels_ = channels;
    Mix_AllocateChannels(kChannels);
    generations_.assign(kChannels, 0);
    open_ = true;
    Log::Info("sound: " + std::to_string(freq) + " Hz, " + std::to_string(channels) + " channels");
    return true;
  }

  ~MixerAudioDevice() override {
    // When Open fails it has already undone its own steps, so there is nothing to close.
    if (!open_) return;
    // Channels stop first because they read from the chunks. Each chunk only points at its entry's
    // pcm, so that memory goes when the map is cleared.
    Mix_HaltChannel(-1);
    for (auto& [key, e] : chunks_) Mix_FreeChunk(e.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool IsSilent() const override { return false; }

  VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override {
    if (!clip || clip->Frames() == 0) return {};
    // Must come before the lookup: a new clip can be allocated at the address of a dead one, and
    // the cache is keyed by address.
    Purge();
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return {};
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return {};  // every channel busy: the sound is dropped
    // A mixer channel keeps its volume from the sound before, so it is set on every start.
    Mix_Volume(ch, ToMixVolume(volume));
    // Raising the number makes ids from this channel's earlier sounds stale. If channel 3 goes
    // from 4 to 5, a Stop with {3, 4} no longer touches it.
    return {ch, ++generations_[static_cast<size_t>(ch)]};
  }

  void Stop(VoiceId v) override {
    if (Current(v)) Mix_HaltChannel(v.channel);
  }

  void SetVolume(VoiceId v, float volume) override {
    if (Current(v)) Mix_Volume(v.channel, ToMixVolume(volume));
  }

  // A matching generation only means the channel has not been reused; the sound may have ended, so
  // the mixer is asked too.
  bool IsPlaying(VoiceId v) const override { return Current(v) && Mix_Playing(v.channel) != 0; }

  void StopAll() override { Mix_HaltChannel(-1); }

  void SetPaused(bool paused) override {
    if (paused)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }

 private:
  struct Entry {
    std::weak_ptr<const AudioClip> clip;
    std::vector<int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };

  static int ToMixVolume(float v) {
    // Written as a negation so that NaN also gives 0.
    if (!(v > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(v, 1.0f) * MIX_MAX_VOLUME));
  }

  bool Current(VoiceId v) const {
    return open_ && v.channel >= 0 && v.channel < kChannels &&
           generations_[static_cast<size_t>(v.channel)] == v.generation;
  }

  // Converts to the device's rate and channel count (linear resampling when they differ).
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end() && !it->second.clip.expired()) return it->second.chunk;
    Entry e;
    e.clip = clip;
    const auto& src = clip->Samples();
    const int inCh = clip->Channels();
    const size_t inFrames = clip->Frames();
    // Source frames per output frame. From 22050 to 44100 Hz the step is 0.5, so 100 frames become
    // 200, and output frame 3 reads position 1.5, halfway between frames 1 and 2.
    const double step = static_cast<double>(clip->SampleRate()) / rate_;
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(inFrames / step));
    e.pcm.resize(outFrames * static_cast<size_t>(outChannels_));
    for (size_t f = 0; f < outFrames; ++f) {
      const double pos = f * step;
      // Play turns empty clips away, so inFrames - 1 cannot wrap below zero. At the end both
      // indices rest on the last frame.
      const size_t i0 = std::min(inFrames - 1, static_cast<size_t>(pos));
      const size_t i1 = std::min(inFrames - 1, i0 + 1);
      const float t = static_cast<float>(pos - static_cast<double>(i0));
      for (int c = 0; c < outChannels_; ++c) {
        // A mono clip feeds its one channel to every output.
        const int sc = std::min(c, inCh - 1);
        const float a = src[i0 * inCh + sc], b = src[i1 * inCh + sc];
        const float s = std::clamp(a + (b - a) * t, -1.0f, 1.0f);
        e.pcm[f * outChannels_ + c] = static_cast<int16_t>(std::lround(s * 32767.0f));
      }
    }
    e.chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(e.pcm.data()), static_cast<Uint32>(e.pcm.size() * sizeof(int16_t)));
    if (!e.chunk) {
      Log::Error("sound " + clip->Name() + " cannot be prepared: " + Mix_GetError());
      return nullptr;
    }
    Mix_Chunk* chunk = e.chunk;
    // Moving the entry keeps the vector's buffer where it is, so the chunk's pointer into pcm
    // stays good.
    chunks_[clip.get()] = std::move(e);
    return chunk;
  }

  // Frees the samples of clips nobody holds any more, halting their channels first.
  void Purge() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      if (!it->second.clip.expired()) {
        ++it;
        continue;
      }
      // Halting comes before freeing, as a channel may still be playing this chunk. Purge runs
      // only from Play, so the sound of a dropped clip can go on until the next Play.
      for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
      Mix_FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    }
  }

  bool open_ = false;
  int rate_ = kRate;
  int outChannels_ = 2;
  std::vector<uint32_t> generations_;
  std::unordered_map<const AudioClip*, Entry> chunks_;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateMixerAudioDevice() {
  auto dev = std::make_unique<MixerAudioDevice>();
  if (dev->Open()) return dev;
  return std::make_unique<SilentAudioDevice>();
}

}  // namespace eng
