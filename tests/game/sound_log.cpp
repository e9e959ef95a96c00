// The debug log of the sounds a match starts: one line per clip that really
// starts, so two deaths in one frame show as one death sound.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/shell/MngSound.h"
#include "game/stage/MngPool.h"
#include "support/HudMatch.h"

using testing_support::HudMatch;
using testing_support::TempDir;

namespace {

// Debug lines go to a file of their own while it lives.
struct LogCapture {
  LogCapture() {
    eng::Log::SetQuiet(true);
    eng::Log::SetDebug(true);
    eng::Log::OpenFile(path());
  }
  ~LogCapture() {
    eng::Log::CloseFile();
    eng::Log::SetDebug(false);
    eng::Log::SetQuiet(false);
  }
  std::string path() const { return dir.path() + "/sounds.log"; }
  int Count(const std::string& what) const {
    std::ifstream in(path());
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find("[debug] " + what) != std::string::npos;
    return n;
  }
  TempDir dir;
};

// A match whose countdown is over, with its nine rivals on the map.
struct Playing {
  Playing() : m(0) { m.h.StepSeconds(7.5f); }
  Human& Rival(size_t i) { return *m.f.pool->humans.at(i); }
  HudMatch m;
};

}  // namespace

TEST(SoundLog, DeathsInOneFrameMakeOneDeathSoundAndFartherApartOneEach) {
  struct Case {
    const char* what;
    std::function<void(Playing&)> deaths;
    int deathSounds, cries;
  };
  const Case cases[] = {
      {"two rivals in one frame",
       [](Playing& p) {
         p.Rival(0).Die();
         p.Rival(1).Die();
       },
       1, 0},
      {"a rival and the player in one frame",
       [](Playing& p) {
         p.Rival(0).Die();
         p.m.f.player->Die();
       },
       1, 1},
      {"two rivals 0.2 s apart",
       [](Playing& p) {
         p.Rival(0).Die();
         p.m.h.StepSeconds(0.2f);
         p.Rival(1).Die();
       },
       2, 0},
      {"one rival dying twice",
       [](Playing& p) {
         p.Rival(0).Die();
         p.m.h.StepSeconds(0.2f);
         p.Rival(0).Die();
       },
       1, 0},
  };
  for (const Case& c : cases) {
    Playing p;
    LogCapture log;
    c.deaths(p);
    p.m.h.Step();
    EXPECT_EQ(log.Count("sound 10 (death)"), c.deathSounds) << c.what;
    EXPECT_EQ(log.Count("sound 2 (death cry)") + log.Count("sound 3 (death cry)"), c.cries) << c.what;
  }
}

TEST(SoundLog, OnlyClipsThatStartAreLogged) {
  Playing p;
  MngSound& sound = *MngSound::ins;
  sound.StopSoundRun();
  LogCapture log;
  sound.PlaySound(Sfx::PickUp);
  sound.PlaySound(static_cast<Sfx>(7));  // the table's empty slot: nothing plays
  MngSound::checkSound = false;
  sound.PlaySound(Sfx::ClockTick);      // silenced
  sound.PlaySoundLong(Sfx::WheelSpin);  // the wheel ignores the sound setting
  MngSound::checkSound = true;
  sound.PlaySoundRun(Sfx::RunLoop);
  sound.PlaySoundRun(Sfx::RunLoop);  // already running
  sound.PlayMusic();
  EXPECT_EQ(log.Count("sound 8 (pick-up)"), 1);
  EXPECT_EQ(log.Count("sound 7"), 0);
  EXPECT_EQ(log.Count("sound 9"), 0);
  EXPECT_EQ(log.Count("long sound 4 (wheel spinning)"), 1);
  EXPECT_EQ(log.Count("running loop 1 (running loop)"), 1);
  EXPECT_EQ(log.Count("music"), 1);
}
