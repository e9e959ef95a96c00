// Baked meshes kept between runs: one file per map key holding Detour's tile
// data, led by a digest of the geometry and the bake settings it was made
// from, so a changed map (or changed settings) is baked again.
#include <DetourAlloc.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/nav/NavMeshImpl.h"

namespace eng {
namespace {

// No terminating zero, so it is copied and compared by sizeof, never as a string.
constexpr char kMagic[8] = {'H', 'V', 'N', 'A', 'V', 'M', '0', '1'};

// Written and read as raw bytes, so a file fits only builds with the same layout and byte order.
// Changing a field calls for a new kMagic, or old files would be misread. After it come `tiles`
// records, each an int32_t size and then that many bytes.
struct FileHeader {
  char magic[8];
  uint64_t digest;
  dtNavMeshParams params;
  float boundsMin[3], boundsMax[3];
  int32_t tiles;
};

// Continues from the h it is given, so the order of the calls is part of the result.
void Mix(uint64_t& h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;  // FNV-1a
  }
}

}  // namespace

uint64_t NavMesh::Digest(const NavGeometry& g, const NavBakeSettings& s) {
  uint64_t h = 1469598103934665603ull;
  Mix(h, kMagic, sizeof kMagic);
  Mix(h, &s, sizeof s);  // plain floats, no padding
  // Counts go in ahead of the arrays to mark where one ends: a Vec3 takes 12 bytes, as many as
  // three indices, so without them different splits of the same bytes would hash alike.
  const uint64_t counts[2] = {g.vertices.size(), g.indices.size()};
  Mix(h, counts, sizeof counts);
  if (!g.vertices.empty()) Mix(h, g.vertices.data(), g.vertices.size() * sizeof(Vec3));
  if (!g.indices.empty()) Mix(h, g.indices.data(), g.indices.size() * sizeof(uint32_t));
  return h;
}

bool NavMesh::Save(const std::string& path, uint64_t digest) const {
  const dtNavMesh* m = impl_->mesh.get();
  // Zeroed, so the tile count below starts from 0.
  FileHeader head{};
  std::memcpy(head.magic, kMagic, sizeof kMagic);
  head.digest = digest;
  head.params = *m->getParams();
  std::memcpy(head.boundsMin, &impl_->boundsMin.x, sizeof head.boundsMin);
  std::memcpy(head.boundsMax, &impl_->boundsMax.x, sizeof head.boundsMax);
  // Unused slots have no header. This test must match the one in the write loop, because Load
  // reads exactly head.tiles records.
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header && t->dataSize > 0) ++head.tiles;
  // Written aside and renamed into place, so a reader never sees half a file.
  const std::string temp = path + ".part";
  // The player's data folder holds only files the player alone may read.
  if (std::string why; !privatefiles::Prepare(temp, why)) {
    Log::Error("navmesh: cannot write " + temp + " (" + why + ")");
    return false;
  }
  {
    // The stream lives only in this block, so the file is flushed and closed before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&head), sizeof head);
    for (int i = 0; i < m->getMaxTiles(); ++i) {
      const dtMeshTile* t = m->getTile(i);
      if (!t || !t->header || t->dataSize <= 0) continue;
      const int32_t size = t->dataSize;
      out.write(reinterpret_cast<const char*>(&size), sizeof size);
      out.write(reinterpret_cast<const char*>(t->data), size);
    }
    if (!out) {
      Log::Error("navmesh: cannot write " + temp);
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // Logged before the remove, which overwrites ec.
    Log::Error("navmesh: cannot keep " + path + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

// Any failure returns nullptr. The settings are stored without a check, so they must be the ones
// the digest was made from.
std::shared_ptr<NavMesh> NavMesh::Load(const std::string& path, uint64_t digest, const NavBakeSettings& settings) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;  // not baked yet
  FileHeader head{};
  in.read(reinterpret_cast<char*>(&head), sizeof head);
  if (!in || std::memcmp(head.magic, kMagic, sizeof kMagic) != 0) {
    Log::Error("navmesh: " + path + " is not a baked navmesh; baking again");
    return nullptr;
  }
  if (head.digest != digest) {
    Log::Info("navmesh: " + path + " was baked from other map data; baking again");
    return nullptr;
  }
  // Tested before init allocates by these numbers. A negative maxTiles fails too: with tiles = 1
  // and maxTiles = -1, 1 > -1 refuses it.
  if (head.tiles <= 0 || head.tiles > head.params.maxTiles || head.params.maxTiles > 4096) {
    Log::Error("navmesh: " + path + " has a damaged header; baking again");
    return nullptr;
  }
  std::shared_ptr<NavMesh> out(new NavMesh());
  out->settings_ = settings;
  out->impl_->mesh.reset(dtAllocNavMesh());
  if (!out->impl_->mesh || dtStatusFailed(out->impl_->mesh->init(&head.params))) {
    Log::Error("navmesh: " + path + " holds parameters Detour refuses; baking again");
    return nullptr;
  }
  for (int i = 0; i < head.tiles; ++i) {
    int32_t size = 0;
    in.read(reinterpret_cast<char*>(&size), sizeof size);
    // The cap is 64 * 1048576 = 67108864 bytes, tested before the size is used to allocate.
    if (!in || size <= 0 || size > (64 << 20)) {
      Log::Error("navmesh: " + path + " is cut short or damaged; baking again");
      return nullptr;
    }
    // Must come from dtAlloc, since DT_TILE_FREE_DATA makes the mesh release it with Detour's own
    // free.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size), DT_ALLOC_PERM));
    if (!data) return nullptr;
    in.read(reinterpret_cast<char*>(data), size);
    // Detour checks each tile's magic and version before it takes the tile.
    if (!in || dtStatusFailed(out->impl_->mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
      // The mesh owns the buffer only once addTile succeeds; after a short read or a refused tile
      // it is still ours to free.
      dtFree(data);
      Log::Error("navmesh: " + path + " holds a damaged tile; baking again");
      return nullptr;
    }
  }
  // The query keeps a plain pointer to the mesh. Impl declares mesh first, so the query is
  // destroyed before it.
  out->impl_->query.reset(dtAllocNavMeshQuery());
  if (!out->impl_->query || dtStatusFailed(out->impl_->query->init(out->impl_->mesh.get(), kNavSearchNodes)))
    return nullptr;
  // The filter is not in the file. A polygon passes when its flags share a bit with the include
  // mask: 1 & 1 passes, 0 & 1 does not.
  out->impl_->filter.setIncludeFlags(kNavWalkFlag);
  out->impl_->filter.setExcludeFlags(0);
  std::memcpy(&out->impl_->boundsMin.x, head.boundsMin, sizeof head.boundsMin);
  std::memcpy(&out->impl_->boundsMax.x, head.boundsMax, sizeof head.boundsMax);
  return out;
}

}  // namespace eng
