#pragma once
// The one place that plays the game's short sounds, the running loop, the
// long wheel sound and the menu music. Lives for the whole process.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/shell/Sfx.h"

namespace eng {
class AudioSource;
}

class MngSound : public eng::Component {
 public:
  eng::AudioSource* source = nullptr;     // one-shots and the long sound
  eng::AudioSource* sourceRun = nullptr;  // the running loop; holds a clip only while it plays
  eng::AudioSource* music = nullptr;      // the menu music
  std::vector<eng::AudioClipPtr> clip;    // indexed by ToIndex(Sfx)
  static bool checkSound;                 // effects audible
  static MngSound* ins;

  void Awake() override;  // first instance wins and survives scene loads
  void OnDestroy() override;

  void PlaySound(Sfx s);
  void PlaySoundLong(Sfx s);
  void StopSoundLong();
  void PlaySoundRun(Sfx s);
  void StopSoundRun();
  void PlayMusic();
  void StopMusic();

  // The saved settings, taking effect at once. Sound off silences the
  // effects (the running loop stops with it); sound on lets them play again.
  static bool SoundSetting();
  void SetSoundSetting(bool on);
  // Music is asked for by the scenes that have it (the home screen): switching
  // it off stops the music at once; switching it on starts it when
  // `sceneHasMusic`, and otherwise only saves the setting (the match has none).
  static bool MusicSetting();
  void SetMusicSetting(bool on, bool sceneHasMusic);
  // Starts the music if the saved music setting is on.
  void PlayMusicIfOn();

  // What a sound is, for the log ("pick-up", "clock tick" ...).
  static const char* SoundName(Sfx s);
  // A debug line for a clip of the table started: "<what> <index> (<name>)".
  // Sources that play the table's clips themselves (the giants') log through it too.
  static void LogStarted(const std::string& what, Sfx s);

 private:
  const eng::AudioClipPtr* Clip(Sfx s) const;
  double lastDeath_ = -1.0;
};
