// The procedural primitives: sizes match the usual unit primitives (box 1,
// sphere diameter 1, capsule and cylinder 2 high and 1 wide, plane 10 by 10).
#include <cmath>

#include "engine/render/Mesh.h"

namespace eng {

namespace {

// The returned index is how generators refer to the vertex when they build triangles.
uint32_t Push(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.vertices.push_back({p, n, uv, Color::White()});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Adds a triangle, flipping it when its winding disagrees with its normals,
// so every generator only has to get positions and normals right.
void Tri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  const MeshVertex& va = m.vertices[a];
  const Vec3 face = glm::cross(m.vertices[b].position - va.position, m.vertices[c].position - va.position);
  const Vec3 n = va.normal + m.vertices[b].normal + m.vertices[c].normal;
  // A dot product of exactly zero, as for a triangle without area, keeps the order given.
  if (glm::dot(face, n) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners must run around the outline in either direction. The split goes along a to c, and Tri
// settles the winding of each half.
void Quad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  Tri(m, a, b, c);
  Tri(m, a, c, d);
}

// Must come after the last vertex is pushed, since Touch computes the bounds from the vertices
// present at that moment.
MeshPtr Finish(MeshPtr m, const char* name) {
  m->name = name;
  m->Touch();
  return m;
}

// A surface of revolution around y from a profile of (radius, y, normal) rings.
struct Ring {
  float radius;
  float y;
  Vec2 normal;  // (outward, up) in the profile plane
  float v;      // texture v
};

// Each ring gets segments + 1 vertices: the last repeats the first position but with u = 1.
// Sharing one vertex there would squeeze the whole texture backwards into the last segment. With
// 16 segments a ring holds 17 vertices.
void Revolve(Mesh& m, const std::vector<Ring>& rings, int segments) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (const Ring& r : rings)
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * s / segments;
      const Vec3 dir(std::sin(a), 0.0f, std::cos(a));
      // Turns the profile normal into 3D: its x part points away from the axis and its y part goes
      // up.
      Vec3 n = dir * r.normal.x + Vec3(0, r.normal.y, 0);
      const float len = glm::length(n);
      n = len > 0 ? n / len : Vec3(0, 1, 0);
      Push(m, dir * r.radius + Vec3(0, r.y, 0), n, {static_cast<float>(s) / segments, r.v});
    }
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    // A band of no height (a capsule squashed into a sphere) has no area.
    if (rings[i].y == rings[i + 1].y && rings[i].radius == rings[i + 1].radius) continue;
    for (int s = 0; s < segments; ++s) {
      // Vertices lie ring after ring, so adding stride moves to the same column one ring up.
      const uint32_t a = base + static_cast<uint32_t>(i) * stride + s;
      const uint32_t b = a + stride;
      // Degenerate triangles at the poles are skipped.
      if (rings[i].radius > 1e-6f) Tri(m, a, a + 1, b + 1);
      // A band touching a pole yields one triangle per segment instead of two, so a sphere of 16
      // segments and 10 rings has 8 * 32 + 2 * 16 = 288. The test uses a small threshold because
      // the sine of pi in floats is not exactly zero.
      if (rings[i + 1].radius > 1e-6f) Tri(m, a, b + 1, b);
    }
  }
}

// The disc has its own rim vertices even where a side wall ends at the same place, because the two
// need different normals for a hard edge.
void Disc(Mesh& m, float radius, float y, bool up, int segments) {
  const Vec3 n(0, up ? 1.0f : -1.0f, 0);
  const uint32_t centre = Push(m, {0, y, 0}, n, {0.5f, 0.5f});
  const uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * s / segments;
    Push(m, {std::sin(a) * radius, y, std::cos(a) * radius}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  // The same index order serves both facings, since Tri flips triangles to match n.
  for (int s = 0; s < segments; ++s) Tri(m, centre, first + s, first + s + 1);
}

}  // namespace

MeshPtr CreateBoxMesh(Vec3 size) {
  auto m = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  // Each face: normal, and two axes spanning it.
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // The cross product with y vanishes for the top and bottom faces, so those take x instead. For
    // the four side faces v comes out as +y, which keeps the texture upright.
    const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::cross(Vec3(0, 1, 0), n);
    const Vec3 v = glm::cross(n, u);
    Vec3 c[4];
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
    uint32_t idx[4];
    for (int k = 0; k < 4; ++k) {
      // Works on a cube reaching from -1 to 1, then scales per axis: size (2, 4, 6) moves corner
      // (1, 1, 1) to (1, 2, 3).
      c[k] = (n + u * su[k] + v * sv[k]) * h;
      // Faces share no vertices, which makes 24 in all, so each face has a flat normal and the
      // full texture.
      idx[k] = Push(*m, c[k], n, uv[k]);
    }
    Quad(*m, idx[0], idx[1], idx[2], idx[3]);
  }
  return Finish(m, "Box");
}

