// The saved sound and music settings of the sound manager.
#include <gtest/gtest.h>

#include "content/scenes/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "game/base/PrefKeys.h"
#include "game/shell/MngSound.h"
#include "support/Harness.h"

using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::TempDir;

namespace {
// One run of the game on a store in `dir` (empty: a fresh installation).
struct GameRun {
  explicit GameRun(const std::string& dir = "") : h(HarnessOptions{.userDir = dir}) {
    content::BuildSoundManager(h.Scene());
    h.Step();
  }
  MngSound& m() { return *MngSound::ins; }
  Harness h;
};
}  // namespace

TEST(SoundSetting, OffStaysOffAfterARestartAndOnlyTheLongSoundIgnoresIt) {
  TempDir dir;
  {
    GameRun fresh(dir.path());
    EXPECT_TRUE(MngSound::SoundSetting());
    fresh.m().PlaySound(Sfx::Click);
    EXPECT_EQ(fresh.m().source->OneShotCount(), 1);  // a fresh installation plays effects
    fresh.m().SetSoundSetting(false);
  }
  GameRun again(dir.path());
  EXPECT_FALSE(MngSound::checkSound);
  again.m().PlaySound(Sfx::Click);
  again.m().PlaySoundRun(Sfx::RunLoop);
  EXPECT_EQ(again.m().source->OneShotCount(), 0);
  EXPECT_FALSE(again.m().sourceRun->IsPlaying());
  again.m().PlaySoundLong(Sfx::WheelSpin);
  EXPECT_TRUE(again.m().source->IsPlaying());
  again.m().SetSoundSetting(true);
  again.m().PlaySound(Sfx::Click);
  EXPECT_EQ(again.m().source->OneShotCount(), 1);
  EXPECT_EQ(prefs::Sound().Get(), 1);
}

TEST(SoundSetting, SwitchingOffStopsTheRunningLoopSoItCanStartAgainLater) {
  GameRun r;
  r.m().PlaySoundRun(Sfx::RunLoop);
  ASSERT_TRUE(r.m().sourceRun->IsPlaying());
  r.m().SetSoundSetting(false);
  EXPECT_FALSE(r.m().sourceRun->IsPlaying());  // no loop left sounding with the effects off
  r.m().SetSoundSetting(true);
  r.m().PlaySoundRun(Sfx::RunLoop);
  EXPECT_TRUE(r.m().sourceRun->IsPlaying());
}

TEST(MusicSetting, SavedAtOnceAndPlaysOnlyWhereTheSceneHasMusic) {
  TempDir dir;
  {
    GameRun home(dir.path());
    home.m().PlayMusicIfOn();
    EXPECT_TRUE(home.m().music->IsPlaying());  // on by default
    home.m().SetMusicSetting(false, true);
    EXPECT_FALSE(home.m().music->IsPlaying());
    home.m().PlayMusicIfOn();
    EXPECT_FALSE(home.m().music->IsPlaying());
  }
  GameRun match(dir.path());
  EXPECT_FALSE(MngSound::MusicSetting());
  match.m().SetMusicSetting(true, false);  // the match has no music: only saved
  EXPECT_FALSE(match.m().music->IsPlaying());
  EXPECT_TRUE(MngSound::MusicSetting());
  match.m().SetMusicSetting(true, true);
  EXPECT_TRUE(match.m().music->IsPlaying());
}
