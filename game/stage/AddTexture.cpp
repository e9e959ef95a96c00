/*
 * Sets up the renderer's material once at start: the texture first, then tiling, cut-out state and
 * offset, each behind its own flag.
 */
#include "game/stage/AddTexture.h"

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"

void AddTexture::Start() {
  if (!renderer) return;
  eng::Material& m = renderer->material();
  m.mainTexture = tex;
  if (isScale) {
    const eng::Vec3 s = node().LocalScale();
    // A prop scaled 6 by 3 with a scale of 2 repeats the texture 3 by 1.5 times; scale must not be
    // zero.
    m.mainTextureScale = {s.x / scale, s.y / scale};
  }
  if (isCutout) {
    m.SetFloat("_Mode", 1.0f);
    // One and Zero replace what is behind instead of mixing with it.
    m.SetInt("_SrcBlend", static_cast<int>(eng::BlendFactor::One));
    m.SetInt("_DstBlend", static_cast<int>(eng::BlendFactor::Zero));
    m.SetInt("_ZWrite", 1);
    m.EnableKeyword("_ALPHATEST_ON");
    m.DisableKeyword("_ALPHABLEND_ON");
    m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    m.renderQueue = eng::kQueueAlphaTest;
  }
  if (isRandomOffset) {
    const float x = E().random.Range(-2.0f, 2.0f);
    const float y = E().random.Range(-2.0f, 2.0f);
    m.mainTextureOffset = {x, y};
  }
}
