/*
 * Turns a graphic's local-space triangles into screen-space ones in the draw list, cutting them to
 * the clip rect when there is one. Quad splits into two Triangle calls, and Triangle transforms,
 * tests and clips.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

UiVertex Lerp(const UiVertex& a, const UiVertex& b, float t) {
  UiVertex v;
  v.position = a.position + (b.position - a.position) * t;
  v.uv = a.uv + (b.uv - a.uv) * t;
  v.color = {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
  return v;
}

// Keeps the part of a convex polygon on the inner side of one clip edge.
void ClipEdge(std::vector<UiVertex>& poly, int axis, float limit, bool keepBelow) {
  std::vector<UiVertex> out;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const UiVertex& a = poly[i];
    const UiVertex& b = poly[(i + 1) % n];
    const float da = keepBelow ? limit - a.position[axis] : a.position[axis] - limit;
    const float db = keepBelow ? limit - b.position[axis] : b.position[axis] - limit;
    if (da >= 0) out.push_back(a);
    // The edge crosses the limit, so the crossing point is added. With an upper limit of 10, a at
    // 8 and b at 14, da is 2 and db is -4, so t = 2/6 and the new vertex lies at 10. The differing
    // signs keep the divisor from being zero.
    if ((da >= 0) != (db >= 0)) out.push_back(Lerp(a, b, da / (da - db)));
  }
  poly.swap(out);
}

}  // namespace

void UiDrawContext::Triangle(UiDrawList& out, const TexturePtr& tex, const UiVertex& a, const UiVertex& b,
                             const UiVertex& c) const {
  UiVertex v[3] = {a, b, c};
  for (auto& x : v) {
    // Transforming comes first because the clip rect is in screen pixels. There is no divide by w,
    // so the matrix must be affine.
    const Vec4 p = localToScreen * Vec4(x.position, 0.0f, 1.0f);
    x.position = Vec2(p.x, p.y);
  }
  if (!clip) {
    out.AddTriangle(tex, v[0], v[1], v[2]);
    return;
  }
  auto inside = [&](const UiVertex& x) {
    return x.position.x >= clipMin.x && x.position.x <= clipMax.x && x.position.y >= clipMin.y &&
           x.position.y <= clipMax.y;
  };
  if (inside(v[0]) && inside(v[1]) && inside(v[2])) {
    out.AddTriangle(tex, v[0], v[1], v[2]);
    return;
  }
  std::vector<UiVertex> poly(v, v + 3);
  // Each pass feeds the next, and clipping a triangle by straight edges keeps it convex, which the
  // fan from poly[0] below relies on. If nothing is left, the fan loop adds no triangles.
  ClipEdge(poly, 0, clipMin.x, false);
  if (poly.size() >= 3) ClipEdge(poly, 0, clipMax.x, true);
  if (poly.size() >= 3) ClipEdge(poly, 1, clipMin.y, false);
  if (poly.size() >= 3) ClipEdge(poly, 1, clipMax.y, true);
  for (size_t i = 2; i < poly.size(); ++i) out.AddTriangle(tex, poly[0], poly[i - 1], poly[i]);
}

void UiDrawContext::Quad(UiDrawList& out, const TexturePtr& tex, const Vec2 p[4], const Vec2 uv[4], Color c) const {
  const UiVertex v0{p[0], uv[0], c}, v1{p[1], uv[1], c}, v2{p[2], uv[2], c}, v3{p[3], uv[3], c};
  Triangle(out, tex, v0, v1, v2);
  Triangle(out, tex, v0, v2, v3);
}

Color Graphic::DrawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

Vec2 Graphic::RectSize() const {
  auto* rt = node().GetComponent<RectTransform>();
  // A node without a RectTransform reports a zero size.
  return rt ? rt->Size() : Vec2(0.0f);
}

}  // namespace eng
