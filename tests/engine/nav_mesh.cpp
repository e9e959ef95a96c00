/*
 * Exercises the navigation mesh from end to end: collecting triangles from a node tree, baking
 * them, then asking for paths, raycasts and nearest points. The tests share a small map, a ground
 * slab split by a wall, whose dimensions give the expected lengths and distances. The last ones
 * cover reuse, first through an in-memory cache looked up by key, then through files on disk. Both
 * caches are static state that outlives a test, so those tests clear what they set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "support/Harness.h"

using namespace eng;
using testing_support::Harness;

namespace {

// Size is the full edge length, not half of it: the ground, 1 high and centred at y -0.5, has its
// top at y 0.
Node& Box(Node& parent, const char* name, Vec3 center, Vec3 size) {
  Node& n = parent.CreateChild(name);
  n.SetPosition(center);
  n.AddComponent<BoxCollider>(size);
  return n;
}

// 40 x 40 ground (top at y 0) split by a wall along x from -15 to 15 at z 0.
Node& WallMap(Scene& s) {
  Node& map = s.CreateNode("map");
  Box(map, "ground", {0, -0.5f, 0}, {40, 1, 40});
  Box(map, "wall", {0, 1.5f, 0}, {30, 3, 1});
  return map;
}

}  // namespace

TEST(NavMesh, CollectsOnlyStaticSolidGeometryOfTheMap) {
  Harness h;
  Scene& s = h.Scene();
  Node& map = WallMap(s);
  const size_t base = NavMesh::CollectGeometry(map).TriangleCount();
  // Two boxes of 6 faces, 2 triangles a face: 2 x 12.
  EXPECT_EQ(base, 24u);
  struct Case {
    const char* what;
    void (*add)(Node& map);
    size_t extra;
  } cases[] = {
      {"trigger volume", [](Node& m) { m.CreateChild("t").AddComponent<BoxCollider>(Vec3(2), Vec3(0.0f), true); }, 0},
      {"character under a body",
       [](Node& m) {
         Node& c = m.CreateChild("rival");
         // The body sits on the parent and the collider on its child, so the collector has to look
         // up the tree to leave the hull out.
         c.AddComponent<Body>();
         c.CreateChild("hull").AddComponent<CapsuleCollider>();
       },
       0},
      {"disabled collider", [](Node& m) { m.CreateChild("d").AddComponent<BoxCollider>().SetEnabled(false); }, 0},
      {"inactive node", [](Node& m) { m.CreateChild("i", false).AddComponent<BoxCollider>(); }, 0},
      {"sphere as its box", [](Node& m) { m.CreateChild("rock").AddComponent<SphereCollider>(); }, 12},
      {"mesh triangles",
       [](Node& m) {
         m.CreateChild("ramp").AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 1}}, {0, 1, 2});
       },
       1},
  };
  // Cases pile up on the same map, so the expectation is a running total: 24, then 36 with the
  // sphere's box and 37 with the ramp.
  size_t expected = base;
  for (auto& c : cases) {
    c.add(map);
    expected += c.extra;
    EXPECT_EQ(NavMesh::CollectGeometry(map).TriangleCount(), expected) << c.what;
  }
  // Layers filter too.
  map.Find("wall")->layer = 3;
  // The wall, now on layer 3, falls outside the mask and takes its 12 triangles with it: 37 - 12 =
  // 25.
  EXPECT_EQ(NavMesh::CollectGeometry(map, LayerMask::Of(0)).TriangleCount(), expected - 12);
}

TEST(NavMesh, PathsGoAroundWallsAndRaycastsStopAtThem) {
  Harness h;
  auto mesh = NavMesh::Bake(NavMesh::CollectGeometry(WallMap(h.Scene())));
  ASSERT_TRUE(mesh);
  EXPECT_GT(mesh->PolygonCount(), 2);

  std::vector<Vec3> corners;
  // Starts as true so that the check below proves FindPath wrote the flag.
  bool partial = true;
  ASSERT_TRUE(mesh->FindPath({0, 0, -8}, {0, 0, 8}, corners, &partial));
  EXPECT_FALSE(partial);
  // A straight line would have two points; going round the wall needs at least one more.
  EXPECT_GE(corners.size(), 3u);
  // Around an end of the wall (x = +-15, plus clearance): about 2 x sqrt(15.5^2 + 8^2).
  EXPECT_NEAR(NavMesh::PathLength(corners), 34.9f, 1.5f);
  EXPECT_NEAR(corners.back().z, 8.0f, 0.05f);

  Vec3 hitAt;
  EXPECT_TRUE(mesh->Raycast({0, 0, -8}, {0, 0, 8}, &hitAt));
  EXPECT_NEAR(hitAt.z, -1.0f, 0.3f);  // wall face minus the agent radius
  // x -18 is past the wall's end at -15 but still on the ground, which reaches -20.
  EXPECT_FALSE(mesh->Raycast({-18, 0, -8}, {-18, 0, 8}));

  Vec3 onMesh;
  // The query point is inside the wall, so the answer must lie beyond its face: 0.5 of half
  // thickness plus about 0.5 of clearance.
  ASSERT_TRUE(mesh->NearestPoint({0, 1, 0.2f}, 5.0f, &onMesh));
  EXPECT_NEAR(onMesh.y, 0.0f, 0.15f);
  EXPECT_GE(std::fabs(onMesh.z), 0.9f);
  EXPECT_FALSE(mesh->SamplePosition({0, 0, 60}, {1, 1, 1}, &onMesh));
}

TEST(NavMesh, UnreachableGoalEndsAtTheNearestReachablePoint) {
  Harness h;
  Node& map = WallMap(h.Scene());
  // A closed pen around (10, 10): its inside is an island.
  Box(map, "penW", {7, 1.5f, 10}, {1, 3, 7});
  // The 7 long sides overlap at the corners and leave no gap. Their outer faces are 3.5 from the
  // centre, and clearance makes it 4.
  Box(map, "penE", {13, 1.5f, 10}, {1, 3, 7});
  Box(map, "penS", {10, 1.5f, 7}, {7, 3, 1});
  Box(map, "penN", {10, 1.5f, 13}, {7, 3, 1});
  auto mesh = NavMesh::Bake(NavMesh::CollectGeometry(map));
  ASSERT_TRUE(mesh);
  // The pen's outside edge is 4 from its centre on every side (wall plus
  // clearance); Detour picks among equally near points by its search.
  struct Case {
    const char* what;
    Vec3 goal;
    // For the goal at z -60 the ground ends at z -20 and the mesh about 0.5 before it, so 60 -
    // 19.5 = 40.5.
    float nearest;  // ground distance of the nearest reachable point from the goal
  } cases[] = {
      {"inside the pen", {10, 0, 10}, 4.0f},
      {"beyond the map edge", {-5, 0, -60}, 40.5f},
  };
  for (auto& c : cases) {
    std::vector<Vec3> corners;
    bool partial = false;
    ASSERT_TRUE(mesh->FindPath({-5, 0, -5}, c.goal, corners, &partial)) << c.what;
    EXPECT_TRUE(partial) << c.what;
    const Vec3 end = corners.back();
    EXPECT_NEAR(glm::length(Vec2(end.x - c.goal.x, end.z - c.goal.z)), c.nearest, 0.5f) << c.what;
  }
}

TEST(NavMesh, BakesOncePerMapKey) {
  Harness h;
  Node& map = WallMap(h.Scene());
  const std::string key = "nav_mesh test map";
  // The cache is static, so an entry left under this key would keep make from running.
  NavMesh::ForgetCached(key);
  int built = 0;
  auto make = [&] {
    ++built;
    return NavMesh::CollectGeometry(map);
  };
  auto first = NavMesh::ForMap(key, make);
  auto second = NavMesh::ForMap(key, make);
  auto third = NavMesh::ForMap(key, map);  // the map is not looked at again
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, third);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(NavMesh::IsCached(key));
  NavMesh::ForgetCached(key);
  EXPECT_FALSE(NavMesh::IsCached(key));
}

TEST(NavMesh, BadGeometryIsRefusedWithALogLine) {
  Log::SetQuiet(true);
  NavGeometry steepOnly;  // a single vertical face: nothing to walk on
  steepOnly.vertices = {{0, 0, 0}, {0, 5, 0}, {0, 5, 5}};
  steepOnly.indices = {0, 1, 2};
  NavGeometry badIndex;
  badIndex.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  badIndex.indices = {0, 1, 3};
  // Copied from badIndex, then given valid indices, so that the NaN is the one thing wrong with
  // it.
  NavGeometry nonFinite = badIndex;
  nonFinite.indices = {0, 1, 2};
  nonFinite.vertices[1].x = NAN;
  NavGeometry fine;
  fine.AddBox(Mat4(1.0f), {5, 0.5f, 5});
  NavBakeSettings tinyCells;
  tinyCells.cellSize = 0.0f;
  struct Case {
    const char* what;
    NavGeometry g;
    NavBakeSettings settings;
  } cases[] = {
      {"empty", {}, {}},
      {"nothing walkable", steepOnly, {}},
      {"index out of range", badIndex, {}},
      {"non-finite vertex", nonFinite, {}},
      {"zero cell size", fine, tinyCells},
  };
  for (auto& c : cases) {
    EXPECT_EQ(NavMesh::Bake(c.g, c.settings), nullptr) << c.what;
    EXPECT_NE(Log::LastError().find("navmesh bake"), std::string::npos) << c.what;
  }
  // The same box bakes with default settings, so the zero cell size alone caused the refusal
  // above.
  EXPECT_NE(NavMesh::Bake(fine), nullptr);
  Log::SetQuiet(false);
}

TEST(NavMesh, AMapBakedOnceIsReadBackInALaterRunUntilItsDataChanges) {
  Harness h;
  testing_support::TempDir dir;
  NavMesh::SetDiskCache(dir.path());
  Node& map = WallMap(h.Scene());
  const std::string key = "nav/disk test";  // not a file name as it stands
  // Both ends are at x -10, within the wall's span, so the path has to bend round it.
  const Vec3 from{-10, 0, -10}, to{-10, 0, 10};
  NavMesh::ForgetCached(key);
  auto baked = NavMesh::ForMap(key, map);
  ASSERT_TRUE(baked);
  EXPECT_GT(baked->BakeMilliseconds(), 0.0);
  std::vector<Vec3> bakedPath;
  ASSERT_TRUE(baked->FindPath(from, to, bakedPath));

  struct Case {
    const char* what;
    std::function<void()> before;
    // Told apart by BakeMilliseconds: 0 for a mesh read from disk, above 0 for a baked one.
    bool read;  // read from the file rather than baked
  };
  const std::string file = dir.path() + "/nav_disk_test.navmesh";
  // Order matters: a case starts from the file the one before it left. The moved wall forces a
  // bake that replaces the file, which is why the next case can read it.
  const Case cases[] = {
      {"a later run of the same map", [] {}, true},
      {"a moved wall",
       [&] {
         map.Find("wall")->SetPosition({0, 1.5f, 4});
       },
       false},
      {"the moved wall again", [] {}, true},
      {"a file cut short", [&] { std::filesystem::resize_file(file, 100); }, false},
      {"a file of something else", [&] { std::ofstream(file, std::ios::trunc) << "not a navmesh"; }, false},
  };
  for (const Case& c : cases) {
    c.before();
    // Without this the in-memory cache would answer and the file would not be consulted.
    NavMesh::ForgetCached(key);  // as a new process would start
    auto mesh = NavMesh::ForMap(key, map);
    ASSERT_TRUE(mesh) << c.what;
    EXPECT_EQ(mesh->BakeMilliseconds() == 0.0, c.read) << c.what;
    EXPECT_EQ(mesh->PolygonCount() > 0, true) << c.what;
    std::vector<Vec3> path;
    EXPECT_TRUE(mesh->FindPath(from, to, path)) << c.what;
  }
  // The mesh read back is the mesh that was baked.
  map.Find("wall")->SetPosition({0, 1.5f, 0});
  NavMesh::ForgetCached(key);
  // The wall is back in its first place, but the file's last bake was for the moved one. This call
  // bakes and saves again, so the next can read.
  NavMesh::ForMap(key, map);
  NavMesh::ForgetCached(key);
  auto read = NavMesh::ForMap(key, map);
  EXPECT_EQ(read->BakeMilliseconds(), 0.0);
  std::vector<Vec3> readPath;
  ASSERT_TRUE(read->FindPath(from, to, readPath));
  ASSERT_EQ(readPath.size(), bakedPath.size());
  // Compared with the path from the very first bake, so the saved mesh must reproduce its corners
  // one by one.
  for (size_t i = 0; i < readPath.size(); ++i) EXPECT_LT(glm::distance(readPath[i], bakedPath[i]), 1e-4f);
  NavMesh::ForgetCached(key);
  // Ends disk caching, since the setting would otherwise outlive the temporary directory.
  NavMesh::SetDiskCache("");
}
