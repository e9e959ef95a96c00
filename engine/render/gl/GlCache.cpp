#include "engine/render/gl/GlCache.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Log.h"

namespace eng::gl {

namespace {

void Release(GpuMesh& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vertexBuffer) glDeleteBuffers(1, &g.vertexBuffer);
  if (g.indexBuffer) glDeleteBuffers(1, &g.indexBuffer);
  g = {};
}

}  // namespace

GlCache::~GlCache() { Clear(); }

void GlCache::Clear() {
  for (auto& [id, g] : meshes_) Release(g);
  meshes_.clear();
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  textures_.clear();
}

void GlCache::Upload(GpuMesh& g, const eng::Mesh& m) {
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vertexBuffer);
    glGenBuffers(1, &g.indexBuffer);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(kAttrPosition);
    glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kAttrNormal);
    glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kAttrUv);
    glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(kAttrColor);
    glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    for (GLuint i = 0; i < 5; ++i) {
      glEnableVertexAttribArray(kAttrModel + i);
      glVertexAttribDivisor(kAttrModel + i, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  } else {
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  }
  // A mesh rewritten every frame (the joined small draws) keeps its storage
  // while it fits, so the driver does not allocate and free it frame by frame.
  auto fill = [](GLenum target, size_t& capacity, size_t bytes, const void* data) {
    if (bytes > 0 && bytes <= capacity) {
      glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    } else if (capacity > 0 && bytes > 0) {
      // Grown again: with some room, as a rewritten mesh tends to grow by a little.
      capacity = std::max(bytes, capacity + capacity / 2);
      glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
      glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    } else {
      glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
      capacity = bytes;
    }
  };
  fill(GL_ARRAY_BUFFER, g.vertexBytes, m.vertices.size() * sizeof(MeshVertex), m.vertices.data());
  // Indices that point past the vertices would read outside the buffer on
  // some drivers: such a mesh draws nothing instead.
  bool valid = true;
  for (uint32_t i : m.indices)
    if (i >= m.vertices.size()) {
      Log::Error("mesh \"" + m.name + "\": index " + std::to_string(i) + " points past its " +
                 std::to_string(m.vertices.size()) + " vertices; it is not drawn");
      valid = false;
      break;
    }
  fill(GL_ELEMENT_ARRAY_BUFFER, g.indexBytes, valid ? m.indices.size() * sizeof(uint32_t) : 0,
       valid ? m.indices.data() : nullptr);
  g.indexCount = valid ? static_cast<GLsizei>(m.indices.size() / 3 * 3) : 0;
  g.version = m.Version();
  glBindVertexArray(0);
}

const GpuMesh& GlCache::Mesh(const MeshPtr& mesh) {
  GpuMesh& g = meshes_[mesh->Id()];
  if (g.owner.expired()) g.owner = mesh;
  if (!g.vao || g.version != mesh->Version()) Upload(g, *mesh);
  return g;
}

