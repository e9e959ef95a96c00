#pragma once
// Sounds made in code: short effects and a music loop, mono at 44.1 kHz.
// Every call gives a fresh clip that is synthesized on its first read (a few
// milliseconds of work), so a table of sounds costs only the ones played;
// content makes each one once and keeps it. Results are the same on every run.
#include "engine/audio/AudioClip.h"

namespace eng::synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// A tone gliding from one frequency to another (Hz) with a quick attack and an
// exponential fade; the building block of the effects below.
AudioClipPtr Tone(const char* name, Wave wave, float startHz, float endHz, float seconds, float volume);

AudioClipPtr Click();                       // UI button, ~40 ms
AudioClipPtr Tick();                        // clock tick, ~60 ms, bright
AudioClipPtr Footstep(float pitch = 1.0f);  // heavy thud, ~0.3 s; pitch < 1 for bigger feet
AudioClipPtr Roar(float pitch = 1.0f);      // growl ~1.2 s; vary pitch for different voices
AudioClipPtr Cry(float pitch = 1.0f);       // short falling voice, ~0.5 s (a character's death)
AudioClipPtr WinJingle();                   // rising major arpeggio, ~1.4 s
AudioClipPtr LoseJingle();                  // falling minor line, ~1.4 s
AudioClipPtr Coin();                        // two-note chime, ~0.3 s
AudioClipPtr Whoosh();                      // filtered noise sweep, ~0.4 s
AudioClipPtr Pop();                         // bubbly pick-up, ~0.15 s
AudioClipPtr Spin();                        // wheel ratchet, 4 s, loopable
AudioClipPtr MusicLoop();
AudioClipPtr Rustle();                  // soft leafy noise in three swells, ~0.35 s
AudioClipPtr Swish();                   // quick rising air sweep, ~0.2 s
AudioClipPtr Punch();                   // short thump with a dull knock, ~0.22 s
AudioClipPtr Blip(float pitch = 1.0f);  // tiny bright tap, ~70 ms
AudioClipPtr Ding();                    // two rising bell notes, ~0.45 s (something went right)
AudioClipPtr Buzz();                    // two low falling buzzes, ~0.4 s (something went wrong)
AudioClipPtr Fanfare();  // quick rising run into a held major chord, ~0.9 s                   // cheerful 4-bar tune, 8
                         // s at 120 bpm, seamless when looped

}  // namespace eng::synth
