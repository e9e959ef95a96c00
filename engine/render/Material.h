#pragma once
// Surface settings of a renderer: colour, main texture with tiling, and the
// shader's named properties and keywords. One lit shader gives them meaning:
//   "_ALPHATEST_ON"      discard fragments whose alpha is below "_Cutoff" (0.5)
//   "_ALPHABLEND_ON"     blend with source alpha (unless "_SrcBlend"/"_DstBlend" say otherwise)
//   "_ALPHAPREMULTIPLY_ON" blend one / one-minus-source-alpha
//   "_SrcBlend", "_DstBlend" (int, BlendFactor) the blend factors; One/Zero means no blending
//   "_ZWrite" (int) depth writes, default on below the transparent queue
//   "_Mode" (float) the authoring mode: 0 opaque, 1 cut-out, 2 fade, 3 transparent;
//           informative only, the keywords and ints above decide the drawing
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

// Blend factor values for "_SrcBlend" and "_DstBlend".
enum class BlendFactor : int {
  Zero = 0,
  One = 1,
  DstColor = 2,
  SrcColor = 3,
  OneMinusDstColor = 4,
  SrcAlpha = 5,
  OneMinusSrcColor = 6,
  DstAlpha = 7,
  OneMinusDstAlpha = 8,
  OneMinusSrcAlpha = 10,
};

// Render queues: lower draws first. Queues up to kQueueAlphaTest + 50 are
// drawn front to back and batched; later ones back to front.
constexpr int kQueueOpaque = 2000;
constexpr int kQueueAlphaTest = 2450;
constexpr int kQueueTransparent = 3000;

class Material {
 public:
  Material() = default;
  explicit Material(std::string materialName) : name(std::move(materialName)) {}
  // Copies every setting (renderers use it for their own instance).
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  std::string name;                   // for log lines and tools
  Color color = Color::White();       // multiplied with texture and vertex colour
  TexturePtr mainTexture;             // nullptr: plain colour
  Vec2 mainTextureScale{1.0f, 1.0f};  // tiling: uv * scale + offset
  Vec2 mainTextureOffset{0.0f, 0.0f};
  int renderQueue = kQueueOpaque;
  bool unlit = false;               // ignore light and ambient (sprites, text, effects)
  bool doubleSided = false;         // draw back faces too
  Color emission = Color::Clear();  // added after lighting (rgb), a unused

  // --- named shader properties (missing names read as 0, or the given fallback) ---
  void SetFloat(const std::string& key, float value) { floats_[key] = value; }
  float GetFloat(const std::string& key, float fallback = 0.0f) const;
  void SetInt(const std::string& key, int value) { ints_[key] = value; }
  int GetInt(const std::string& key, int fallback = 0) const;
  bool HasFloat(const std::string& key) const { return floats_.count(key) > 0; }
  bool HasInt(const std::string& key) const { return ints_.count(key) > 0; }
  void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
  void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }

  // --- what the shader makes of the properties ---
  bool AlphaTested() const { return IsKeywordEnabled("_ALPHATEST_ON"); }
  float AlphaCutoff() const { return GetFloat("_Cutoff", 0.5f); }
  // True when the blend factors are anything but One/Zero.
  bool Blends() const;
  BlendFactor SrcBlend() const;
  BlendFactor DstBlend() const;
  bool ZWrite() const;
  // Drawn back to front after the opaque and alpha-tested queues.
  bool SortsBackToFront() const { return renderQueue > kQueueAlphaTest + 50; }

  // Ready-made setups for content: alpha blended and unlit, queue 3000.
  static std::shared_ptr<Material> Transparent(const std::string& name, TexturePtr texture = nullptr);

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
  std::set<std::string> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
