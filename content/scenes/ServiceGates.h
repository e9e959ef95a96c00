#pragma once
// The process-wide services that watch the world outside the game: the
// reminders scheduled at the first launch and the no-connection panel.
#include <string>

#include "engine/core/Scene.h"

namespace content {

// The notification service with the game's reminder table, unless one lives.
void BuildNotifications(eng::Scene& scene);
// The connectivity gate and its panel (over every other screen), unless one lives.
void BuildConnectivityGate(eng::Scene& scene);
// The analytics controller, which fetches the remote settings once: the
// shipped data/remote_config.json, then the cached copy in the user data
// folder, then `overrideFile` (when not empty), each over the one before.
void BuildAnalytics(eng::Scene& scene, const std::string& overrideFile);

}  // namespace content
