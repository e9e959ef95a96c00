/*
 * Builds mono sound effects and a music loop from oscillators, seeded noise and a low-pass filter.
 * A recipe allocates a zeroed buffer, mixes notes into it with AddNote or writes samples directly,
 * may filter or scale the result, and wraps it as a clip. The recipes live in the inner namespace
 * now; the public functions of the same names return deferred clips that run them on the first
 * read. Tone is the exception and synthesizes at the call. Noise generators are local to a call
 * and start from fixed seeds, so no state passes between sounds.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace eng::synth {
namespace {

// Deterministic noise per clip: the same sound on every run and every machine.
class Noise {
 public:
  // Zero is replaced because a xorshift generator started at zero yields zero forever.
  explicit Noise(uint32_t seed) : s_(seed ? seed : 1u) {}
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // Maps the low 24 bits to about -1..1: 0 gives -1 and 0xFFFFFF gives 1 within rounding.
    return static_cast<float>(s_ & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
  }

 private:
  uint32_t s_;
};

// Silent samples for the given time: 0.5 s gives 22050. A negative length gives an empty buffer.
std::vector<float> Buffer(float seconds) {
  return std::vector<float>(static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate), 0.0f);
}

// Phase is counted in cycles, not radians, and only its fraction matters: 2.25 reads as 0.25. The
// triangle runs from 1 at 0 down to -1 at 0.5 and back. Noise ignores the phase and draws a new
// value per sample.
float Osc(Wave w, float phase, Noise& n) {
  const float p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine:
      return std::sin(2.0f * kPi * p);
    case Wave::Square:
      return p < 0.5f ? 0.6f : -0.6f;
    case Wave::Triangle:
      return 4.0f * std::abs(p - 0.5f) - 1.0f;
    case Wave::Saw:
      return (2.0f * p - 1.0f) * 0.7f;
    case Wave::Noise:
      return n.Next();
  }
  return 0.0f;
}

// Adds one note into a buffer: attack, then an exponential decay to silence by its end.
void AddNote(std::vector<float>& buf, Wave w, float startSec, float seconds, float startHz, float endHz, float volume,
             float decay = 4.0f, uint32_t seed = 7) {
  Noise noise(seed);
  const size_t begin = static_cast<size_t>(startSec * kSampleRate);
  const size_t count = static_cast<size_t>(seconds * kSampleRate);
  // The attack lasts 5 ms, or a fifth of the note when that is shorter: a 15 ms note ramps up over
  // 3 ms, about 132 samples.
  const float attack = std::min(0.005f, seconds * 0.2f) * kSampleRate;
  float phase = 0.0f;
  // The second condition cuts off a note that would run past the end of the buffer.
  for (size_t i = 0; i < count && begin + i < buf.size(); ++i) {
    const float t = static_cast<float>(i) / count;
    // Glides by equal ratios, so pitch moves evenly to the ear: 400 to 1200 Hz passes about 693 Hz
    // halfway, not 800. Both frequencies must be above zero, which is why noise notes pass 1 and
    // 1.
    const float hz = startHz * std::pow(endHz / startHz, t);
    // Summing the phase step by step keeps the wave continuous while the frequency changes.
    phase += hz / kSampleRate;
    float env = std::exp(-decay * t) * (1.0f - t);  // reaches exactly zero at the end: no click
    if (i < attack) env *= static_cast<float>(i) / attack;
    // Added rather than assigned, so notes can overlap and layers can stack in one buffer.
    buf[begin + i] += Osc(w, phase, noise) * env * volume;
  }
}

// One-pole low-pass: softens noise into thuds and whooshes.
void LowPass(std::vector<float>& buf, float cutoffStart, float cutoffEnd) {
  float y = 0.0f;
  for (size_t i = 0; i < buf.size(); ++i) {
    const float t = static_cast<float>(i) / buf.size();
    const float fc = cutoffStart + (cutoffEnd - cutoffStart) * t;
    // Share of the distance to the input covered per sample: about 0.055 at 400 Hz, and closer to
    // 1 as the cutoff rises.
    const float a = 1.0f - std::exp(-2.0f * kPi * fc / kSampleRate);
    y += a * (buf[i] - y);
    buf[i] = y;
  }
}

AudioClipPtr Make(const char* name, std::vector<float> buf) {
  return std::make_shared<AudioClip>(name, kSampleRate, 1, std::move(buf));
}

// Equal-tempered pitch with note 69 at 440 Hz; 12 steps double it, so 81 is 880 Hz and 60 about
// 261.6 Hz.
float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// A clip synthesized on its first read: a sound table costs only what plays.
AudioClipPtr Later(const char* name, std::function<AudioClipPtr()> make) {
  return std::make_shared<AudioClip>(name, std::move(make));
}

}  // namespace

AudioClipPtr Tone(const char* name, Wave wave, float startHz, float endHz, float seconds, float volume) {
  auto buf = Buffer(seconds);
  AddNote(buf, wave, 0.0f, seconds, startHz, endHz, volume);
  return Make(name, std::move(buf));
}

namespace {
namespace now {

// The clips, synthesized at the call.
AudioClipPtr Click() {
  auto buf = Buffer(0.04f);
  AddNote(buf, Wave::Sine, 0.0f, 0.04f, 1800.0f, 900.0f, 0.6f, 6.0f);
  AddNote(buf, Wave::Noise, 0.0f, 0.015f, 1.0f, 1.0f, 0.15f, 8.0f, 11);
  return Make("click", std::move(buf));
}

AudioClipPtr Tick() {
  auto buf = Buffer(0.06f);
  AddNote(buf, Wave::Square, 0.0f, 0.06f, 2600.0f, 2400.0f, 0.35f, 7.0f);
  return Make("tick", std::move(buf));
}

AudioClipPtr Footstep(float pitch) {
  auto buf = Buffer(0.3f);
  AddNote(buf, Wave::Noise, 0.0f, 0.3f, 1.0f, 1.0f, 0.9f, 5.0f, 23);
  // Filters the noise before the sine is added, so the low thump keeps its full level. Pitch
  // scales both cutoffs: 0.5 sweeps from 200 down to 60 Hz.
  LowPass(buf, 400.0f * pitch, 120.0f * pitch);
  AddNote(buf, Wave::Sine, 0.0f, 0.25f, 90.0f * pitch, 45.0f * pitch, 0.8f, 4.0f);
  return Make("footstep", std::move(buf));
}

AudioClipPtr Roar(float pitch) {
  const float len = 1.2f;
  auto buf = Buffer(len);
  Noise n(31);
  float phase = 0.0f;
  for (size_t i = 0; i < buf.size(); ++i) {
    const float t = static_cast<float>(i) / buf.size();
    // The voice swells, wobbles and sinks, like a big throat running out of breath.
    const float hz = pitch * (95.0f + 35.0f * std::sin(kPi * t) + 6.0f * std::sin(2 * kPi * 7.0f * t));
    // The frequency changes with each sample, so phase is accumulated here as in AddNote.
    phase += hz / kSampleRate;
    const float env = std::sin(kPi * std::min(1.0f, t * 1.6f)) * (1.0f - t);
    const float p = phase - std::floor(phase);
    buf[i] = ((2.0f * p - 1.0f) * 0.6f + n.Next() * 0.35f) * env;
  }
  LowPass(buf, 1400.0f * pitch, 500.0f * pitch);
  // Makes up for level lost in the low-pass, so it has to follow the filter.
  for (auto& s : buf) s *= 1.6f;
  return Make("roar", std::move(buf));
}

AudioClipPtr Cry(float pitch) {
  auto buf = Buffer(0.5f);
  AddNote(buf, Wave::Triangle, 0.0f, 0.5f, 700.0f * pitch, 260.0f * pitch, 0.6f, 2.0f);
  // A quiet layer exactly one octave above the main voice, falling in step with it.
  AddNote(buf, Wave::Sine, 0.0f, 0.5f, 1400.0f * pitch, 520.0f * pitch, 0.15f, 2.0f);
  return Make("cry", std::move(buf));
}

AudioClipPtr WinJingle() {
  auto buf = Buffer(1.4f);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    // Notes start 0.15 s apart but last 0.25 s, so neighbours overlap; the last starts at 0.45 s
    // and ends at 1.25 s, inside the buffer.
    const float len = i == 3 ? 0.8f : 0.25f;
    AddNote(buf, Wave::Square, i * 0.15f, len, Midi(notes[i]), Midi(notes[i]), 0.3f, 2.5f);
    AddNote(buf, Wave::Sine, i * 0.15f, len, Midi(notes[i] - 12), Midi(notes[i] - 12), 0.3f, 2.5f);
  }
  return Make("win", std::move(buf));
}

AudioClipPtr LoseJingle() {
  auto buf = Buffer(1.4f);
  const int notes[] = {67, 63, 60, 55};
  for (int i = 0; i < 4; ++i) {
    const float len = i == 3 ? 0.9f : 0.3f;
    // A factor of 0.94 is about one semitone: the last note slides from 196 to about 184 Hz.
    const float glide = i == 3 ? 0.94f : 1.0f;  // the last note sags
    AddNote(buf, Wave::Triangle, i * 0.18f, len, Midi(notes[i]), Midi(notes[i]) * glide, 0.5f, 2.0f);
  }
  return Make("lose", std::move(buf));
}

AudioClipPtr Coin() {
  auto buf = Buffer(0.3f);
  AddNote(buf, Wave::Square, 0.0f, 0.08f, Midi(83), Midi(83), 0.3f, 2.0f);
  // Starts 10 ms before the first note ends, so there is no gap, and finishes with the buffer at
  // 0.3 s.
  AddNote(buf, Wave::Square, 0.07f, 0.23f, Midi(88), Midi(88), 0.3f, 3.0f);
  return Make("coin", std::move(buf));
}

AudioClipPtr Whoosh() {
  auto buf = Buffer(0.4f);
  Noise n(41);
  for (size_t i = 0; i < buf.size(); ++i) {
    const float t = static_cast<float>(i) / buf.size();
    buf[i] = n.Next() * std::sin(kPi * t) * 0.8f;
  }
  // The rising cutoff lets more high noise through as time passes, reaching 1650 Hz halfway.
  LowPass(buf, 300.0f, 3000.0f);
  return Make("whoosh", std::move(buf));
}

AudioClipPtr Pop() {
  auto buf = Buffer(0.15f);
  AddNote(buf, Wave::Sine, 0.0f, 0.15f, 400.0f, 1200.0f, 0.7f, 3.0f);
  return Make("pop", std::move(buf));
}

AudioClipPtr Spin() {
  // Clicks fall 0.1 s apart and last 0.04 s, so the final one runs from 3.9 to 3.94 s and leaves
  // the same gap before the loop restarts. Changing the length or the count changes the ratchet's
  // speed.
  const float len = 4.0f;
  auto buf = Buffer(len);
  // 40 ratchet clicks that fit the loop exactly.
  for (int i = 0; i < 40; ++i) AddNote(buf, Wave::Square, i * len / 40, 0.04f, 1500.0f, 1100.0f, 0.8f, 3.0f);
  return Make("spin", std::move(buf));
}

AudioClipPtr MusicLoop() {
  const float beat = 0.5f;  // 120 bpm
  const float len = 16 * beat;
  auto buf = Buffer(len);
  // C - G - Am - F, one bar each: bass on the beats, a bouncy melody on eighths.
  const int roots[4] = {48, 43, 45, 41};
  const int melody[32] = {72, 76, 79, 76, 72, 76, 79, 84, 74, 79, 83, 79, 74, 79, 83, 86,
                          76, 72, 69, 72, 76, 79, 76, 72, 77, 72, 69, 72, 77, 81, 79, 76};
  for (int bar = 0; bar < 4; ++bar)
    for (int b = 0; b < 4; ++b) {
      const float t = (bar * 4 + b) * beat;
      // Odd beats play seven semitones up, a fifth: the first bar goes 48, 55, 48, 55.
      const int note = roots[bar] + (b % 2 == 1 ? 7 : 0);
      AddNote(buf, Wave::Triangle, t, beat * 0.95f, Midi(note), Midi(note), 0.45f, 3.0f);
      // A short noise tap halfway between beats; seeds 50 to 65 give each tap its own noise.
      AddNote(buf, Wave::Noise, t + beat * 0.5f, 0.05f, 1.0f, 1.0f, 0.08f, 8.0f, 50u + bar * 4 + b);
    }
  for (int i = 0; i < 32; ++i) {
    const float t = i * beat * 0.5f;
    // A note fills 0.225 s of its 0.25 s slot. The last one ends at 7.975 s, so nothing is cut at
    // the loop point.
    AddNote(buf, Wave::Square, t, beat * 0.45f, Midi(melody[i]), Midi(melody[i]), 0.16f, 3.5f);
  }
  for (auto& s : buf) s = std::clamp(s, -1.0f, 1.0f);
  return Make("music", std::move(buf));
}

AudioClipPtr Rustle() {
  auto buf = Buffer(0.35f);
  Noise n(61);
  for (size_t i = 0; i < buf.size(); ++i) {
    const float t = static_cast<float>(i) / buf.size();
    // Three soft swells, like leaves pushed aside.
    const float swell = std::fabs(std::sin(3.0f * kPi * t)) * (1.0f - t);
    buf[i] = n.Next() * swell * 0.7f;
  }
  LowPass(buf, 2500.0f, 900.0f);
  return Make("rustle", std::move(buf));
}

AudioClipPtr Swish() {
  auto buf = Buffer(0.2f);
  Noise n(67);
  for (size_t i = 0; i < buf.size(); ++i) {
    const float t = static_cast<float>(i) / buf.size();
    buf[i] = n.Next() * std::sin(kPi * t) * 0.9f;
  }
  LowPass(buf, 1200.0f, 6000.0f);
  return Make("swish", std::move(buf));
}

AudioClipPtr Punch() {
  auto buf = Buffer(0.22f);
  AddNote(buf, Wave::Noise, 0.0f, 0.12f, 1.0f, 1.0f, 0.9f, 9.0f, 71);
  // Runs before the sine is added, so only the noise is dulled. The sweep spans the whole 0.22 s,
  // and the noise is over by 0.12 s, when the cutoff has reached about 980 Hz.
  LowPass(buf, 1800.0f, 300.0f);
  AddNote(buf, Wave::Sine, 0.0f, 0.22f, 160.0f, 60.0f, 0.9f, 5.0f);
  return Make("punch", std::move(buf));
}

AudioClipPtr Blip(float pitch) {
  auto buf = Buffer(0.07f);
  AddNote(buf, Wave::Triangle, 0.0f, 0.07f, 880.0f * pitch, 990.0f * pitch, 0.55f, 5.0f);
  return Make("blip", std::move(buf));
}

AudioClipPtr Ding() {
  auto buf = Buffer(0.45f);
  AddNote(buf, Wave::Sine, 0.0f, 0.15f, Midi(79), Midi(79), 0.45f, 3.0f);
  // The second note is a fifth above the first and enters while it still sounds; the triangle
  // below doubles it an octave down.
  AddNote(buf, Wave::Sine, 0.1f, 0.35f, Midi(86), Midi(86), 0.45f, 3.0f);
  AddNote(buf, Wave::Triangle, 0.1f, 0.35f, Midi(74), Midi(74), 0.2f, 3.0f);
  return Make("ding", std::move(buf));
}

AudioClipPtr Buzz() {
  auto buf = Buffer(0.4f);
  AddNote(buf, Wave::Square, 0.0f, 0.18f, 220.0f, 200.0f, 0.35f, 2.0f);
  // Starts 20 ms after the first buzz has ended, which leaves a short silence between the two.
  AddNote(buf, Wave::Square, 0.2f, 0.2f, 185.0f, 150.0f, 0.35f, 2.0f);
  return Make("buzz", std::move(buf));
}

AudioClipPtr Fanfare() {
  auto buf = Buffer(0.9f);
  const int notes[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) AddNote(buf, Wave::Square, i * 0.09f, 0.2f, Midi(notes[i]), Midi(notes[i]), 0.25f, 3.0f);
  for (int note : {72, 76, 79, 84}) AddNote(buf, Wave::Triangle, 0.27f, 0.6f, Midi(note), Midi(note), 0.22f, 2.5f);
  // Four chord notes at 0.22 can add up to 0.88, and the last run note rings on under them until
  // 0.38 s, so the sum is bounded here.
  for (auto& v : buf) v = std::clamp(v, -1.0f, 1.0f);
  return Make("fanfare", std::move(buf));
}

}  // namespace now
}  // namespace

AudioClipPtr Click() {
  // The now:: prefix is essential: a plain Click() would name this deferring function again and
  // never reach the synthesis.
  return Later("click", [] { return now::Click(); });
}

AudioClipPtr Tick() {
  return Later("tick", [] { return now::Tick(); });
}

AudioClipPtr Footstep(float pitch) {
  // Pitch is captured by value because the recipe runs long after this call has returned.
  return Later("footstep", [=] { return now::Footstep(pitch); });
}

AudioClipPtr Roar(float pitch) {
  return Later("roar", [=] { return now::Roar(pitch); });
}

AudioClipPtr Cry(float pitch) {
  return Later("cry", [=] { return now::Cry(pitch); });
}

AudioClipPtr WinJingle() {
  return Later("win", [] { return now::WinJingle(); });
}

AudioClipPtr LoseJingle() {
  return Later("lose", [] { return now::LoseJingle(); });
}

AudioClipPtr Coin() {
  return Later("coin", [] { return now::Coin(); });
}

AudioClipPtr Whoosh() {
  return Later("whoosh", [] { return now::Whoosh(); });
}

AudioClipPtr Pop() {
  return Later("pop", [] { return now::Pop(); });
}

AudioClipPtr Spin() {
  return Later("spin", [] { return now::Spin(); });
}

AudioClipPtr MusicLoop() {
  // The costliest first read of the set: 8 s is 352800 float samples, about 1.4 MB.
  return Later("music", [] { return now::MusicLoop(); });
}

AudioClipPtr Rustle() {
  return Later("rustle", [] { return now::Rustle(); });
}

AudioClipPtr Swish() {
  return Later("swish", [] { return now::Swish(); });
}

AudioClipPtr Punch() {
  return Later("punch", [] { return now::Punch(); });
}

AudioClipPtr Blip(float pitch) {
  return Later("blip", [=] { return now::Blip(pitch); });
}

AudioClipPtr Ding() {
  return Later("ding", [] { return now::Ding(); });
}

AudioClipPtr Buzz() {
  return Later("buzz", [] { return now::Buzz(); });
}

AudioClipPtr Fanfare() {
  return Later("fanfare", [] { return now::Fanfare(); });
}

}  // namespace eng::synth
