#include "game/characters/Nickname.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh3D.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Font.h"

namespace {
constexpr uint32_t kEllipsis = 0x2026;
constexpr float kLineGap = 1.15f;  // a lifted tag sits this many of its letter heights above the one below
constexpr float kCeiling = 0.78f;  // of the screen height: the HUD's top rows begin above it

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
    if (text->text != name)
      eng::Log::Info("name tag: a name it cannot show as given is shown as \"" + text->text + "\"");
    if (shadow) shadow->text = text->text;
  }
  FaceCamera();
}

void Nickname::Awake() { baseLocal_ = node().LocalPosition(); }

void Nickname::OnEnable() { Live().push_back(this); }

void Nickname::OnDisable() { Forget(); }

void Nickname::Forget() {
  std::vector<Nickname*>& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Nickname::~Nickname() { Forget(); }

std::vector<Nickname*>& Nickname::Live() {
  static std::vector<Nickname*> live;
  return live;
}

void Nickname::LateUpdate() {
  static long laidOut = -1;
  const long frame = eng::Engine::Current().time.frameCount;
  if (frame == laidOut) return;
  laidOut = frame;
  LayOutAll();
}

void Nickname::LayOutAll() {
  eng::Camera* cam = eng::Camera::Main();
  struct Placed {
    Nickname* tag;
    float x, y, depth, width, height;  // screen pixels: centre, size; depth in front of the camera
  };
  std::vector<Placed> tags;
  for (Nickname* t : Live()) {
    t->node().SetLocalPosition(t->baseLocal_);
    t->lift_ = 0.0f;
    t->FaceCamera();
    if (!cam || cam->orthographic || !t->text || t->text->text.empty()) continue;
    const eng::Vec3 s = cam->WorldToScreenPoint(t->node().Position());
    if (s.z <= cam->nearClip) continue;
    // One world unit at this depth, in pixels.
    const float perUnit = cam->PixelHeight() / (2.0f * s.z * std::tan(cam->fieldOfView * 0.5f * eng::kDeg2Rad));
    const float scale = std::fabs(t->node().LossyScale().y);
    const Placed placed{
        t, s.x, s.y, s.z, t->text->PreferredWidth() * scale * perUnit, t->text->characterSize * scale * perUnit};
    if (std::isfinite(placed.x) && std::isfinite(placed.y) && std::isfinite(placed.width) &&
        std::isfinite(placed.height) && placed.height > 0.0f)
      tags.push_back(placed);
  }
  // The nearest keeps its place; each farther tag climbs past whatever it meets.
  std::sort(tags.begin(), tags.end(), [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
  for (size_t i = 0; i < tags.size(); ++i) {
    Placed& me = tags[i];
    const float baseY = me.y;
    // Climbs past every nearer tag it meets, upwards (dir 1) or downwards (-1).
    // Each climb ends beyond one nearer tag, so i + 1 passes always settle it.
    const auto climb = [&](float dir) {
      float y = baseY;
      bool moved = true;
      for (size_t pass = 0; moved && pass <= i; ++pass) {
        moved = false;
        for (size_t j = 0; j < i; ++j) {
          const Placed& other = tags[j];
          const float gap = 0.5f * kLineGap * (me.height + other.height);
          if (std::fabs(me.x - other.x) >= 0.5f * (me.width + other.width) || std::fabs(y - other.y) >= gap - 1e-3f)
            continue;
          y = other.y + dir * gap;
          moved = true;
        }
      }
      return y;
    };
    // Up reads most naturally, but not into the HUD's top rows (the clock,
    // the member icons): there the tag stacks below instead.
    me.y = climb(1.0f);
    if (me.y + 0.5f * me.height > kCeiling * cam->PixelHeight() && me.y != baseY) me.y = climb(-1.0f);
    if (me.y == baseY) continue;
    const float worldPerPixel =
        2.0f * me.depth * std::tan(cam->fieldOfView * 0.5f * eng::kDeg2Rad) / cam->PixelHeight();
    eng::Node& n = me.tag->node();
    n.SetPosition(n.Position() + cam->node().Up() * ((me.y - baseY) * worldPerPixel));
    me.tag->lift_ = (me.y - baseY) / me.height;
  }
}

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
