#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlFrame.h"

namespace eng {

using gl::WorldProgram;

GlRenderer::Impl::~Impl() {
  cache.Clear();
  uiAtlas.Clear();
  for (WorldProgram& p : world)
    if (p.id) glDeleteProgram(p.id);
  if (screenProgram) glDeleteProgram(screenProgram);
  if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
  if (screenBuffer) glDeleteBuffers(1, &screenBuffer);
  if (screenVao) glDeleteVertexArrays(1, &screenVao);
  if (previous) glDeleteSync(previous);
  if (inFlight) glDeleteSync(inFlight);
}

bool GlRenderer::Impl::Init() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
    Log::Error(std::string("an OpenGL ES 3 context is needed, got ") + (version ? version : "none"));
    return false;
  }
  screenProgram = gl::BuildProgram("screen", gl::kScreenVertex, gl::kScreenFragment);
  if (!screenProgram || !Program(1)) return false;
  screenSizeLoc = glGetUniformLocation(screenProgram, "uScreenSize");
  screenTextureLoc = glGetUniformLocation(screenProgram, "uTexture");
  screenDepthLoc = glGetUniformLocation(screenProgram, "uDepth");
  glGenBuffers(1, &instanceBuffer);
  glGenVertexArrays(1, &screenVao);
  glGenBuffers(1, &screenBuffer);
  glBindVertexArray(screenVao);
  glBindBuffer(GL_ARRAY_BUFFER, screenBuffer);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  white->name = "white";
  return true;
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init() { return impl_->Init(); }

const RenderStats& GlRenderer::Stats() const { return impl_->stats; }
void GlRenderer::RestoreStats(const RenderStats& stats) { impl_->stats = stats; }

void GlRenderer::RenderFrame(const FrameDrawLists& lists, int width, int height) {
  Impl& r = *impl_;
  width = std::max(1, width);
  height = std::max(1, height);
  r.stats = {};
  if (r.previous) {
    // One frame in flight while this one is built: a software driver bins
    // this frame on the calling thread while its rasterizer threads still
    // shade the last one, instead of the two taking turns. Waiting for the
    // frame before the last bounds the queued frames and their streamed
    // instance and UI buffers to one.
    glClientWaitSync(r.previous, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
    glDeleteSync(r.previous);
    r.previous = nullptr;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  const std::vector<RenderWorld*>& worlds = lists.worlds;
  std::vector<Camera*> cameras;
  for (RenderWorld* w : worlds) {
    w->stats = {};
    for (Camera* c : w->Cameras())
      if (c->IsActiveAndEnabled() && !c->canvasOrder) cameras.push_back(c);
  }
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  if (cameras.empty()) {
    // Nothing looks at the world: a black frame under the UI.
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* c : cameras) r.DrawCamera(*c, worlds, width, height);

  glViewport(0, 0, width, height);
  size_t next = 0;
  for (size_t i = 0; i <= lists.uis.size(); ++i) {
    for (; next < lists.uiCameras.size() && lists.uiCameras[next].beforeUi <= i; ++next) {
      r.DrawCamera(*lists.uiCameras[next].camera, worlds, width, height);
      glViewport(0, 0, width, height);
    }
    if (i < lists.uis.size()) r.DrawScreenTriangles(*lists.uis[i], width, height, &r.stats);
  }

  if (++r.frames % 60 == 0) r.cache.Collect();
  r.frameWidth = width;
  r.frameHeight = height;
  r.hasFrame = true;
}

void GlRenderer::EndFrame() {
  Impl& r = *impl_;
  if (r.previous) glDeleteSync(r.previous);
  r.previous = r.inFlight;
  r.inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool GlRenderer::HasFrame() const { return impl_->hasFrame; }

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  Impl& r = *impl_;
  if (!r.hasFrame) return false;
  width = r.frameWidth;
  height = r.frameHeight;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The window's buffer may have no alpha channel; the frame is opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace eng
