/*
 * Plays sounds by their place in the clip table, over three sources, so that stopping the loop or
 * the music leaves the others alone. Clip checks each index before a sound starts, and a missing
 * clip costs an error line, not a crash. The saved preference is the lasting setting; checkSound
 * is its copy in memory, read in Awake and rewritten by SetSoundSetting, while the music setting
 * is read from the preferences each time.
 */
#include "game/shell/MngSound.h"

#include <iterator>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "game/base/PrefKeys.h"

bool MngSound::checkSound = true;
MngSound* MngSound::ins = nullptr;

namespace {
constexpr double kDeathWindow = 0.1;  // game seconds between two death sounds

// Listed in the order of ToIndex(Sfx). The assert below checks only the length, so a swapped pair
// would compile and mislabel the log.
constexpr const char* kNames[] = {
    "click",           "running loop", "death cry",     "death cry",        "wheel spinning",
    "giant's roar",    "giant's roar", "unused",        "pick-up",          "clock tick",
    "death",           "defeat",       "gate opening",  "giant's roar",     "delivery",
    "victory",         "reward shown", "wheel prize",   "giant's footstep", "Nimmara's kill",
    "Tallgrim's kill", "hide",         "puzzle tap",    "puzzle step done", "puzzle wrong tap",
    "attack swing",    "attack hit",   "station solved"};
static_assert(std::size(kNames) == kSfxSlots);
}  // namespace

const char* MngSound::SoundName(Sfx s) {
  const int index = ToIndex(s);
  if (index < 0 || index >= static_cast<int>(std::size(kNames))) return "unknown";
  return kNames[index];
}

void MngSound::LogStarted(const std::string& what, Sfx s) {
  if (!eng::Log::DebugOn()) return;
  eng::Log::Debug(what + " " + std::to_string(ToIndex(s)) + " (" + SoundName(s) + ")");
}

void MngSound::Awake() {
  if (ins && ins != this) {
    node().Destroy();
    return;
  }
  ins = this;
  node().DontDestroyOnLoad();
  checkSound = prefs::Sound().Get() == 1;
}

void MngSound::OnDestroy() {
  if (ins == this) ins = nullptr;
}

// Points into the clip vector, so use the result at once: resizing the vector would invalidate it.
const eng::AudioClipPtr* MngSound::Clip(Sfx s) const {
  const int index = ToIndex(s);
  if (index < 0 || static_cast<size_t>(index) >= clip.size() || !clip[static_cast<size_t>(index)]) {
    eng::Log::Error("no sound number " + std::to_string(index));
    return nullptr;
  }
  return &clip[static_cast<size_t>(index)];
}

void MngSound::PlaySound(Sfx s) {
  if (!checkSound || !source) return;
  if (s == Sfx::Death) {
    const double now = E().time.time;
    // Measured from the last death sound let through: with one at 10.00, a death at 10.05 is
    // dropped and one at 10.12 plays. The negative start value lets the first through.
    if (lastDeath_ >= 0.0 && now - lastDeath_ < kDeathWindow) return;
    lastDeath_ = now;
  }
  if (const auto* c = Clip(s)) {
    source->PlayOneShot(*c);
    LogStarted("sound", s);
  }
}

void MngSound::PlaySoundLong(Sfx s) {
  if (!source) return;
  if (const auto* c = Clip(s)) {
    source->clip = *c;
    source->Play();
    LogStarted("long sound", s);
  }
}

void MngSound::StopSoundLong() {
  if (source) source->Stop();
}

void MngSound::PlaySoundRun(Sfx s) {
  // A clip on the source means the loop is already running, so repeated calls do not restart it,
  // and another sound has to wait for StopSoundRun.
  if (!checkSound || !sourceRun || sourceRun->clip) return;
  if (const auto* c = Clip(s)) {
    sourceRun->clip = *c;
    sourceRun->loop = true;
    sourceRun->Play();
    LogStarted("running loop", s);
  }
}

void MngSound::StopSoundRun() {
  if (!checkSound || !sourceRun) return;
  sourceRun->Stop();
  // Clearing the clip is what lets PlaySoundRun start the loop again.
  sourceRun->clip = nullptr;
}

void MngSound::PlayMusic() {
  if (!music) return;
  music->Play();
  eng::Log::Debug("music");
}

void MngSound::StopMusic() {
  if (music) music->Stop();
}

bool MngSound::SoundSetting() { return prefs::Sound().Get() == 1; }

void MngSound::SetSoundSetting(bool on) {
  prefs::Sound().Set(on ? 1 : 0);
  if (!on) StopSoundRun();  // while effects are still on, so the loop does not sound on unheard
  checkSound = on;
}

bool MngSound::MusicSetting() { return prefs::Music().Get() == 1; }

void MngSound::SetMusicSetting(bool on, bool sceneHasMusic) {
  prefs::Music().Set(on ? 1 : 0);
  if (!on) {
    StopMusic();
  } else if (sceneHasMusic) {
    PlayMusic();
  }
}

void MngSound::PlayMusicIfOn() {
  if (MusicSetting()) PlayMusic();
}
