/*
 * Looks up named properties and derives blend and depth-write state from them. An explicit int
 * wins over keywords, and keywords win over the opaque default.
 */
#include "engine/render/Material.h"

namespace eng {

float Material::GetFloat(const std::string& n, float fallback) const {
  auto it = floats_.find(n);
  return it == floats_.end() ? fallback : it->second;
}

int Material::GetInt(const std::string& n, int fallback) const {
  auto it = ints_.find(n);
  return it == ints_.end() ? fallback : it->second;
}

// Premultiply is tested before alpha blend, so with both keywords on the source factor is One.
// DstBlend gives the same factor for either.
BlendFactor Material::SrcBlend() const {
  if (HasInt("_SrcBlend")) return static_cast<BlendFactor>(GetInt("_SrcBlend"));
  if (IsKeywordEnabled("_ALPHAPREMULTIPLY_ON")) return BlendFactor::One;
  if (IsKeywordEnabled("_ALPHABLEND_ON")) return BlendFactor::SrcAlpha;
  return BlendFactor::One;
}

BlendFactor Material::DstBlend() const {
  if (HasInt("_DstBlend")) return static_cast<BlendFactor>(GetInt("_DstBlend"));
  if (IsKeywordEnabled("_ALPHAPREMULTIPLY_ON") || IsKeywordEnabled("_ALPHABLEND_ON"))
    return BlendFactor::OneMinusSrcAlpha;
  return BlendFactor::Zero;
}

bool Material::Blends() const { return !(SrcBlend() == BlendFactor::One && DstBlend() == BlendFactor::Zero); }

bool Material::ZWrite() const {
  if (HasInt("_ZWrite")) return GetInt("_ZWrite") != 0;
  // Without "_ZWrite", queue 2999 still writes depth and 3000 does not.
  return renderQueue < kQueueTransparent;
}

std::shared_ptr<Material> Material::Transparent(const std::string& name, TexturePtr texture) {
  auto m = std::make_shared<Material>(name);
  m->mainTexture = std::move(texture);
  m->renderQueue = kQueueTransparent;
  m->unlit = true;
  m->doubleSided = true;
  m->SetFloat("_Mode", 3.0f);
  // This keyword alone yields SrcAlpha/OneMinusSrcAlpha, and queue 3000 turns depth writes off, so
  // no ints are needed.
  m->EnableKeyword("_ALPHABLEND_ON");
  return m;
}

}  // namespace eng
