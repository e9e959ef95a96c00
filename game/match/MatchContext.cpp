#include "game/match/MatchContext.h"

#include "engine/core/Node.h"

MatchContext& MatchContext::Of(const eng::Node& node) { return Of(*node.GetScene()); }
