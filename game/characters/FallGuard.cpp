/*
 * Remembers a character's starting position in Start, then compares its height with floorY in each
 * Update; below that it is moved back through whichever component it has for moving, counted and
 * logged.
 */
#include "game/characters/FallGuard.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Body.h"
#include "game/characters/Player.h"

namespace {
std::string Where(const eng::Vec3& p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return buf;
}
}  // namespace

void FallGuard::Start() { home_ = node().Position(); }

void FallGuard::Update() {
  // Held from before the move, so the log still gives the place of the fall; the second Where
  // reads the new position.
  const eng::Vec3 at = node().Position();
  if (at.y >= floorY) return;
  ++returns;
  if (Player* p = node().GetComponent<Player>()) {
    p->ReturnToCheckpoint();
  } else if (auto* agent = node().GetComponent<eng::NavMeshAgent>()) {
    agent->Warp(home_);
  } else if (auto* body = node().GetComponent<eng::Body>()) {
    body->Teleport(home_);
  } else {
    node().SetPosition(home_);
  }
  eng::Log::Info("\"" + node().Path() + "\" fell below the map at " + Where(at) + "; put back at " +
                 Where(node().Position()));
}
