#pragma once
// The monsters of the match scene: the two patrol giants, the flyer, and the
// colour monsters the director switches on per mode (entry 0 the wanderer,
// entries 1 to 3 traps), each with its model, animator, path agent and voice.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/match/MatchMode.h"

class Skrawk;
class Tallgrim;

namespace content {

// A patrol giant (Nimmara when `nimmara`), active or not, standing at `at`
// until the match places it on its patrol.
Tallgrim& BuildTallgrim(eng::Scene& scene, bool nimmara, bool active, eng::Vec3 at);
// The flyer.
Skrawk& BuildSkrawk(eng::Scene& scene, bool active, eng::Vec3 at);
// The four colour monsters under `parent`, inactive, placed for `mode`'s map;
// appended to `out` in entry order.
void BuildHuvariFriends(eng::Node& parent, MatchMode mode, std::vector<eng::Node*>& out);
// Where trap entry `entry` (1 to 3) stands on `mode`'s map (ground x, z).
eng::Vec2 TrapPlace(MatchMode mode, int entry);

}  // namespace content
