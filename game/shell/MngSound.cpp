#include "game/shell/MngSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "game/shell/PrefKeys.h"

bool MngSound::checkSound = true;
MngSound* MngSound::ins = nullptr;

namespace {
constexpr int kDeath = 10;
constexpr double kDeathWindow = 0.1;  // game seconds between two death sounds
}  // namespace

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

const eng::AudioClipPtr* MngSound::Clip(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= clip.size() || !clip[static_cast<size_t>(index)]) {
    eng::Log::Error("no sound number " + std::to_string(index));
    return nullptr;
  }
  return &clip[static_cast<size_t>(index)];
}

void MngSound::PlaySound(int index) {
  if (!checkSound || !source) return;
  if (index == kDeath) {
    const double now = E().time.time;
    if (lastDeath_ >= 0.0 && now - lastDeath_ < kDeathWindow) return;
    lastDeath_ = now;
  }
  if (const auto* c = Clip(index)) source->PlayOneShot(*c);
}

void MngSound::PlaySoundLong(int index) {
  if (!source) return;
  if (const auto* c = Clip(index)) {
    source->clip = *c;
    source->Play();
  }
}

void MngSound::StopSoundLong() {
  if (source) source->Stop();
}

void MngSound::PlaySoundRun(int index) {
  if (!checkSound || !sourceRun || sourceRun->clip) return;
  if (const auto* c = Clip(index)) {
    sourceRun->clip = *c;
    sourceRun->loop = true;
    sourceRun->Play();
  }
}

void MngSound::StopSoundRun() {
  if (!checkSound || !sourceRun) return;
  sourceRun->Stop();
  sourceRun->clip = nullptr;
}

void MngSound::PlayMusic() {
  if (music) music->Play();
}

void MngSound::StopMusic() {
  if (music) music->Stop();
}
