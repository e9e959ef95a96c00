#pragma once
// Safety net under the map: a character that ends up below it anyway (a gap in
// the world, a bad placement) is put back where play goes on, as lava puts the
// player back, with a log line. The player goes to its checkpoint; a rival to
// the place where it started, on its path mesh.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FallGuard : public eng::Component {
 public:
  // World height under every map's floor; a character below it has fallen out.
  float floorY = -8.0f;
  // Times this character has been put back (read by tests and logs).
  int returns = 0;

  void Start() override;  // a rival's way back is where it stood when play began
  void Update() override;

 private:
  eng::Vec3 home_{0.0f};
};
