#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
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
  if (upscaleProgram) glDeleteProgram(upscaleProgram);
  DropWorldTarget();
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
  boundQueue = std::strstr(version, "WebGL") == nullptr;
  cache.swizzle = boundQueue;  // WebGL 2 has no texture swizzle either
  screenProgram = gl::BuildProgram("screen", gl::kScreenVertex, gl::kScreenFragment);
  upscaleProgram = gl::BuildProgram("upscale", gl::kUpscaleVertex, gl::kUpscaleFragment);
  if (!screenProgram || !upscaleProgram || !Program(1)) return false;
  glUseProgram(upscaleProgram);
  glUniform1i(glGetUniformLocation(upscaleProgram, "uTexture"), 0);
  upscaleTintScaleLoc = glGetUniformLocation(upscaleProgram, "uTintScale");
  upscaleTintOffsetLoc = glGetUniformLocation(upscaleProgram, "uTintOffset");
  glUseProgram(0);
  screenSizeLoc = glGetUniformLocation(screenProgram, "uScreenSize");
  screenTextureLoc = glGetUniformLocation(screenProgram, "uTexture");
  screenDepthLoc = glGetUniformLocation(screenProgram, "uDepth");
  screenTintScaleLoc = glGetUniformLocation(screenProgram, "uTintScale");
  screenTintOffsetLoc = glGetUniformLocation(screenProgram, "uTintOffset");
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

void GlRenderer::Impl::DropWorldTarget() {
  if (worldFbo) glDeleteFramebuffers(1, &worldFbo);
  if (worldColor) glDeleteTextures(1, &worldColor);
  if (worldDepth) glDeleteRenderbuffers(1, &worldDepth);
  worldFbo = worldColor = worldDepth = 0;
  worldWidth = worldHeight = 0;
}

void GlRenderer::Impl::BindWorldTarget(int width, int height) {
  if (worldFbo && (width != worldWidth || height != worldHeight)) DropWorldTarget();
  if (!worldFbo) {
    glGenTextures(1, &worldColor);
    glBindTexture(GL_TEXTURE_2D, worldColor);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &worldDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, worldDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &worldFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, worldFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, worldColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, worldDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("the scaled 3D target cannot be made; the world is drawn at full size");
      DropWorldTarget();
      renderScale = 1.0f;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return;
    }
    worldWidth = width;
    worldHeight = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, worldFbo);
}

void GlRenderer::Impl::UpscaleWorld(int w, int h, const ColorMap& tint) {
  // The depth of the scaled view is not needed once it is drawn.
  const GLenum depth = GL_DEPTH_ATTACHMENT;
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUseProgram(upscaleProgram);
  glUniform3f(upscaleTintScaleLoc, tint.scale.x, tint.scale.y, tint.scale.z);
  glUniform3f(upscaleTintOffsetLoc, tint.offset.x, tint.offset.y, tint.offset.z);
  current = nullptr;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, worldColor);
  glBindVertexArray(screenVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++stats.drawCalls;
  ++stats.triangles;
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init() { return impl_->Init(); }

const RenderStats& GlRenderer::Stats() const { return impl_->stats; }
void GlRenderer::RestoreStats(const RenderStats& stats) { impl_->stats = stats; }
void GlRenderer::SetRenderScale(float scale) { impl_->renderScale = std::clamp(scale, 0.1f, 1.0f); }
void GlRenderer::SetFoldDims(bool fold) { impl_->foldDims = fold; }
float GlRenderer::RenderScale() const { return impl_->renderScale; }

void GlRenderer::UploadAhead(const TexturePtr& texture, bool ui) {
  if (!texture || (ui && gl::GlUiAtlas::Fits(*texture))) return;
  impl_->cache.Texture(texture);
  glBindTexture(GL_TEXTURE_2D, 0);
}

GlRenderer::Memory GlRenderer::MemoryInUse() const {
  const Impl& r = *impl_;
  Memory m;
  m.textures = r.cache.TextureBytes();
  m.meshes = r.cache.MeshBytes();
  m.uiAtlas = r.uiAtlas.Bytes();
  m.targets = static_cast<size_t>(r.worldWidth) * r.worldHeight * 8;  // colour and depth
  return m;
}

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

  // The cameras under the UI share one scaled target and one upscale. (A
  // camera drawn over a UI layer, such as a preview between canvases, must
  // draw at full size straight into the window: an upscaled copy of a whole
  // target would cover the UI under it.)
  int worldW = width, worldH = height;
  const bool scaled = !cameras.empty() && r.renderScale < 0.999f;
  // Full-screen dims fold into the pass that lays the world down (the upscale,
  // or the clear of an empty world) and into the UI under them; a world drawn
  // straight into the window at full size has no such pass.
  size_t foldable = 0;
  if (r.foldDims && (scaled || cameras.empty()))
    foldable = lists.uiCameras.empty() ? lists.uis.size() : lists.uiCameras.front().beforeUi;
  r.fold = FoldDims(lists.uis, width, height, foldable);
  if (cameras.empty()) {
    // Nothing looks at the world: a black frame under the UI.
    const Vec3 black = r.fold.World().offset;
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(black.x, black.y, black.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (scaled) {
    worldW = std::max(1, static_cast<int>(std::lround(width * r.renderScale)));
    worldH = std::max(1, static_cast<int>(std::lround(height * r.renderScale)));
    r.BindWorldTarget(worldW, worldH);
    if (!r.worldFbo) worldW = width, worldH = height;
  } else if (r.worldFbo) {
    r.DropWorldTarget();  // back at full size: its memory goes
  }
  for (Camera* c : cameras) r.DrawCamera(*c, worlds, worldW, worldH);
  if (r.worldFbo && scaled) {
    r.UpscaleWorld(width, height, r.fold.World());
  } else if (!cameras.empty()) {
    r.fold = FoldDims(lists.uis, width, height, 0);  // the target could not be made: nothing folds
  }
  r.stats.worldWidth = cameras.empty() ? 0 : worldW;
  r.stats.worldHeight = cameras.empty() ? 0 : worldH;

  glViewport(0, 0, width, height);
  size_t next = 0;
  for (size_t i = 0; i <= lists.uis.size(); ++i) {
    for (; next < lists.uiCameras.size() && lists.uiCameras[next].beforeUi <= i; ++next) {
      r.DrawCamera(*lists.uiCameras[next].camera, worlds, width, height);
      glViewport(0, 0, width, height);
    }
    if (i < lists.uis.size()) r.DrawScreenTriangles(*lists.uis[i], width, height, &r.stats, false, &r.fold, i);
  }

  if (++r.frames % 60 == 0) r.cache.Collect();
  r.frameWidth = width;
  r.frameHeight = height;
  r.hasFrame = true;
}

void GlRenderer::EndFrame() {
  Impl& r = *impl_;
  if (!r.boundQueue) return;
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
  // The cast comes first so the product is computed in size_t rather than int.
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The vector has no row padding; a pack alignment of 8 would pad rows of odd width and overrun
  // it.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The window's buffer may have no alpha channel; the frame is opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace eng
