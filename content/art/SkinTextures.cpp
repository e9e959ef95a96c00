// Body atlases and member icons of the skins.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/SkinStyles.h"
#include "content/art/Textures.h"

namespace art {

using namespace pal;

namespace {

float Inside(float distanceOutside) { return std::clamp(0.5f - distanceOutside, 0.0f, 1.0f); }

eng::TexturePtr PaintAtlas(int skin) {
  const SkinStyle& s = StyleOfSkin(skin);
  Canvas c(128, 128, s.pants);
  c.wrapX = true;
  c.Paste(PaintShirt(skin), 0, 64);
  // Trousers: belt on top, a side stripe in the shirt's accent down each leg.
  c.Box({64, 61}, {64, 3}, Shade(s.pants, 0.6f));
  for (float x : {32.0f, 96.0f}) c.Box({x, 36}, {1.5f, 24}, Mix(s.pants, s.b, 0.55f));
  // Shoes with a white sole.
  c.Box({64, 4}, {64, 4}, s.shoes);
  c.Box({64, 1}, {64, 1}, kWhite);
  // Pure white rows for parts that take their colour from vertex colours (hands).
  c.Box({64, 10}, {64, 2}, Color::White());
  return c.ToTexture("Skin" + std::to_string(skin), true);
}

// The character's face and hair, drawn around a head centre.
void Face(Canvas& c, Vec2 at, float r, bool dead, Color skinTone) {
  c.Circle(at + Vec2(0, r * 0.12f), r * 1.06f, dead ? Shade(kHair, 0.6f) : kHair);
  c.Circle(at, r, skinTone);
  for (int i = -2; i <= 2; ++i)
    c.Circle(at + Vec2(i * r * 0.32f, r * 0.86f), r * 0.3f, dead ? Shade(kHair, 0.6f) : kHair);
  const Vec2 eyeL = at + Vec2(-r * 0.36f, -r * 0.02f), eyeR = at + Vec2(r * 0.36f, -r * 0.02f);
  if (dead) {
    for (Vec2 e : {eyeL, eyeR}) {
      c.Line(e + Vec2(-r * 0.14f, -r * 0.14f), e + Vec2(r * 0.14f, r * 0.14f), r * 0.1f, kOutline);
      c.Line(e + Vec2(-r * 0.14f, r * 0.14f), e + Vec2(r * 0.14f, -r * 0.14f), r * 0.1f, kOutline);
    }
    c.Line(at + Vec2(-r * 0.2f, -r * 0.42f), at + Vec2(r * 0.2f, -r * 0.42f), r * 0.09f, kOutline);
    return;
  }
  for (Vec2 e : {eyeL, eyeR}) {
    c.Ellipse(e, {r * 0.13f, r * 0.19f}, kOutline);
    c.Circle(e + Vec2(r * 0.045f, r * 0.07f), r * 0.05f, kWhite);
  }
  for (float side : {-1.0f, 1.0f})
    c.Ellipse(at + Vec2(side * r * 0.6f, -r * 0.28f), {r * 0.15f, r * 0.09f}, WithAlpha(kMagenta, 0.45f));
  Vec2 last;
  for (int i = 0; i <= 8; ++i) {
    const float a = (210.0f + 120.0f * i / 8.0f) * eng::kDeg2Rad;
    const Vec2 p = at + Vec2(0, -r * 0.12f) + Vec2(std::cos(a), std::sin(a)) * (r * 0.3f);
    if (i > 0) c.Line(last, p, r * 0.09f, kOutline);
    last = p;
  }
}

// A bust on a disc; `shirt` fills the shoulders (front of the chest at its x 32).
eng::TexturePtr PaintBust(const std::string& name, const Canvas& shirt, Color disc, bool dead) {
  Canvas fig(128, 128);
  const Vec2 sc(64, 16), sh(50, 32);
  fig.Shade([&](float x, float y) {
    const Vec2 q = glm::abs(Vec2(x, y) - sc) - sh + Vec2(26);
    const float d = glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - 26;
    const int sx = ((static_cast<int>(x) - 32) % 128 + 128) % 128;
    Color col = shirt.Get(sx, std::clamp(static_cast<int>(y) + 8, 0, 63));
    if (dead) col = Mix(col, kGrey, 0.7f);
    return WithAlpha(col, Inside(d));
  });
  const Color tone = dead ? Color{0.72f, 0.74f, 0.78f, 1} : kSkinTone;
  fig.Box({64, 50}, {10, 6}, Shade(tone, 0.85f));
  Face(fig, {64, 80}, 29, dead, tone);

  Canvas c(128, 128);
  c.Circle({64, 64}, 62, disc);
  c.Shade([&](float x, float y) {
    Color f = fig.Get(static_cast<int>(x), static_cast<int>(y));
    f.a *= Inside(glm::length(Vec2(x, y) - Vec2(64)) - 59.0f);
    return f;
  });
  c.Ring({64, 64}, 59.5f, 5, dead ? kGrey : kWhite);
  return c.ToTexture(name, false);
}

// A pastel backdrop whose hue sits opposite the shirt's, so the bust stands out;
// grey and white shirts borrow the hue of their pattern.
Color DiscFor(const SkinStyle& s, int skin) {
  auto hueSat = [](Color c, float& hue) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    if (d < 1e-4f) return 0.0f;
    if (mx == c.r)
      hue = 60.0f * std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
    else if (mx == c.g)
      hue = 60.0f * ((c.b - c.r) / d + 2.0f);
    else
      hue = 60.0f * ((c.r - c.g) / d + 4.0f);
    return d / mx;
  };
  // Skins that share a shirt colour still get backdrops apart from each other.
  const float spread = static_cast<float>((skin * 67) % 180 - 90);
  float hue = 210.0f;
  if (hueSat(s.a, hue) > 0.3f) return Hsv(hue + 180.0f + spread, 0.42f, 1.0f);
  if (hueSat(s.b, hue) > 0.3f) return Hsv(hue + spread, 0.42f, 1.0f);
  return Hsv(hue + spread, 0.35f, 1.0f);
}

}  // namespace

eng::TexturePtr SkinTexture(int skin) {
  skin = ValidIndex("skin", skin, kSkinCount);
  return LazyTexture("skin/" + std::to_string(skin), {128, 128, "Skin" + std::to_string(skin), true},
                     [skin] { return PaintAtlas(skin); });
}

eng::TexturePtr SkinIcon(int skin) {
  skin = ValidIndex("skin", skin, kSkinCount);
  return LazyTexture("skinIcon/" + std::to_string(skin), {128, 128, "SkinIcon" + std::to_string(skin), false}, [skin] {
    const SkinStyle& s = StyleOfSkin(skin);
    return PaintBust("SkinIcon" + std::to_string(skin), PaintShirt(skin), DiscFor(s, skin), false);
  });
}

eng::TexturePtr DeadIcon() {
  return CachedTexture("deadIcon", [] { return PaintBust("DeadIcon", PaintShirt(0), {0.55f, 0.18f, 0.2f, 1}, true); });
}

}  // namespace art
