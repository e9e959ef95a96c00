#pragma once
// The OpenGL ES 3 renderer. It needs a current GL ES 3.0 context (the
// platform backend makes one) and draws a whole frame into its own colour and
// depth target, which stays readable for screenshots until the next frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderStats.h"

namespace eng {

class Engine;

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();  // the GL context must still be current
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders; false (with an error log line) when GL ES 3 is missing.
  bool Init();
  // Draws every running scene's cameras in depth order, then every running
  // scene's UI, into the frame target of width x height pixels.
  void RenderFrame(Engine& engine, int width, int height);
  // Copies the frame target to the window's framebuffer (before a swap).
  void Present(int windowWidth, int windowHeight);
  // The last frame as RGBA8, bottom row first; false before the first frame.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  // Counters of the last RenderFrame.
  const RenderStats& Stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
