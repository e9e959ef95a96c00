#pragma once
// What every monster reads of the match and does the same way: the ground
// distance to a character, the voice that fades with the distance to the
// player, the turn towards a victim, whether a mini-game panel holds the
// player, and the rivals in their spawn order. Characters are reached only
// through their shared base, so no monster includes a rival.
#include <vector>

#include "engine/core/Math.h"
#include "game/shell/Sfx.h"

namespace eng {
class AudioSource;
class Node;
}  // namespace eng
class Character;
class MatchContext;

namespace monster {

// The ground distance (x and z only) from `monster` to `target`.
float DistanceTo(const eng::Node& monster, const eng::Node& target);
// (range - min(d, range)) / range: full at the listener, silent from `range` on.
float VolumeAt(float distance, float range);
// Sets `source`'s volume for the player's distance and returns that distance
// (the last one kept in `last` when there is no player to hear it).
float UpdateVoice(const eng::Node& monster, eng::AudioSource* source, float range, float last);
// A linear turn of `monster` to the yaw that faces `victim` on the ground, the shorter way.
void Face(eng::Node& monster, const eng::Vec3& victim, float seconds, bool unscaled);
// The yaw (degrees) that faces from `from` to `to` on the ground.
float YawTowards(const eng::Vec3& from, const eng::Vec3& to);
// Whether any of the mini-game panels is open.
bool MiniGameOpen(const MatchContext& match);
// Every rival of the match in spawn order (the roll call without the player).
void Rivals(const MatchContext& match, std::vector<Character*>& out);
// The player when it is in the match and not dead, else nullptr.
Character* LivePlayer(const MatchContext& match);
// A character that can be hunted now: alive and in the world.
bool Huntable(const Character& c);
// Plays the sound manager's clip for `s` on `source` (once, over anything
// playing, when `oneShot`); nothing when either is missing.
void PlayClip(eng::AudioSource* source, Sfx s, bool oneShot);
// Whether the sound setting lets effects be heard.
bool SoundOn();

}  // namespace monster
