#pragma once
// Parts every character carries, the player's and the rivals': the body that
// collides, the node on the back that carried items stack under, the name tag.
#include "engine/core/Math.h"
#include "engine/core/Node.h"

class Nickname;

namespace content {

// Capsule of a character standing on its root's origin, and the guard that
// puts the character back should it ever drop below the map.
void AddCharacterCapsule(eng::Node& root);
// Carried items stack on the back in tiny local steps, so the carrying node
// is scaled up and turned to face backwards.
eng::Node& AddCarryNode(eng::Node& root);
Nickname& AddNameTag(eng::Node& root, float size, eng::Color color);

}  // namespace content
