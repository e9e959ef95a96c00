/*
 * Picks a marker's picture by kind and, each frame, turns the marker about the vertical axis
 * towards the player.
 */
#include "game/objectives/Powerup.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/MatchContext.h"

void Powerup::Init(int kind) {
  index = kind;
  if (kind < 0 || static_cast<size_t>(kind) >= sps.size()) {
    eng::Log::Error("marker picture " + std::to_string(kind) + " does not exist");
    return;
  }
  if (spr) spr->sprite = sps[static_cast<size_t>(kind)];
}

void Powerup::Update() {
  const eng::Node* player = MatchContext::Of(node()).playerNode;
  if (!player) return;
  const eng::Vec3 to = player->Position() - node().Position();
  // The parent's own turn is taken out, so a turned station still shows its face.
  const float parentYaw = node().Parent() ? node().Parent()->LocalEulerAngles().y : 0.0f;
  // With an unturned parent, a player straight towards -z gives atan2 = -90 and yaw 0; one towards
  // +x gives yaw -90.
  const float yaw = -std::atan2(to.z, to.x) * 180.0f / 3.1415927f - 90.0f - parentYaw;
  node().SetLocalEulerAngles({0.0f, yaw, 0.0f});
}
