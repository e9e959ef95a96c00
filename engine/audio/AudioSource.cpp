/*
 * Drives one main sound and a list of one-shots on the loop's audio device, while judging by the
 * clock alone whether they still sound. Play and PlayOneShot store an end time next to the
 * device's voice id, and LateUpdate passes volume changes on to both kinds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
AudioDevice* Device() { return Loop::Current().audio; }
}  // namespace

double AudioSource::Now() { return Loop::Running() ? Loop::Current().time->RealtimeSinceStartup() : 0.0; }

// Volume and scale are clamped separately, then multiplied: volume 0.5 with scale 0.5 gives 0.25.
float AudioSource::Effective(float scale) const {
  if (mute) return 0.0f;
  return std::clamp(volume, 0.0f, 1.0f) * std::clamp(scale, 0.0f, 1.0f);
}

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
  AudioDevice* dev = Device();
  if (mainPlaying_ && dev) dev->Stop(main_.id);
  mainPlaying_ = false;
  // The old sound has already been stopped here, so Play with no clip or an empty one leaves the
  // main voice silent.
  if (!clip || clip->Frames() == 0) return;
  main_ = {};
  main_.looping = loop;
  main_.end = Now() + clip->Length();
  if (dev) main_.id = dev->Play(clip, Effective(1.0f), loop);
  mainPlaying_ = true;
  appliedVolume_ = Effective(1.0f);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot || oneShot->Frames() == 0) return;
  Voice v;
  v.end = Now() + oneShot->Length();
  v.scale = volumeScale;
  if (AudioDevice* dev = Device()) v.id = dev->Play(oneShot, Effective(volumeScale), false);
  const double now = Now();
  // Ended one-shots are dropped only when a new one starts or on Stop, so OneShotCount has to
  // compare end times and cannot use the list's size.
  std::erase_if(shots_, [&](const Voice& s) { return s.end <= now; });
  shots_.push_back(v);
}

void AudioSource::Stop() {
  if (AudioDevice* dev = Device()) {
    if (mainPlaying_) dev->Stop(main_.id);
    for (auto& s : shots_) dev->Stop(s.id);
  }
  mainPlaying_ = false;
  shots_.clear();
}

bool AudioSource::IsPlaying() const {
  const double now = Now();
  if (mainPlaying_ && (main_.looping || now < main_.end)) return true;
  return OneShotCount() > 0;
}

int AudioSource::OneShotCount() const {
  const double now = Now();
  return static_cast<int>(std::count_if(shots_.begin(), shots_.end(), [&](const Voice& s) { return s.end > now; }));
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::LateUpdate() {
  const float v = Effective(1.0f);
  // Results of Effective lie in 0..1, so the initial -1 counts as a change. Later frames reach the
  // device only when volume or mute has altered the result.
  if (v == appliedVolume_) return;
  appliedVolume_ = v;
  if (AudioDevice* dev = Device()) {
    if (mainPlaying_) dev->SetVolume(main_.id, v);
    for (auto& s : shots_) dev->SetVolume(s.id, Effective(s.scale));
  }
}

}  // namespace eng
