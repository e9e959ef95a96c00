// Audio sources on the silent device (timed on the virtual clock), the
// synthesized clips, and the SDL2_mixer device on the dummy driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "support/Harness.h"

using namespace eng;

namespace {

AudioClipPtr Silence(double seconds) {
  return std::make_shared<AudioClip>("silence", 1000, 1, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f));
}

}  // namespace

TEST(AudioSource, PlayingStateFollowsClipLengthOnRealTime) {
  testing_support::Harness h;
  Node& n = h.Scene().CreateNode("Speaker");
  auto& src = n.AddComponent<AudioSource>();
  EXPECT_FALSE(src.IsPlaying());
  src.Play();  // no clip: nothing happens
  EXPECT_FALSE(src.IsPlaying());

  src.clip = Silence(0.5);
  src.Play();
  EXPECT_TRUE(src.IsPlaying());
  h.StepSeconds(0.4f);
  EXPECT_TRUE(src.IsPlaying());
  h.engine().time.timeScale = 0.0f;  // a paused game does not pause sound
  h.StepSeconds(0.2f);
  EXPECT_FALSE(src.IsPlaying());
  h.engine().time.timeScale = 1.0f;

  src.loop = true;
  src.Play();
  h.StepSeconds(3.0f);
  EXPECT_TRUE(src.IsPlaying());
  src.Stop();
  EXPECT_FALSE(src.IsPlaying());

  // One-shots overlap each other and the clip; Stop ends them too.
  src.loop = false;
  src.PlayOneShot(Silence(0.3));
  src.PlayOneShot(Silence(1.0), 0.5f);
  EXPECT_EQ(src.OneShotCount(), 2);
  h.StepSeconds(0.5f);
  EXPECT_EQ(src.OneShotCount(), 1);
  EXPECT_TRUE(src.IsPlaying());
  h.StepSeconds(0.6f);
  EXPECT_FALSE(src.IsPlaying());
  src.PlayOneShot(nullptr);
  EXPECT_EQ(src.OneShotCount(), 0);

  // Muted sources keep their time; switching the node off stops them.
  src.mute = true;
  src.loop = true;
  src.Play();
  h.Step();
  EXPECT_TRUE(src.IsPlaying());
  n.SetActive(false);
  EXPECT_FALSE(src.IsPlaying());
}

TEST(AudioSource, PlayOnAwakeStartsWithTheNode) {
  testing_support::Harness h;
  Node& n = h.Scene().CreateNode("Music", false);
  auto& src = n.AddComponent<AudioSource>();
  src.clip = Silence(1.0);
  src.loop = true;
  src.playOnAwake = true;
  EXPECT_FALSE(src.IsPlaying());
  n.SetActive(true);
  EXPECT_TRUE(src.IsPlaying());
}

TEST(Synth, EveryClipIsAudibleInRangeAndEndsQuietly) {
  struct Case {
    const char* name;
    AudioClipPtr clip;
    double minSeconds, maxSeconds;
  };
  const std::vector<Case> cases = {
      {"click", synth::Click(), 0.02, 0.1},      {"tick", synth::Tick(), 0.03, 0.15},
      {"footstep", synth::Footstep(), 0.1, 0.5}, {"roar", synth::Roar(), 0.8, 2.0},
      {"low roar", synth::Roar(0.7f), 0.8, 2.0}, {"cry", synth::Cry(), 0.2, 1.0},
      {"win", synth::WinJingle(), 0.8, 2.5},     {"lose", synth::LoseJingle(), 0.8, 2.5},
      {"coin", synth::Coin(), 0.1, 0.5},         {"whoosh", synth::Whoosh(), 0.2, 0.8},
      {"pop", synth::Pop(), 0.05, 0.3},          {"spin", synth::Spin(), 2.0, 6.0},
      {"music", synth::MusicLoop(), 3.0, 12.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.clip);
    EXPECT_EQ(c.clip->SampleRate(), synth::kSampleRate);
    EXPECT_GE(c.clip->Length(), c.minSeconds);
    EXPECT_LE(c.clip->Length(), c.maxSeconds);
    float peak = 0.0f;
    for (float s : c.clip->Samples()) {
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::abs(s));
    }
    EXPECT_GT(peak, 0.1f);  // audible
    EXPECT_LE(peak, 1.0f);  // never clips
    // The last samples fade out, so a loop or a cut makes no click.
    EXPECT_LT(std::abs(c.clip->Samples().back()), 0.02f);
  }
  // The same sound on every run.
  EXPECT_EQ(synth::Whoosh()->Samples(), synth::Whoosh()->Samples());
  // The music loop joins itself without a jump.
  auto music = synth::MusicLoop();
  EXPECT_LT(std::abs(music->Samples().front() - music->Samples().back()), 0.02f);
}