namespace {

// The next mip level: each pixel the mean of a 2x2 block (edge pixels of an
// odd size repeat), bytesPerPixel channels a pixel.
void HalveImage(const std::vector<uint8_t>& src, int w, int h, int bpp, std::vector<uint8_t>& out, int& ow, int& oh) {
  ow = std::max(1, w / 2);
  oh = std::max(1, h / 2);
  out.resize(static_cast<size_t>(ow) * oh * bpp);
  for (int y = 0; y < oh; ++y) {
    const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
    for (int x = 0; x < ow; ++x) {
      const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
      for (int c = 0; c < bpp; ++c) {
        const auto at = [&](int xx, int yy) { return src[(static_cast<size_t>(yy) * w + xx) * bpp + c]; };
        const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
        out[(static_cast<size_t>(y) * ow + x) * bpp + c] = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
}

}  // namespace

void GlCache::Upload(GpuTexture& g, const eng::Texture& t) {
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool alpha = t.Format() == TextureFormat::Alpha8;
  const bool widened = alpha && !swizzle;
  const GLenum format = widened ? GL_LUMINANCE_ALPHA : alpha ? GL_RED : GL_RGBA;
  const GLint internalFormat = widened ? GL_LUMINANCE_ALPHA : alpha ? GL_R8 : GL_RGBA8;
  const bool mips = t.linearFilter && t.mipmaps;
  const bool respecify = g.width != t.Width() || g.height != t.Height() || g.alpha != alpha || g.mipChain != mips;
  // Mip levels are made here rather than with glGenerateMipmap: a software
  // driver runs that through its blitter, whose first use compiles shaders
  // and costs more than a hundred milliseconds on the first frame.
  int w = t.Width(), h = t.Height(), level = 0;
  const std::vector<uint8_t>* pixels = &t.Pixels();
  std::vector<uint8_t> a, b, wide;
  // Widened levels: each coverage byte becomes a white texel with that alpha.
  const auto upload = [&](const std::vector<uint8_t>& coverage) -> const uint8_t* {
    if (!widened) return coverage.data();
    wide.resize(coverage.size() * 2);
    for (size_t i = 0; i < coverage.size(); ++i) {
      wide[2 * i] = 255;
      wide[2 * i + 1] = coverage[i];
    }
    return wide.data();
  };
  for (;;) {
    if (respecify)
      glTexImage2D(GL_TEXTURE_2D, level, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE, upload(*pixels));
    else
      glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, format, GL_UNSIGNED_BYTE, upload(*pixels));
    if (!mips || (w == 1 && h == 1)) break;
    int nw = 0, nh = 0;
    std::vector<uint8_t>& next = pixels == &a ? b : a;
    HalveImage(*pixels, w, h, t.BytesPerPixel(), next, nw, nh);
    pixels = &next;
    w = nw;
    h = nh;
    ++level;
  }
  if (respecify) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
  if (respecify && swizzle) {
    // One channel read as white with that channel's coverage as alpha.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, alpha ? GL_ONE : GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, alpha ? GL_ONE : GL_GREEN);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, alpha ? GL_ONE : GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, alpha ? GL_RED : GL_ALPHA);
  }
  g.width = t.Width();
  g.height = t.Height();
  g.alpha = alpha;
  g.mipChain = mips;
  g.repeat = t.repeat;
  g.linear = t.linearFilter;
  g.mipmaps = t.mipmaps;
  const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (mips) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else if (t.linearFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  g.version = t.Version();
}

GLuint GlCache::Texture(const TexturePtr& texture) {
  GpuTexture& g = textures_[texture.get()];
  // A new texture at the address of a dead one starts over.
  if (g.owner.expired() || g.owner.lock() != texture) {
    g.owner = texture;
    g.version = 0;
  }
  g.lastUsed = round_;
  if (!g.id || g.version != texture->Version() || g.repeat != texture->repeat || g.linear != texture->linearFilter ||
      g.mipmaps != texture->mipmaps) {
    Upload(g, *texture);
    // The driver holds its own copy now; a texture that can paint its pixels
    // again lets go of the CPU one.
    texture->DropPixels();
  } else
    glBindTexture(GL_TEXTURE_2D, g.id);
  return g.id;
}

size_t GlCache::MeshBytes() const {
  size_t n = 0;
  for (const auto& [key, g] : meshes_) n += g.vertexBytes + g.indexBytes;
  return n;
}

size_t GlCache::TextureBytes() const {
  size_t n = 0;
  for (const auto& [key, g] : textures_) {
    if (!g.id) continue;
    const size_t level0 = static_cast<size_t>(g.width) * g.height * (g.alpha ? 1 : 4);
    n += g.mipChain ? level0 * 4 / 3 : level0;
  }
  return n;
}

void GlCache::Collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      Release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  ++round_;
  for (auto it = textures_.begin(); it != textures_.end();) {
    GpuTexture& g = it->second;
    const TexturePtr owner = g.owner.lock();
    if (!owner) {
      glDeleteTextures(1, &g.id);
      it = textures_.erase(it);
      continue;
    }
    if (g.id && round_ - g.lastUsed >= kIdleRounds && owner->CanRepaint() && !owner->HoldsPixels()) {
      // Unseen for a while and paintable again: its next draw paints and uploads it afresh.
      glDeleteTextures(1, &g.id);
      it = textures_.erase(it);
      continue;
    }
    ++it;
  }
}

}  // namespace eng::gl