MeshPtr CreateSphereMesh(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  auto m = std::make_shared<Mesh>();
  std::vector<Ring> profile;
  for (int r = 0; r <= rings; ++r) {
    const float phi = kPi * r / rings;  // 0 at the bottom pole
    // From straight down at phi 0, through outward at half pi, to straight up at pi. On a sphere
    // the position is this normal times the radius.
    const Vec2 n(std::sin(phi), -std::cos(phi));
    profile.push_back({radius * n.x, radius * n.y, n, static_cast<float>(r) / rings});
  }
  Revolve(*m, profile, segments);
  return Finish(m, "Sphere");
}

MeshPtr CreateCapsuleMesh(float radius, float height, int segments, int capRings) {
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  // The caps alone need two radii. A height of 0.8 with radius 0.5 becomes 1.0, which leaves no
  // straight part and gives a sphere.
  height = std::max(height, 2.0f * radius);
  const float half = height * 0.5f - radius;  // centre of each cap
  auto m = std::make_shared<Mesh>();
  std::vector<Ring> profile;
  for (int r = 0; r <= capRings; ++r) {
    const float phi = 0.5f * kPi * r / capRings;
    const Vec2 n(std::sin(phi), -std::cos(phi));
    const float y = -half + radius * n.y;
    // Texture v follows height instead of ring number, so it isn't stretched differently on caps
    // and wall.
    profile.push_back({radius * n.x, y, n, (y + height * 0.5f) / height});
  }
  // The upper cap starts with its own equator ring; the band between the two equators is the
  // straight wall. With radius 0.5 and height 2 it spans y from -0.5 to 0.5.
  for (int r = 0; r <= capRings; ++r) {
    const float phi = 0.5f * kPi + 0.5f * kPi * r / capRings;
    const Vec2 n(std::sin(phi), -std::cos(phi));
    const float y = half + radius * n.y;
    profile.push_back({radius * n.x, y, n, (y + height * 0.5f) / height});
  }
  Revolve(*m, profile, segments);
  return Finish(m, "Capsule");
}

MeshPtr CreateCylinderMesh(float radius, float height, int segments) {
  segments = std::max(3, segments);
  auto m = std::make_shared<Mesh>();
  const float h = height * 0.5f;
  // Both rings have purely outward normals, so the wall shades smoothly around and stays straight
  // in y.
  Revolve(*m, {{radius, -h, {1, 0}, 0.0f}, {radius, h, {1, 0}, 1.0f}}, segments);
  Disc(*m, radius, h, true, segments);
  Disc(*m, radius, -h, false, segments);
  return Finish(m, "Cylinder");
}

MeshPtr CreateConeMesh(float radius, float height, int segments) {
  segments = std::max(3, segments);
  auto m = std::make_shared<Mesh>();
  const float h = height * 0.5f;
  // The side's normal leans up by the slope; the tip ring has zero radius.
  const Vec2 n = glm::normalize(Vec2(height, radius));
  // For radius 0.5 and height 1 the normal is (0.894, 0.447), at right angles to the slope (-0.5,
  // 1). The tip still has one vertex per column, each with the normal of its own direction.
  Revolve(*m, {{radius, -h, n, 0.0f}, {0.0f, h, n, 1.0f}}, segments);
  Disc(*m, radius, -h, false, segments);
  return Finish(m, "Cone");
}

MeshPtr CreatePlaneMesh(Vec2 size, int cells) {
  cells = std::max(1, cells);
  auto m = std::make_shared<Mesh>();
  // A side of n cells needs n + 1 vertices: 10 cells make 121 vertices and 200 triangles.
  const uint32_t stride = static_cast<uint32_t>(cells + 1);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      const float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
      Push(*m, {(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
    }
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      // Rows are stored one after another. With 2 cells the stride is 3, and the cell at x = 1, z
      // = 1 uses vertices 4, 5, 8 and 7.
      const uint32_t a = static_cast<uint32_t>(z) * stride + x;
      Quad(*m, a, a + 1, a + 1 + stride, a + stride);
    }
  return Finish(m, "Plane");
}

MeshPtr CreateQuadMesh(Vec2 size) {
  auto m = std::make_shared<Mesh>();
  const Vec3 n(0, 0, -1);
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  const uint32_t a = Push(*m, {-hx, -hy, 0}, n, {0, 0});
  const uint32_t b = Push(*m, {hx, -hy, 0}, n, {1, 0});
  const uint32_t c = Push(*m, {hx, hy, 0}, n, {1, 1});
  const uint32_t d = Push(*m, {-hx, hy, 0}, n, {0, 1});
  // In this order the cross product points to +z, against the normals, so Tri swaps two corners of
  // both triangles.
  Quad(*m, a, b, c, d);
  return Finish(m, "Quad");
}

}  // namespace eng
