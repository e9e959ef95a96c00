/*
 * Lends out stored patrol points, swapping each point's recorded height for the one the caller
 * asks for.
 */
#include "game/match/PatrolPoints.h"

#include "engine/runtime/Engine.h"

eng::Vec3 PatrolPoints::Draw(float y) const {
  if (posItems.empty()) return {0.0f, y, 0.0f};
  const eng::Vec3& p =
      posItems[static_cast<size_t>(eng::Engine::Current().random.Range(0, static_cast<int>(posItems.size())))];
  return {p.x, y, p.z};
}
