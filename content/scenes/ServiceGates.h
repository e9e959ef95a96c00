#pragma once
// The process-wide services that watch the world outside the game: the
// reminders scheduled at the first launch and the no-connection panel.
#include "engine/core/Scene.h"

namespace content {

// The notification service with the game's reminder table, unless one lives.
void BuildNotifications(eng::Scene& scene);
// The connectivity gate and its panel (over every other screen), unless one lives.
void BuildConnectivityGate(eng::Scene& scene);

}  // namespace content
