/*
 * Drives the sound manager in a bare test scene and reads its two audio sources: one takes
 * one-shot effects and the long sound, the other holds the running loop. A static flag carries the
 * sound setting, so it outlives each harness, and the tests that turn it off set it back to true
 * for those that follow.
 */
#include <gtest/gtest.h>

#include "content/scenes/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "game/base/PrefKeys.h"
#include "game/shell/MngSound.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {
struct Sound {
  Sound() {
    content::BuildSoundManager(h.Scene());
    h.Step();
  }
  Harness h;
  MngSound& m() { return *MngSound::ins; }
};
}  // namespace

TEST(SoundManager, DeathSoundsWithinATenthOfASecondPlayOnce) {
  Sound s;
  s.m().PlaySound(Sfx::Death);
  s.m().PlaySound(Sfx::Death);
  EXPECT_EQ(s.m().source->OneShotCount(), 1);
  // 0.2 s is past the tenth-of-a-second limit, so the third death sound raises the count from 1 to
  // 2; the two unlimited ticks then make 4.
  s.h.StepSeconds(0.2f);
  s.m().PlaySound(Sfx::Death);
  EXPECT_EQ(s.m().source->OneShotCount(), 2);
  s.m().PlaySound(Sfx::ClockTick);  // only the death sound is limited
  s.m().PlaySound(Sfx::ClockTick);
  EXPECT_EQ(s.m().source->OneShotCount(), 4);
}

TEST(SoundManager, TheSoundSettingSilencesEffectsButNotTheLongSound) {
  Sound s;
  // Cleared only after the fixture is built, because starting the manager loads the saved setting
  // into this flag.
  MngSound::checkSound = false;
  s.m().PlaySound(Sfx::Click);
  s.m().PlaySoundRun(Sfx::RunLoop);
  EXPECT_EQ(s.m().source->OneShotCount(), 0);
  EXPECT_FALSE(s.m().sourceRun->IsPlaying());
  s.m().PlaySoundLong(Sfx::WheelSpin);
  EXPECT_TRUE(s.m().source->IsPlaying());
  MngSound::checkSound = true;
}

TEST(SoundManager, TheRunningLoopStartsOnceAndOnlyStopFreesIt) {
  Sound s;
  s.m().PlaySoundRun(Sfx::RunLoop);
  auto clip = s.m().sourceRun->clip;
  ASSERT_TRUE(clip);
  s.m().PlaySoundRun(Sfx::DeathCry);  // already running: kept
  EXPECT_EQ(s.m().sourceRun->clip, clip);
  s.h.StepSeconds(2.0f);
  EXPECT_TRUE(s.m().sourceRun->IsPlaying());  // it loops
  s.m().StopSoundRun();
  EXPECT_FALSE(s.m().sourceRun->IsPlaying());
  EXPECT_FALSE(s.m().sourceRun->clip);
}

TEST(SoundManager, ReadsTheSavedSettingAndSurvivesSceneLoads) {
  Harness h;
  // Stored before the manager is built, since it picks the setting up as it starts.
  prefs::Sound().Set(0);
  content::BuildSoundManager(h.Scene());
  h.Step();
  EXPECT_FALSE(MngSound::checkSound);
  MngSound* first = MngSound::ins;
  h.engine().scenes.Register("Other", [](eng::Scene& s) { content::BuildSoundManager(s); });
  // This scene builds a second manager, yet the instance pointer must still be the first one.
  h.Load("Other");
  EXPECT_EQ(MngSound::ins, first);
  MngSound::checkSound = true;
}
