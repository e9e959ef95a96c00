/*
 * Builds models out of keyed materials and generated meshes. A generator such as Lathe or Extrude
 * makes a mesh, the UV helpers or Shaped may adapt it, Mesh hands it to the cache, Part hangs it
 * on a node, and Finish gathers the renderers once the parts are in place. Materials are shared
 * through one locked map, so a key must stand for one set of properties. Lathe and Extrude set
 * their normals first and leave the winding of each triangle to Tri, while Faceted recomputes its
 * normals afterwards.
 */
#include "content/art/ModelKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "content/art/ArtCache.h"
#include "engine/render/MeshRenderer.h"

namespace art::kit {

namespace {

// The first caller under a key decides the material; later calls get that one back, whatever
// colour or texture they pass. The lock is held while make runs, so make must not call back into
// Memo: the mutex is not recursive and would deadlock.
MaterialPtr Memo(const std::string& key, const std::function<MaterialPtr()>& make) {
  static std::mutex lock;
  static std::map<std::string, MaterialPtr> memo;
  std::lock_guard<std::mutex> hold(lock);
  auto it = memo.find(key);
  if (it != memo.end()) return it->second;
  return memo.emplace(key, make()).first->second;
}

}  // namespace

MaterialPtr Lit(const std::string& key, Color color, eng::TexturePtr texture) {
  // Capturing by reference works because Memo runs the lambda before returning, and at most once,
  // which also allows the move. The prefix keeps a key used here apart from the same key in CutOut
  // or Glow.
  return Memo("lit/" + key, [&] {
    auto m = std::make_shared<eng::Material>(key);
    m->color = color;
    m->mainTexture = std::move(texture);
    return m;
  });
}

MaterialPtr CutOut(const std::string& key, eng::TexturePtr texture) {
  return Memo("cut/" + key, [&] {
    auto m = std::make_shared<eng::Material>(key);
    m->mainTexture = std::move(texture);
    m->doubleSided = true;
    m->SetFloat("_Mode", 1.0f);
    // One and Zero replace the pixel outright. With depth writing on and transparency settled by
    // the alpha test, cut-out surfaces need no back-to-front sorting.
    m->SetInt("_SrcBlend", static_cast<int>(eng::BlendFactor::One));
    m->SetInt("_DstBlend", static_cast<int>(eng::BlendFactor::Zero));
    m->SetInt("_ZWrite", 1);
    m->EnableKeyword("_ALPHATEST_ON");
    m->renderQueue = eng::kQueueAlphaTest;
    return m;
  });
}

MaterialPtr Glow(const std::string& key, Color color, eng::TexturePtr texture) {
  return Memo("glow/" + key, [&] {
    auto m = std::make_shared<eng::Material>(key);
    m->color = color;
    m->mainTexture = std::move(texture);
    m->unlit = true;
    return m;
  });
}

MaterialPtr Painted() { return Lit("Painted"); }

MeshPtr Mesh(const std::string& key, const std::function<MeshPtr()>& make) { return CachedMesh(key, make); }

// Placement goes on the child node and leaves the vertices alone, so one mesh can serve many
// parts. Shaped bakes it into a new mesh instead.
eng::MeshRenderer& Part(eng::Node& parent, const std::string& name, MeshPtr mesh, MaterialPtr material, Vec3 position,
                        Vec3 euler, Vec3 scale) {
  eng::Node& n = parent.CreateChild(name);
  n.SetLocalPosition(position);
  n.SetLocalEulerAngles(euler);
  n.SetLocalScale(scale);
  return n.AddComponent<eng::MeshRenderer>(std::move(mesh), std::move(material));
}

// Maps 0..1 linearly into the given window: u 0.25 with u0 0.5 and u1 1 becomes 0.625. It changes
// the mesh in place, so a mesh already shared would change for all its users, and a second call
// compounds the first.
void RemapUV(eng::Mesh& mesh, float u0, float u1, float v0, float v1) {
  for (auto& v : mesh.vertices) v.uv = {u0 + (u1 - u0) * v.uv.x, v0 + (v1 - v0) * v.uv.y};
  mesh.Touch();
}

void PinUV(eng::Mesh& mesh, Vec2 uv) {
  for (auto& v : mesh.vertices) v.uv = uv;
  mesh.Touch();
}

void ProjectUV(eng::Mesh& mesh, float tilesPerUnit) {
  for (auto& v : mesh.vertices) {
    const Vec3 n = glm::abs(v.normal), p = v.position * tilesPerUnit;
    // Projects along the normal's largest axis, with ties going to y and then x. Normals must
    // already be set, and a vertex shared by faces in different directions gets a single choice.
    if (n.y >= n.x && n.y >= n.z)
      v.uv = {p.x, p.z};
    else if (n.x >= n.z)
      v.uv = {p.z, p.y};
    else
      v.uv = {p.x, p.y};
  }
  mesh.Touch();
}

MeshPtr Shaped(MeshPtr mesh, Vec3 position, Vec3 euler, Vec3 scale, Color color) {
  return eng::MeshBuilder().Add(*mesh, eng::ComposeTRS(position, euler, scale), color).Build(mesh->name);
}

namespace {

// Adds a triangle facing the way its vertex normals say (see Mesh: front faces
// have cross(b - a, c - a) pointing out).
void Tri(eng::Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  const auto& v = m.vertices;
  const Vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
  // Drops triangles without area, such as those at a lathe's tip where a whole ring falls on one
  // point; they have no direction to compare.
  if (glm::dot(face, face) < 1e-14f) return;
  if (glm::dot(face, v[a].normal + v[b].normal + v[c].normal) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

}  // namespace

// Turns a profile of radius and height about the y axis, with angles in degrees from +z towards
// +x. An upward walk gives outward normals and a downward one inward. Fewer than two points give
// an empty mesh, and fewer than three segments are raised to three.
MeshPtr Lathe(const std::vector<LathePoint>& profile, int segments, float a0, float a1) {
  auto m = std::make_shared<eng::Mesh>();
  const size_t n = profile.size();
  if (n < 2) return m;
  segments = std::max(3, segments);
  // Normals per profile segment, (outward, up) for a profile walked upwards.
  std::vector<Vec2> segNormal(n - 1, Vec2(1, 0));
  std::vector<float> along(n, 0.0f);
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vec2 t(profile[i + 1].radius - profile[i].radius, profile[i + 1].y - profile[i].y);
    const float len = glm::length(t);
    // The tangent turned a quarter clockwise: straight up (0, 1) becomes outward (1, 0). A
    // zero-length segment keeps the default and is skipped later.
    if (len > 1e-6f) segNormal[i] = Vec2(t.y, -t.x) / len;
    along[i + 1] = along[i] + len;
  }
  const float total = std::max(along[n - 1], 1e-6f);
  // One column more than there are segments, so the closing seam has its own vertices and u can
  // reach 1 without wrapping back.
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  // Two vertex rings per point: one for the segment below, one for the one
  // above, so repeated points give hard edges while smooth runs share normals.
  auto ringNormal = [&](size_t i, bool below) {
    const bool hasBelow = i > 0 && along[i] - along[i - 1] > 1e-6f;
    const bool hasAbove = i + 1 < n && along[i + 1] - along[i] > 1e-6f;
    Vec2 nrm(0.0f);
    // 0.7 is roughly the cosine of 45 degrees: gentler bends average the two normals, and sharper
    // ones keep a separate normal on each side even without a repeated point.
    if (hasBelow && hasAbove && glm::dot(segNormal[i - 1], segNormal[i]) > 0.7f)
      nrm = segNormal[i - 1] + segNormal[i];
    else if (below && hasBelow)
      nrm = segNormal[i - 1];
    else if (hasAbove)
      nrm = segNormal[i];
    else if (hasBelow)
      nrm = segNormal[i - 1];
    const float len = glm::length(nrm);
    return len > 1e-6f ? nrm / len : Vec2(1, 0);
  };
  for (size_t i = 0; i < n; ++i)
    for (int side = 0; side < 2; ++side) {
      const Vec2 pn = ringNormal(i, side == 0);
      for (int s = 0; s <= segments; ++s) {
        const float a = (a0 + (a1 - a0) * s / segments) * eng::kDeg2Rad;
        const Vec3 dir(std::sin(a), 0.0f, std::cos(a));
        eng::MeshVertex v;
        v.position = dir * profile[i].radius + Vec3(0, profile[i].y, 0);
        v.normal = glm::normalize(dir * pn.x + Vec3(0, pn.y, 0));
        v.uv = {static_cast<float>(s) / segments, along[i] / total};
        v.color = profile[i].color;
        m->vertices.push_back(v);
      }
    }
  for (size_t i = 0; i + 1 < n; ++i) {
    if (along[i + 1] - along[i] <= 1e-6f) continue;
    // Joins the upper ring of point i to the lower ring of point i + 1. With 16 segments the
    // stride is 17, so i = 1 starts at vertices 51 and 68.
    const uint32_t lo = static_cast<uint32_t>(i * 2 + 1) * stride, hi = static_cast<uint32_t>((i + 1) * 2) * stride;
    for (int s = 0; s < segments; ++s) {
      Tri(*m, lo + s, lo + s + 1, hi + s + 1);
      Tri(*m, lo + s, hi + s + 1, hi + s);
    }
  }
  m->Touch();
  return m;
}

MeshPtr Extrude(const std::vector<Vec2>& outline, float depth, Color color) {
  auto m = std::make_shared<eng::Mesh>();
  if (outline.size() < 3) return m;
  Vec2 centre(0.0f);
  for (Vec2 p : outline) centre += p;
  // Both caps fan out from this average, so the outline must be visible from it in every
  // direction, as a star's is.
  centre /= static_cast<float>(outline.size());
  const float h = depth * 0.5f;
  auto push = [&](Vec3 p, Vec3 nrm, Vec2 uv) {
    m->vertices.push_back({p, nrm, uv, color});
    return static_cast<uint32_t>(m->vertices.size() - 1);
  };
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 nrm(0, 0, side);
    const uint32_t c = push({centre, side * h}, nrm, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(m->vertices.size());
    for (Vec2 p : outline) push({p, side * h}, nrm, p);
    for (size_t i = 0; i < outline.size(); ++i)
      Tri(*m, c, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>((i + 1) % outline.size()));
  }
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    // Neighbouring outline points must differ, since a zero-length edge has no direction to
    // normalise.
    const Vec2 e = glm::normalize(b - a);
    Vec3 nrm(e.y, -e.x, 0);
    // Flipping the normal away from the centre lets the outline run either way round. Each wall
    // has four vertices of its own, which keeps the edges hard.
    if (glm::dot(Vec2(nrm), (a + b) * 0.5f - centre) < 0.0f) nrm = -nrm;
    const uint32_t q0 = push({a, -h}, nrm, {0, 0}), q1 = push({b, -h}, nrm, {1, 0});
    const uint32_t q2 = push({b, h}, nrm, {1, 1}), q3 = push({a, h}, nrm, {0, 1});
    Tri(*m, q0, q1, q2);
    Tri(*m, q0, q2, q3);
  }
  m->Touch();
  return m;
}

MeshPtr Faceted(const eng::Mesh& mesh, float jitter, uint32_t seed) {
  auto out = std::make_shared<eng::Mesh>();
  out->name = mesh.name;
  auto moved = [&](Vec3 p) {
    if (jitter <= 0.0f) return p;
    // Hash of the rounded position, so coincident corners move together.
    const auto q = glm::ivec3(glm::round(p * 1000.0f));
    // The shift depends on the position and seed alone, so repeated builds match and corners that
    // met still meet, without cracks. Negative coordinates wrap to unsigned, which is well
    // defined.
    uint32_t h = static_cast<uint32_t>(q.x) * 73856093u ^ static_cast<uint32_t>(q.y) * 19349663u ^
                 static_cast<uint32_t>(q.z) * 83492791u ^ seed * 2654435761u;
    Vec3 d;
    for (int k = 0; k < 3; ++k) {
      h = h * 1664525u + 1013904223u;
      // The top 24 bits become a fraction from 0 to just under 1, then a shift between -jitter and
      // +jitter on each axis.
      d[k] = (static_cast<float>(h >> 8) / 16777216.0f * 2.0f - 1.0f) * jitter;
    }
    return p + d;
  };
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      // Every corner gets its own vertex, so the normals recalculated below are flat for each
      // triangle instead of averaged.
      eng::MeshVertex v = mesh.vertices[mesh.indices[i + k]];
      v.position = moved(v.position);
      out->vertices.push_back(v);
      out->indices.push_back(static_cast<uint32_t>(out->vertices.size() - 1));
    }
  out->RecalculateNormals();
  out->Touch();
  return out;
}

std::vector<Vec2> StarOutline(float outer, float inner, int points) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    // Starts at the top and runs counter-clockwise, alternating outer and inner radius: five
    // points give ten corners 36 degrees apart.
    const float a = eng::kPi * 0.5f + eng::kPi * i / points;
    const float r = i % 2 == 0 ? outer : inner;
    out.emplace_back(std::cos(a) * r, std::sin(a) * r);
  }
  return out;
}

ModelInfo Finish(eng::Node& root, eng::MeshRenderer* main, Footprint footprint) {
  ModelInfo info;
  info.root = &root;
  info.main = main;
  // Collects what hangs under root at this moment, so parts added afterwards are missing from the
  // list.
  root.GetComponentsInChildren<eng::MeshRenderer>(info.renderers, true);
  info.footprint = footprint;
  return info;
}

}  // namespace art::kit
