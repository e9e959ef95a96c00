#include "game/characters/Nickname.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh3D.h"
#include "engine/text/Font.h"

namespace {
constexpr uint32_t kEllipsis = 0x2026;

bool IsControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029; }
}  // namespace

std::string Nickname::Fit(const std::string& name) const {
  std::vector<uint32_t> cps = eng::DecodeUtf8(name);
  for (uint32_t& cp : cps)
    if (IsControl(cp)) cp = ' ';
  auto encode = [](const std::vector<uint32_t>& v, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += eng::EncodeUtf8(v[i]);
    return s;
  };
  if (!text) return encode(cps, cps.size());
  const std::shared_ptr<eng::Font> font = text->font ? text->font : eng::Font::Default();
  const float size = text->characterSize;
  const float limit = maxWidthEms * size;
  // Pen position after each letter, so the cut needs one pass.
  std::vector<float> pen(cps.size() + 1, 0.0f);
  for (size_t i = 0; i < cps.size(); ++i) pen[i + 1] = pen[i] + font->Advance(cps[i], i ? cps[i - 1] : 0, size);
  if (pen.back() <= limit) return encode(cps, cps.size());
  size_t keep = cps.size();
  while (keep > 0) {
    // Trailing spaces before the ellipsis would read as a gap, so they go too.
    const bool space = cps[keep - 1] == ' ';
    if (!space && pen[keep] + font->Advance(kEllipsis, cps[keep - 1], size) <= limit) break;
    --keep;
  }
  return encode(cps, keep) + eng::EncodeUtf8(kEllipsis);
}

void Nickname::AddText(const std::string& name) {
  if (text) {
    text->text = Fit(name);  // 3D text draws no markup: names show literally
    if (text->text != name) eng::Log::Info("name tag: a name it cannot show as given is shown as \"" + text->text + "\"");
    if (shadow) shadow->text = text->text;
  }
  FaceCamera();
}

void Nickname::LateUpdate() { FaceCamera(); }

float Nickname::ScaleFor(float distance, float fovDegrees) const {
  if (!text || text->characterSize <= 0.0f || !(distance > 0.0f)) return 1.0f;
  // Fraction of the screen height one world unit covers at that distance.
  const float perUnit = 1.0f / (2.0f * distance * std::tan(fovDegrees * 0.5f * eng::kDeg2Rad));
  const float natural = text->characterSize * perUnit;
  return std::clamp(natural, minScreenHeight, maxScreenHeight) / natural;
}

void Nickname::FaceCamera() {
  eng::Camera* cam = eng::Camera::Main();
  if (!cam) return;
  const eng::Node& lens = cam->node();
  node().SetRotation(lens.Rotation());
  if (cam->orthographic) return;
  // Depth along the view axis is what sets the size on screen.
  const float depth = glm::dot(node().Position() - lens.Position(), lens.Forward());
  const float worldScale = ScaleFor(std::max(depth, cam->nearClip), cam->fieldOfView);
  const eng::Node* parent = node().Parent();
  const float parentScale = parent ? std::max(std::fabs(parent->LossyScale().x), 1e-4f) : 1.0f;
  node().SetLocalScale(eng::Vec3(worldScale / parentScale));
}
