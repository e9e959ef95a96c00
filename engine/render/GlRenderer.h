#pragma once
// The OpenGL ES 3 renderer. It needs a current GL ES 3.0 context (the
// platform backend makes one) and draws a whole frame into the window's back
// buffer; only at a render scale below 1 does the 3D view go through a
// smaller target of its own, upscaled once. On a software driver the
// rasterizer threads of one frame overlap the next frame's work.
// At most one frame is in flight while the next is built: each frame waits
// for the one before the last.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/FrameDrawLists.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Texture.h"

namespace eng {

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();  // the GL context must still be current
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders; false (with an error log line) when GL ES 3 is missing.
  bool Init();
  // Draws the worlds' cameras in depth order, then the UI lists in order with
  // the cameras that go among them (lists.uiCameras) at their places, into
  // the default framebuffer of width x height pixels. First waits until the
  // GPU has finished the frame before the last one.
  void RenderFrame(const FrameDrawLists& lists, int width, int height);
  // Call right after the swap: marks the end of this frame's GPU work.
  void EndFrame();
  // The back buffer as RGBA8, bottom row first (call after RenderFrame and
  // before the swap); false when no frame has been drawn yet.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  // True once a frame has been drawn.
  bool HasFrame() const;
  // Counters of the last RenderFrame.
  const RenderStats& Stats() const;
  // Puts back the counters of a frame drawn again only to be read back.
  void RestoreStats(const RenderStats& stats);
  // Fraction (0.1..1) of the window's width and height the 3D view is drawn
  // at from the next frame on; below 1 it goes into a target of its own and is
  // upscaled once, while the UI is always drawn at the window's size.
  void SetRenderScale(float scale);
  float RenderScale() const;
  // Full-screen plain dims folded into the pass that lays the world down and
  // into the UI under them (the same picture, a screen of fragments less; on
  // by default). Off draws them as blended layers, to compare.
  void SetFoldDims(bool fold);
  // Uploads a texture before its first draw, as that draw would (an image
  // the UI draws from its atlas is left to the draw, which places it there).
  void UploadAhead(const TexturePtr& texture, bool ui);
  // Bytes held by the driver for this renderer's resources.
  struct Memory {
    size_t textures = 0, meshes = 0, uiAtlas = 0, targets = 0;  // targets: the scaled 3D view's
  };
  Memory MemoryInUse() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
