#pragma once
// Internal to the GL backend: GPU copies of meshes and textures, made on
// first use, refreshed when the CPU object's version changes and freed some
// frames after the CPU object is gone.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlCommon.h"

namespace eng::gl {

struct GpuMesh {
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLsizei indexCount = 0;
  uint32_t version = 0;
  size_t vertexBytes = 0, indexBytes = 0;  // storage the buffers hold
  std::weak_ptr<Mesh> owner;
};

struct GpuTexture {
  GLuint id = 0;
  uint32_t version = 0;
  int width = 0, height = 0;
  bool repeat = true, linear = true, mipmaps = true;
  bool alpha = false;     // stored as one channel (TextureFormat::Alpha8)
  bool mipChain = false;  // its storage holds every mip level
  long lastUsed = 0;      // the Collect round it was last bound in
  std::weak_ptr<Texture> owner;
};

class GlCache {
 public:
  ~GlCache();
  // The mesh's vertex array, with the vertex attributes set up; the instance
  // attributes are pointed by the caller.
  const GpuMesh& Mesh(const MeshPtr& mesh);
  // The texture's GL name, bound to unit 0 afterwards.
  GLuint Texture(const TexturePtr& texture);
  // Drops GPU copies whose CPU object died, and those of textures that can
  // paint themselves again and were not drawn for kIdleRounds calls (call
  // about once a second: a panel hidden that long gives its memory back).
  void Collect();
  static constexpr long kIdleRounds = 10;
  void Clear();
  // False where textures cannot swizzle (WebGL 2): one-channel textures are
  // then stored as luminance and alpha, white with the channel as coverage.
  bool swizzle = true;
  size_t MeshCount() const { return meshes_.size(); }
  // Bytes the driver holds for the uploaded meshes (vertices and indices)
  // and textures (every mip level).
  size_t MeshBytes() const;
  size_t TextureBytes() const;
  size_t TextureCount() const { return textures_.size(); }

 private:
  void Upload(GpuMesh& g, const eng::Mesh& m);
  void Upload(GpuTexture& g, const eng::Texture& t);
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<const eng::Texture*, GpuTexture> textures_;
  long round_ = 0;
};

}  // namespace eng::gl
