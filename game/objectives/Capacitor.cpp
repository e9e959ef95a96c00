/*
 * Picks one of the listed colours at the start, then turns the battery a little in each frame
 * until isPickedUp is set.
 */
#include "game/objectives/Capacitor.h"

#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"

void Capacitor::Start() {
  if (!renderer || colors.empty()) return;
  renderer->material().color = colors[static_cast<size_t>(E().random.Range(0, static_cast<int>(colors.size())))];
}

void Capacitor::Update() {
  if (isPickedUp) return;
  // About its own axes: (15, 30, 45) degrees, each times 5, per second.
  const float dt = E().time.deltaTime;
  // A frame of 0.02 seconds adds (1.5, 3, 4.5) degrees.
  node().SetLocalRotation(node().LocalRotation() * eng::EulerToQuat(eng::Vec3(75.0f, 150.0f, 225.0f) * dt));
}
