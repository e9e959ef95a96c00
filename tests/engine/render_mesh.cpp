// Procedural meshes and the composite builder.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/MeshBuilder.h"

namespace {

using eng::Mesh;
using eng::MeshPtr;
using eng::Vec3;

// Checks generated shapes for exact counts, bounds and facing, then the builder that merges shapes
// and the transform applied to bounds. Each table row pairs a function that makes a mesh with the
// numbers expected of it. ExpectWellFormed covers what holds for any shape, so the clamped, merged
// and mirrored meshes go through it as well.
struct Case {
  const char* name;
  std::function<MeshPtr()> make;
  size_t vertices;
  size_t triangles;
  Vec3 min, max;
};

// Every triangle's corners are real vertices, its winding shows the front
// (cross(b-a, c-a)) on the side its normals point to, and normals are unit.
void ExpectWellFormed(const Mesh& m, const std::string& label) {
  // Checked first because the loop below reads three indices at a time. A failed ASSERT leaves
  // only this helper, so the calling test carries on.
  ASSERT_EQ(m.indices.size() % 3, 0u) << label;
  for (const auto& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << label;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    // The range checks have to precede the lookups, or a bad index would read past the vertices.
    ASSERT_LT(m.indices[i], m.vertices.size()) << label;
    ASSERT_LT(m.indices[i + 1], m.vertices.size()) << label;
    ASSERT_LT(m.indices[i + 2], m.vertices.size()) << label;
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    // Its length is twice the triangle's area, so zero means that corners coincide or lie on one
    // line.
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(face), 0.0f) << label << " has a degenerate triangle " << i / 3;
    // The three normals are summed because on a curved surface they differ from the flat face's
    // direction; only their combined side has to agree with it.
    ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f)
        << label << " triangle " << i / 3 << " faces inwards";
  }
}