// Sounds are synthesized on their first read, once; a maker that gives
// nothing leaves a silent clip and a log line.
TEST(Synth, ClipsAreMadeOnTheirFirstReadOnly) {
  int makes = 0;
  AudioClip later("later", [&makes] {
    ++makes;
    return std::make_shared<AudioClip>("made", 22050, 2, std::vector<float>(8, 0.5f));
  });
  EXPECT_FALSE(later.IsMade());
  EXPECT_EQ(makes, 0);
  EXPECT_EQ(later.Frames(), 4u);
  EXPECT_EQ(later.SampleRate(), 22050);
  EXPECT_EQ(later.Channels(), 2);
  EXPECT_DOUBLE_EQ(later.Length(), 4.0 / 22050);
  EXPECT_EQ(later.Samples().size(), 8u);
  EXPECT_EQ(makes, 1);
  EXPECT_EQ(later.Name(), "later");

  Log::SetQuiet(true);
  AudioClip none("none", [] { return AudioClipPtr(); });
  EXPECT_EQ(none.Frames(), 0u);
  EXPECT_NE(Log::LastError().find("none"), std::string::npos) << Log::LastError();
  Log::SetQuiet(false);

  const AudioClipPtr spin = synth::Spin();
  EXPECT_FALSE(spin->IsMade()) << "a table of sounds costs only the ones played";
  EXPECT_GT(spin->Length(), 2.0);
  EXPECT_TRUE(spin->IsMade());
}

TEST(MixerAudioDevice, PlaysOnTheDummyDriverAndRecyclesDeadClips) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto dev = CreateMixerAudioDevice();
  ASSERT_FALSE(dev->IsSilent()) << "the dummy driver should open";
  auto clip = synth::Tick();
  VoiceId v = dev->Play(clip, 0.8f, true);
  ASSERT_TRUE(v.Valid());
  EXPECT_TRUE(dev->IsPlaying(v));
  dev->SetVolume(v, 0.1f);
  dev->Stop(v);
  EXPECT_FALSE(dev->IsPlaying(v));
  dev->Stop(v);  // a second stop of a stale voice is harmless

  // Many one-shots at once: some play, the rest are dropped, nothing breaks.
  int played = 0;
  for (int i = 0; i < 100; ++i) played += dev->Play(clip, 1.0f, false).Valid() ? 1 : 0;
  EXPECT_GE(played, 32);
  EXPECT_LE(played, 64);
  dev->StopAll();

  // A clip released while it plays: its channel is halted before its samples go.
  VoiceId looped =
      dev->Play(std::make_shared<AudioClip>("short", 22050, 2, std::vector<float>(2000, 0.25f)), 1.0f, true);
  EXPECT_TRUE(looped.Valid());
  VoiceId next = dev->Play(clip, 1.0f, false);
  EXPECT_TRUE(next.Valid());
  EXPECT_FALSE(dev->IsPlaying(looped));
  EXPECT_FALSE(dev->Play(nullptr, 1.0f, false).Valid());
  dev->SetPaused(true);
  dev->SetPaused(false);
}
