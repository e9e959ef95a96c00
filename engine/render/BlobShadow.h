#pragma once
// A soft dark disc on the ground under its node: the cheap shadow of the
// low-poly look. The disc lies at the ground height and fades out as the node
// rises above it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class BlobShadow : public Component {
 public:
  float radius = 0.5f;         // world units
  float opacity = 0.5f;        // darkness at the centre, 0..1
  Vec3 offset{0.0f};           // from the node's world position (x and z used)
  bool useWorldGround = true;  // ground height from the RenderWorld, else groundHeight
  float groundHeight = 0.0f;   // world y of the ground when useWorldGround is false
  float fadeHeight = 8.0f;     // height above ground at which the disc is gone

  // Centre of the disc (world) and its opacity after the height fade.
  Vec3 DiscCenter(float worldGround) const;
  float DiscOpacity(float worldGround) const;

  void OnEnable() override;
  void OnDisable() override;
  ~BlobShadow() override;

 private:
  class RenderWorld* world_ = nullptr;
  friend class RenderWorld;
};

}  // namespace eng
