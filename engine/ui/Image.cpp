/*
 * Draws a sprite or plain colour into the node's rect, whole or partly filled. Populate settles
 * the rect, the texture range and the colour, then sends simple and straight fills to DrawRect and
 * radial fills to DrawRadial. Positions and texture coordinates are cut together, so a partial
 * fill crops the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Image::SetSprite(TexturePtr texture) {
  sprite = std::move(texture);
  uvRect = {0.0f, 0.0f, 1.0f, 1.0f};
}

void Image::SetSprite(TexturePtr texture, int x, int y, int width, int height) {
  sprite = std::move(texture);
  // Falls back to the full range, since a missing or empty texture would mean dividing by zero
  // below.
  if (!sprite || sprite->Width() <= 0 || sprite->Height() <= 0) {
    uvRect = {0.0f, 0.0f, 1.0f, 1.0f};
    return;
  }
  const float w = static_cast<float>(sprite->Width()), h = static_cast<float>(sprite->Height());
  // In a 256 x 128 texture, the pixel rect 64, 32, 64, 64 becomes 0.25, 0.25, 0.25, 0.5.
  uvRect = {x / w, y / h, width / w, height / h};
}

float Image::DrawnFill() const {
  if (!(fillAmount > 0.0f)) return 0.0f;  // also NaN
  return std::min(fillAmount, 1.0f);
}

void Image::Populate(UiDrawList& out, const UiDrawContext& ctx) {
  auto* rt = node().GetComponent<RectTransform>();
  if (!rt) return;
  const UiRect r = rt->LocalRect();
  Vec2 min = r.min, max = r.Max();
  if (preserveAspect && sprite && sprite->Height() > 0 && uvRect.w != 0.0f && r.size.x > 0 && r.size.y > 0) {
    // The absolute values let a mirrored uvRect with negative width or height keep a positive
    // aspect. An aspect of 2 in a 100 x 100 rect keeps the width and cuts the height to 50.
    const float aspect = (sprite->Width() * std::abs(uvRect.z)) / (sprite->Height() * std::abs(uvRect.w));
    Vec2 size = r.size;
    if (size.x / size.y > aspect)
      size.x = size.y * aspect;
    else
      size.y = size.x / aspect;
    const Vec2 c = r.Center();
    min = c - size * 0.5f;
    max = c + size * 0.5f;
  }
  const Vec2 uvMin(uvRect.x, uvRect.y), uvMax(uvRect.x + uvRect.z, uvRect.y + uvRect.w);
  Color c = DrawColor();
  c.a *= ctx.alpha;
  if (c.a <= 0.0f) return;
  if (type == Type::Simple) {
    DrawRect(out, ctx, min, max, uvMin, uvMax, c);
    return;
  }
  const float f = DrawnFill();
  if (f <= 0.0f) return;
  if (fillMethod == FillMethod::Radial360) {
    DrawRadial(out, ctx, min, max, uvMin, uvMax, c, f);
    return;
  }
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  Vec2 a = min, b = max, ua = uvMin, ub = uvMax;
  if (fillOrigin == 1) {
    // Filling from the far end moves the near edge: a range of 0 to 100 at 0.25 starts at 75, and
    // the texture range shifts by the same share.
    a[axis] = max[axis] - (max[axis] - min[axis]) * f;
    ua[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * f;
  } else {
    b[axis] = min[axis] + (max[axis] - min[axis]) * f;
    ub[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * f;
  }
  DrawRect(out, ctx, a, b, ua, ub, c);
}

void Image::DrawRect(UiDrawList& out, const UiDrawContext& ctx, Vec2 a, Vec2 b, Vec2 ua, Vec2 ub, Color c) {
  const Vec2 p[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
  const Vec2 uv[4] = {ua, {ub.x, ua.y}, ub, {ua.x, ub.y}};
  ctx.Quad(out, sprite, p, uv, c);
}

void Image::DrawRadial(UiDrawList& out, const UiDrawContext& ctx, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color c,
                       float f) {
  const Vec2 center = (min + max) * 0.5f, half = (max - min) * 0.5f;
  // An empty rect would make the vertex lambda divide by zero.
  if (half.x <= 0.0f || half.y <= 0.0f) return;
  // Where a ray from the centre at angle t (radians) leaves the rect.
  auto boundary = [&](float t) {
    const Vec2 d(std::cos(t), std::sin(t));
    // The nearer of the vertical and horizontal edges stops the ray. A direction almost parallel
    // to an edge pair skips that pair to avoid a huge quotient.
    float k = 1e30f;
    if (std::abs(d.x) > 1e-6f) k = std::min(k, half.x / std::abs(d.x));
    if (std::abs(d.y) > 1e-6f) k = std::min(k, half.y / std::abs(d.y));
    return center + d * k;
  };
  auto vertex = [&](Vec2 p) {
    const Vec2 t = (p - min) / (max - min);
    return UiVertex{p, uvMin + (uvMax - uvMin) * t, c};
  };
  static const float kStart[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};  // bottom, right, top, left
  const float a0 = kStart[std::clamp(fillOrigin, 0, 3)];
  const float dir = fillClockwise ? -1.0f : 1.0f;
  const float sweep = f * 2.0f * kPi;
  // Split the sweep at the corners so every slice ends on one straight edge.
  std::vector<float> cuts{0.0f};
  const float corner = std::atan2(half.y, half.x);
  const float cornerAngles[4] = {corner, kPi - corner, kPi + corner, 2 * kPi - corner};
  for (int turn = 0; turn < 2; ++turn)
    for (float ca : cornerAngles) {
      // Measures the corner from the start angle along the fill direction; adding 4 pi keeps
      // fmod's input positive. For a square filled clockwise from the bottom, the lower left
      // corner at 225 degrees comes out at 45.
      float rel = std::fmod((ca - a0) * dir + 4 * kPi, 2 * kPi) + turn * 2 * kPi;
      // The margins drop corners that coincide with either end of the sweep, which would give
      // slivers with no area.
      if (rel > 1e-5f && rel < sweep - 1e-5f) cuts.push_back(rel);
    }
  cuts.push_back(sweep);
  std::sort(cuts.begin(), cuts.end());
  const UiVertex cv = vertex(center);
  // Neighbouring cuts form one triangle with the centre. A quarter fill of that square has cuts at
  // 0, 45 and 90 degrees, so two triangles.
  for (size_t i = 1; i < cuts.size(); ++i) {
    const UiVertex p = vertex(boundary(a0 + dir * cuts[i - 1]));
    const UiVertex q = vertex(boundary(a0 + dir * cuts[i]));
    ctx.Triangle(out, sprite, cv, p, q);
  }
}

}  // namespace eng
