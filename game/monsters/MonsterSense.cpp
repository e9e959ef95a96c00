/*
 * Gives the monsters their common view of the match: who can be hunted, how far away, which way to
 * turn and how loud to sound. These are free functions that keep no state of their own and look up
 * the match or the sound manager when called. Callers hold whatever must last, such as the
 * previous distance or the list of rivals.
 */
#include "game/monsters/MonsterSense.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/match/Tool.h"
#include "game/shell/MngSound.h"

namespace monster {

float DistanceTo(const eng::Node& monster, const eng::Node& target) {
  return Tool::DistanceXZ(monster.Position(), target.Position());
}

// The distance is capped at the range so the volume cannot go below 0: with range 20, distance 5
// gives 0.75 and 30 gives 0. The range must not be 0.
float VolumeAt(float distance, float range) { return (range - std::min(distance, range)) / range; }

float UpdateVoice(const eng::Node& monster, eng::AudioSource* source, float range, float last) {
  const Player* player = MatchContext::Of(monster).player;
  // Without a player the volume is left as it was too.
  if (!player) return last;
  const float d = DistanceTo(monster, player->node());
  if (source) source->volume = VolumeAt(d, range);
  return d;
}

float YawTowards(const eng::Vec3& from, const eng::Vec3& to) {
  // Turns the angle measured from +x into a yaw measured from +z: a target straight along +z gives
  // -90 + 90 = 0, one along +x gives 0 + 90 = 90.
  return std::atan2(to.z - from.z, to.x - from.x) * (-180.0f / eng::kPi) + 90.0f;
}

void Face(eng::Node& monster, const eng::Vec3& victim, float seconds, bool unscaled) {
  const float yaw = YawTowards(monster.Position(), victim);
  eng::Tweens::Rotate(monster, {0.0f, yaw, 0.0f}, seconds)
      ->SetEase(eng::Ease::Linear)
      ->SetUpdate(unscaled)
      ->SetTarget(&monster);
}

bool MiniGameOpen(const MatchContext& match) {
  const MngUI* ui = match.ui;
  if (!ui) return false;
  // The panels are listed here by name, so a new one has to be added here as well as to
  // minigames::PanelOf.
  for (const eng::Node* panel : {ui->recycleBin, ui->washingMachine, ui->experiment, ui->music, ui->clickNumber})
    if (panel && panel->ActiveInHierarchy()) return true;
  return false;
}

void Rivals(const MatchContext& match, std::vector<Character*>& out) {
  // The caller's vector is refilled, so its storage can be reused from frame to frame.
  out.clear();
  for (Character* c : match.characters)
    if (c->IsRival()) out.push_back(c);
}

Character* LivePlayer(const MatchContext& match) {
  Player* player = match.player;
  return player && Huntable(*player) ? player : nullptr;
}

bool Huntable(const Character& c) { return !c.isDie && c.node().ActiveInHierarchy(); }

void PlayClip(eng::AudioSource* source, Sfx s, bool oneShot) {
  const MngSound* sound = MngSound::ins;
  const int index = ToIndex(s);
  if (!source || !sound || index < 0 || static_cast<size_t>(index) >= sound->clip.size()) return;
  const eng::AudioClipPtr& clip = sound->clip[static_cast<size_t>(index)];
  if (!clip) return;
  if (oneShot) {
    source->PlayOneShot(clip);
  } else {
    // Unlike a one-shot, this replaces the clip the source holds.
    source->clip = clip;
    source->Play();
  }
  MngSound::LogStarted(source->node().Name() + " sound", s);
}

bool SoundOn() { return MngSound::checkSound; }

}  // namespace monster