TEST(Primitives, CountsBoundsAndNormals) {
  // Round shapes repeat the seam column, so 8 segments take 9 vertices per row. The sphere has 9 *
  // 7 vertices, and its 8 * 6 * 2 triangles lose 8 at each pole, where a segment needs one
  // triangle instead of two. The capsule follows the same rule with 5 bands. A cap takes 10
  // vertices, 9 on the rim and one in the centre, separate from the side's because its normals
  // differ.
  const Case cases[] = {
      {"box",
       [] {
         // Each of the 6 faces has its own 4 vertices, giving 24, since a shared corner could not
         // carry three normals.
         return eng::CreateBoxMesh({2, 1, 4});
       },
       24,
       12,
       {-1, -0.5f, -2},
       {1, 0.5f, 2}},
      {"sphere",
       [] { return eng::CreateSphereMesh(0.5f, 8, 6); },
       9 * 7,
       8 * 6 * 2 - 16,
       {-0.5f, -0.5f, -0.5f},
       {0.5f, 0.5f, 0.5f}},
      {"capsule",
       [] { return eng::CreateCapsuleMesh(0.5f, 2.0f, 8, 2); },
       9 * 6,
       8 * 5 * 2 - 16,
       {-0.5f, -1, -0.5f},
       {0.5f, 1, 0.5f}},
      {"cylinder",
       [] { return eng::CreateCylinderMesh(0.5f, 2.0f, 8); },
       9 * 2 + 2 * 10,
       16 + 16,
       {-0.5f, -1, -0.5f},
       {0.5f, 1, 0.5f}},
      {"cone",
       [] { return eng::CreateConeMesh(0.5f, 1.0f, 8); },
       9 * 2 + 10,
       8 + 8,
       {-0.5f, -0.5f, -0.5f},
       {0.5f, 0.5f, 0.5f}},
      {"plane",
       [] {
         // Three divisions a side give 4 * 4 vertices and 3 * 3 * 2 triangles.
         return eng::CreatePlaneMesh({10, 6}, 3);
       },
       16,
       18,
       {-5, 0, -3},
       {5, 0, 3}},
      {"quad",
       [] {
         return eng::CreateQuadMesh({2, 1});
       },
       4,
       2,
       {-1, -0.5f, 0},
       {1, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    const MeshPtr m = c.make();
    EXPECT_EQ(m->vertices.size(), c.vertices) << c.name;
    EXPECT_EQ(m->TriangleCount(), c.triangles) << c.name;
    ExpectWellFormed(*m, c.name);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(m->LocalBounds().Min()[k], c.min[k], 1e-3f) << c.name << " axis " << k;
      EXPECT_NEAR(m->LocalBounds().Max()[k], c.max[k], 1e-3f) << c.name << " axis " << k;
    }
  }
}

TEST(Primitives, FlatOnesFaceTheDocumentedWay) {
  const MeshPtr plane = eng::CreatePlaneMesh(), quad = eng::CreateQuadMesh();
  for (const auto& v : plane->vertices) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
  for (const auto& v : quad->vertices) EXPECT_EQ(v.normal, Vec3(0, 0, -1));
}

TEST(Primitives, SphereNormalsPointAwayFromTheCentre) {
  const MeshPtr m = eng::CreateSphereMesh(2.0f, 12, 8);
  for (const auto& v : m->vertices) {
    EXPECT_NEAR(glm::length(v.position), 2.0f, 1e-4f);
    // A dot product above 0.999 allows the normal to lean about 2.5 degrees from the radius.
    EXPECT_GT(glm::dot(v.normal, glm::normalize(v.position)), 0.999f);
  }
}

TEST(Primitives, DegenerateArgumentsStillGiveAClosedShape) {
  // Too few segments are raised to the minimum rather than producing nothing.
  for (const MeshPtr& m : {eng::CreateSphereMesh(0.5f, 1, 1), eng::CreateCylinderMesh(0.5f, 1.0f, 0),
                           eng::CreateConeMesh(0.5f, 1.0f, -4), eng::CreateCapsuleMesh(0.5f, 0.1f, 2, 0)}) {
    // A mesh without triangles would pass ExpectWellFormed, so emptiness is ruled out separately.
    EXPECT_GT(m->TriangleCount(), 0u) << m->name;
    ExpectWellFormed(*m, m->name);
  }
  // A capsule shorter than its diameter becomes a sphere of that diameter.
  EXPECT_NEAR(eng::CreateCapsuleMesh(0.5f, 0.1f)->LocalBounds().extents.y, 0.5f, 1e-4f);
}

TEST(MeshBuilder, AppendsTransformedTintedParts) {
  eng::MeshBuilder b;
  b.AddBox({0, 0.5f, 0}, Vec3(1.0f), {1, 0, 0, 1});
  b.AddCone({0, 2, 0}, 0.5f, 1.0f, {0, 1, 0, 0.5f}, 6);
  const size_t boxVerts = eng::CreateBoxMesh()->vertices.size();
  const MeshPtr m = b.Build("Prop");
  EXPECT_EQ(m->name, "Prop");
  EXPECT_EQ(m->vertices.size(), boxVerts + eng::CreateConeMesh(0.5f, 1.0f, 6)->vertices.size());
  EXPECT_EQ(m->TriangleCount(), 12u + eng::CreateConeMesh(0.5f, 1.0f, 6)->TriangleCount());
  ExpectWellFormed(*m, "prop");
  // Parts are appended in call order, so the first vertex belongs to the box and the last to the
  // cone.
  EXPECT_EQ(m->vertices.front().color, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(m->vertices.back().color, (eng::Color{0, 1, 0, 0.5f}));
  // Positions are centres: the box spans y 0 to 1, and the cone 2 - 0.5 to 2 + 0.5, so the whole
  // reaches from 0 to 2.5.
  EXPECT_NEAR(m->LocalBounds().Min().y, 0.0f, 1e-4f);
  EXPECT_NEAR(m->LocalBounds().Max().y, 2.5f, 1e-4f);
  // The builder starts over after Build.
  EXPECT_EQ(b.VertexCount(), 0u);
}

TEST(MeshBuilder, ScaledAndMirroredPartsKeepUnitNormalsAndOutwardFaces) {
  eng::MeshBuilder b;
  b.Add(*eng::CreateSphereMesh(0.5f, 8, 6), eng::ComposeTRS({0, 0, 0}, Vec3(0.0f), {3, 1, 1}));
  // The negative x scale mirrors the box, which reverses its winding; the triangles must be turned
  // back or they would face inwards.
  b.Add(*eng::CreateBoxMesh(), eng::ComposeTRS({5, 0, 0}, Vec3(0, 30, 0), {-1, 2, 1}));
  const MeshPtr m = b.Build();
  ExpectWellFormed(*m, "scaled and mirrored");
  // Stretching a sphere along x gives the ellipsoid's normals, (x/9, y, z).
  const size_t sphereVerts = eng::CreateSphereMesh(0.5f, 8, 6)->vertices.size();
  // The sphere was added first, so its vertices fill the start of the merged mesh. The 9 is the x
  // scale of 3 squared.
  for (size_t i = 0; i < sphereVerts; ++i) {
    const Vec3 p = m->vertices[i].position;
    EXPECT_GT(glm::dot(m->vertices[i].normal, glm::normalize(Vec3(p.x / 9.0f, p.y, p.z))), 0.999f) << i;
  }
}

TEST(Bounds, TransformedHoldsTheRotatedBox) {
  const eng::Bounds b{{1, 0, 0}, {1, 0.5f, 0.25f}};
  const eng::Bounds r = b.Transformed(eng::ComposeTRS({0, 2, 0}, Vec3(0, 90, 0), Vec3(2.0f)));
  // Yaw 90 turns +x to -z and swaps the x and z extents.
  EXPECT_NEAR(r.center.x, 0.0f, 1e-4f);
  // The centre (1, 0, 0) turns to (0, 0, -1), doubles to (0, 0, -2) and moves up to (0, 2, -2).
  // The extents swap to (0.25, 0.5, 1) and double to (0.5, 1, 2).
  EXPECT_NEAR(r.center.y, 2.0f, 1e-4f);
  EXPECT_NEAR(r.center.z, -2.0f, 1e-4f);
  EXPECT_NEAR(r.extents.x, 0.5f, 1e-4f);
  EXPECT_NEAR(r.extents.y, 1.0f, 1e-4f);
  EXPECT_NEAR(r.extents.z, 2.0f, 1e-4f);
}

}  // namespace
