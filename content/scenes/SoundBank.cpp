/*
 * Creates the one sound manager, with separate sources for single sounds, the running loop and the
 * music, and gives it a table of synthesised clips.
 */
#include "content/scenes/SoundBank.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "game/shell/MngSound.h"

namespace content {
namespace {

// Indexed by sound number; index 7 has no caller.
std::vector<eng::AudioClipPtr> ClipTable() {
  namespace s = eng::synth;
  // The slots run from 0 to 20, and a slot's position is its sound number, so inserting a clip in
  // the middle would renumber the later ones. Slot 7 stays empty.
  std::vector<eng::AudioClipPtr> c(21);
  c[0] = s::Click();
  c[1] = s::Footstep(1.8f);  // the running loop: light quick steps
  c[2] = s::Cry(1.0f);
  c[3] = s::Cry(1.25f);
  c[4] = s::Spin();
  c[5] = s::Roar(1.0f);
  c[6] = s::Roar(0.85f);
  c[8] = s::Pop();
  c[9] = s::Tick();
  c[10] = s::Whoosh();
  c[11] = s::LoseJingle();
  c[12] = s::Whoosh();
  c[13] = s::Roar(1.2f);
  c[14] = s::Coin();
  c[15] = s::WinJingle();
  c[16] = s::Coin();
  c[17] = s::WinJingle();
  c[18] = s::Footstep(0.6f);
  c[19] = s::Roar(1.4f);
  c[20] = s::Roar(0.7f);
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
  // Being static, the table is synthesised once, on the first call that passes the guard above,
  // and reused if the manager is ever built again.
  static const std::vector<eng::AudioClipPtr> table = ClipTable();
  sound.clip = table;
}

}  // namespace content
