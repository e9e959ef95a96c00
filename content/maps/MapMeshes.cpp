/*
 * Generates the map's prop and ground meshes in code. The props are assembled from coloured
 * primitives inside a kit lambda, so a repeated name returns the existing mesh, while GroundQuad
 * and GroundRing bypass the kit and make a new mesh on each call. Flat shading comes from giving
 * triangles unshared corners, either through Facet or directly in ConvexSolid.
 */
#include "content/maps/MapMeshes.h"

#include <cmath>

#include "engine/render/MeshBuilder.h"

namespace content::maps {

namespace {

using eng::Color;
using eng::Vec3;

// A convex solid from corner points and faces; windings are set from the
// solid's centre so the faces point outwards.
eng::Mesh ConvexSolid(const std::vector<Vec3>& corners, const std::vector<std::vector<int>>& faces) {
  // The average of the corners lies inside a convex solid, which makes it a valid reference for
  // telling outwards from inwards.
  Vec3 centre(0.0f);
  for (const Vec3& c : corners) centre += c;
  centre /= static_cast<float>(corners.size());
  eng::Mesh m;
  for (const auto& f : faces)
    for (size_t i = 1; i + 1 < f.size(); ++i) {
      // Fans each face from its first corner: {0, 1, 2, 3} gives 0 1 2 and 0 2 3. Corners must
      // therefore run in order around the face, in either direction.
      Vec3 a = corners[f[0]], b = corners[f[i]], c = corners[f[i + 1]];
      // A normal pointing back at the centre means the winding is reversed; swapping two corners
      // turns it round.
      if (glm::dot(glm::cross(b - a, c - a), a - centre) < 0) std::swap(b, c);
      const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
      for (const Vec3& p : {a, b, c}) {
        m.vertices.push_back({p, n, {p.x + p.z, p.y}, Color::White()});
        m.indices.push_back(static_cast<uint32_t>(m.vertices.size() - 1));
      }
    }
  m.Touch();
  return m;
}

// Roof prism: base 1 x 1 at y 0, ridge along x at y 1.
eng::Mesh Prism() {
  // Faces in order: base, the two gable ends at x -0.5 and 0.5, then the slopes towards +z and -z.
  return ConvexSolid(
      {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {-0.5f, 1, 0}, {0.5f, 1, 0}},
      {{0, 1, 2, 3}, {0, 3, 4}, {1, 5, 2}, {3, 2, 5, 4}, {0, 4, 5, 1}});
}

eng::Mesh FacetedCone(float radius, float height, int segments) {
  return *Facet(*eng::CreateConeMesh(radius, height, segments), "");
}
eng::Mesh FacetedSphere(float radius, int segments, int rings) {
  return *Facet(*eng::CreateSphereMesh(radius, segments, rings), "");
}

}  // namespace

eng::MeshPtr Facet(const eng::Mesh& smooth, const std::string& name) {
  auto m = std::make_shared<eng::Mesh>();
  m->name = name;
  m->vertices.reserve(smooth.indices.size());
  for (uint32_t i : smooth.indices) {
    // Copies the whole vertex, so UV and colour survive. With no vertex shared, the recalculated
    // normals cannot blend across neighbouring faces.
    m->vertices.push_back(smooth.vertices[i]);
    m->indices.push_back(static_cast<uint32_t>(m->vertices.size() - 1));
  }
  m->RecalculateNormals();
  return m;
}

eng::MeshPtr BushMesh(MapKit& kit) {
  return kit.Mesh("Bush", [] {
    eng::MeshBuilder b;
    // The radius of 1.4 is squashed to 1.12 in height around y 0.9, so the underside sinks 0.22
    // into the ground and leaves no gap.
    b.Add(FacetedSphere(1.4f, 6, 4), eng::ComposeTRS({0, 0.9f, 0}, Vec3(0), Vec3(1.2f, 0.8f, 1.0f)),
          {0.32f, 0.70f, 0.30f, 1});
    b.Add(FacetedSphere(0.9f, 6, 4), eng::ComposeTRS({0.9f, 0.7f, 0.5f}), {0.40f, 0.78f, 0.34f, 1});
    const Color petals[] = {{1, 0.45f, 0.6f, 1}, {1, 0.9f, 0.3f, 1}, {1, 1, 1, 1}};
    for (int i = 0; i < 5; ++i) {
      // Steps of 1.3 radians spread five blossoms over almost a full turn, the last at 5.2.
      // Heights alternate between 1.2 and 1.35.
      const float a = i * 1.3f;
      b.AddBox({std::sin(a) * 1.2f, 1.2f + 0.15f * (i % 2), std::cos(a) * 1.0f}, Vec3(0.28f), petals[i % 3],
               Vec3(30, a * 50, 10));
    }
    return b.Build();
  });
}

eng::MeshPtr BlockMesh(MapKit& kit, const std::string& name, Color side, Color top) {
  // Colours are not part of the key, so each colour pair needs its own name.
  return kit.Mesh(name, [side, top] {
    eng::MeshBuilder b;
    // The body ends and the cap begins at y 0.38. Both stretch with the node: at height 2.2 the
    // cap is 0.264 thick.
    b.AddBox({0, -0.06f, 0}, {1, 0.88f, 1}, side);
    b.AddBox({0, 0.44f, 0}, {1.0f, 0.12f, 1.0f}, top);
    return b.Build();
  });
}

eng::MeshPtr MountainMesh(MapKit& kit, int variant) {
  return kit.Mesh("Mountain" + std::to_string(variant), [variant] {
    eng::MeshBuilder b;
    const Color rock = variant % 2 ? Color{0.55f, 0.62f, 0.80f, 1} : Color{0.48f, 0.66f, 0.60f, 1};
    b.Add(FacetedCone(1.0f, 1.0f, 7), eng::ComposeTRS({0, 0.5f, 0}, Vec3(0, variant * 17.0f, 0)), rock);
    // Variant 2 stays bare. The cap has the same slope and yaw as the peak but its tip is at
    // 1.003, so it lies just outside the rock instead of in the same surface.
    if (variant != 2)
      b.Add(FacetedCone(0.32f, 0.32f, 7), eng::ComposeTRS({0, 0.843f, 0}, Vec3(0, variant * 17.0f, 0)),
            {0.97f, 0.98f, 1.0f, 1});
    return b.Build();
  });
}

eng::MeshPtr GatehouseMesh(MapKit& kit) {
  return kit.Mesh("Gatehouse", [] {
    eng::MeshBuilder b;
    const Color stone{0.82f, 0.78f, 0.74f, 1}, dark{0.66f, 0.62f, 0.60f, 1}, roof{0.92f, 0.32f, 0.28f, 1};
    // Towers either side of a 6 x 8 opening; the block above it is where the raised door goes.
    for (float x : {-4.4f, 4.4f}) {
      b.AddBox({x, 9.5f, 0}, {2.8f, 19.0f, 3.4f}, stone);
      // The quarter turn runs the ridge along z. Scale applies before it, so 3.8 becomes the depth
      // and 3.2 the width, a 0.2 overhang all round the 2.8 by 3.4 tower.
      b.Add(Prism(), eng::ComposeTRS({x, 19.0f, 0}, Vec3(0, 90, 0), Vec3(3.8f, 2.2f, 3.2f)), roof);
    }
    // Covers y 8.0 to 18.4, which sets the top of the opening; the three small blocks that follow
    // stand on it.
    b.AddBox({0, 13.2f, 0}, {6.0f, 10.4f, 2.8f}, dark);
    for (float x : {-2.2f, 0.0f, 2.2f}) b.AddBox({x, 18.8f, 0}, {1.0f, 0.8f, 2.8f}, stone);
    b.AddBox({0, 8.2f, 1.45f}, {6.4f, 0.4f, 0.2f}, stone);
    return b.Build();
  });
}

eng::MeshPtr GroundQuad(const std::string& name, eng::Vec2 size, eng::Vec2 uvScale) {
  auto m = std::make_shared<eng::Mesh>();
  m->name = name;
  // size.y is the extent along z. The quad is centred on its origin, so callers place it by its
  // middle.
  const float hx = size.x / 2, hz = size.y / 2;
  const Vec3 up(0, 1, 0);
  m->vertices = {{{-hx, 0, -hz}, up, {0, 0}, Color::White()},
                 {{hx, 0, -hz}, up, {uvScale.x, 0}, Color::White()},
                 {{hx, 0, hz}, up, {uvScale.x, uvScale.y}, Color::White()},
                 {{-hx, 0, hz}, up, {0, uvScale.y}, Color::White()}};
  // Up-facing in this left-handed world: cross(b - a, c - a) must point +y.
  m->indices = {0, 2, 1, 0, 3, 2};
  m->Touch();
  return m;
}

eng::MeshPtr GroundRing(const std::string& name, float inner, float outer, int segments, float tile) {
  auto m = std::make_shared<eng::Mesh>();
  m->name = name;
  // Runs one step past the last segment so the closing quad has its own end pair: 4 segments give
  // 10 vertices. Inner points get even indices, outer points odd ones.
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * eng::kPi * s / segments;
    for (float r : {inner, outer}) {
      const Vec3 p(std::sin(a) * r, 0, std::cos(a) * r);
      // UVs follow position, not angle, so the texture lies straight across the ring: with tile 4,
      // a point at x 10 gets u 2.5.
      m->vertices.push_back({p, {0, 1, 0}, {p.x / tile, p.z / tile}, Color::White()});
    }
  }
  for (int s = 0; s < segments; ++s) {
    const uint32_t i = static_cast<uint32_t>(s * 2);
    // Two triangles per segment; i + 2 and i + 3 are the inner and outer points of the next step.
    for (uint32_t k : {i, i + 1, i + 3, i, i + 3, i + 2}) m->indices.push_back(k);
  }
  // Keep every triangle facing up whatever the sweep direction.
  for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
    const Vec3 a = m->vertices[m->indices[t]].position, b = m->vertices[m->indices[t + 1]].position,
               c = m->vertices[m->indices[t + 2]].position;
    if (glm::cross(b - a, c - a).y < 0) std::swap(m->indices[t + 1], m->indices[t + 2]);
  }
  m->Touch();
  return m;
}

}  // namespace content::maps
