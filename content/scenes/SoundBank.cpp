/*
 * Creates the one sound manager and gives it three audio sources and a table of synthesised clips.
 * The table is indexed by Sfx, so a sound is found by its enum value alone. Separate sources let
 * effects, the running loop and music play at once without cutting each other off.
 */
#include "content/scenes/SoundBank.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "game/shell/MngSound.h"
#include "game/shell/Sfx.h"

namespace content {
namespace {

// One clip per named sound; the empty slot stays null.
std::vector<eng::AudioClipPtr> ClipTable() {
  namespace s = eng::synth;
  // Slots start null and the size is fixed here. The lookup below is unchecked, so ToIndex must
  // stay under kSfxSlots for each sound assigned.
  std::vector<eng::AudioClipPtr> c(kSfxSlots);
  auto at = [&c](Sfx sfx) -> eng::AudioClipPtr& { return c[static_cast<size_t>(ToIndex(sfx))]; };
  at(Sfx::Click) = s::Click();
  at(Sfx::RunLoop) = s::Footstep(1.8f);  // light quick steps
  at(Sfx::DeathCry) = s::Cry(1.0f);
  at(Sfx::DeathCryHigh) = s::Cry(1.25f);
  at(Sfx::WheelSpin) = s::Spin();
  at(Sfx::Roar) = s::Roar(1.0f);
  at(Sfx::RoarLow) = s::Roar(0.85f);
  at(Sfx::PickUp) = s::Pop();
  at(Sfx::ClockTick) = s::Tick();
  at(Sfx::Death) = s::Whoosh();
  at(Sfx::Defeat) = s::LoseJingle();
  at(Sfx::GateOpen) = s::Whoosh();
  at(Sfx::RoarHigh) = s::Roar(1.2f);
  at(Sfx::Delivery) = s::Coin();
  at(Sfx::Victory) = s::WinJingle();
  at(Sfx::RewardShown) = s::Coin();
  at(Sfx::WheelPrize) = s::WinJingle();
  at(Sfx::GiantStep) = s::Footstep(0.6f);
  at(Sfx::NimmaraKill) = s::Roar(1.4f);
  at(Sfx::TallgrimKill) = s::Roar(0.7f);
  at(Sfx::Hide) = s::Rustle();
  at(Sfx::PuzzleTap) = s::Blip();
  at(Sfx::PuzzleGood) = s::Ding();
  at(Sfx::PuzzleFail) = s::Buzz();
  at(Sfx::Swing) = s::Swish();
  at(Sfx::Hit) = s::Punch();
  at(Sfx::StationSolved) = s::Fanfare();
  return c;
}

}  // namespace

void BuildSoundManager(eng::Scene& scene) {
  if (MngSound::ins) return;  // a copy would destroy itself anyway
  eng::Node& n = scene.CreateNode("MngSound");
  MngSound& sound = n.AddComponent<MngSound>();
  sound.source = &n.AddComponent<eng::AudioSource>();
  sound.sourceRun = &n.AddComponent<eng::AudioSource>();
  sound.sourceRun->loop = true;
  sound.music = &n.AddComponent<eng::AudioSource>();
  sound.music->clip = eng::synth::MusicLoop();
  sound.music->loop = true;
  sound.music->volume = 0.6f;
  // Synthesised on the first call that gets this far. A later manager copies the pointers and
  // shares the same clips.
  static const std::vector<eng::AudioClipPtr> table = ClipTable();
  sound.clip = table;
}

}  // namespace content
