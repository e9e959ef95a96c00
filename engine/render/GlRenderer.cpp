#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlFrame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiModule.h"

namespace eng {

using gl::WorldProgram;

GlRenderer::Impl::~Impl() {
  cache.Clear();
  for (WorldProgram& p : world)
    if (p.id) glDeleteProgram(p.id);
  if (screenProgram) glDeleteProgram(screenProgram);
  if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
  if (screenBuffer) glDeleteBuffers(1, &screenBuffer);
  if (screenVao) glDeleteVertexArrays(1, &screenVao);
  if (frameBuffer) glDeleteFramebuffers(1, &frameBuffer);
  if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
  if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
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

void GlRenderer::Impl::EnsureTarget(int w, int h) {
  if (frameBuffer && w == targetWidth && h == targetHeight) return;
  if (!frameBuffer) {
    glGenFramebuffers(1, &frameBuffer);
    glGenRenderbuffers(1, &colorBuffer);
    glGenRenderbuffers(1, &depthBuffer);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("the frame target is incomplete at " + std::to_string(w) + "x" + std::to_string(h));
  targetWidth = w;
  targetHeight = h;
  hasFrame = false;
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init() { return impl_->Init(); }

const RenderStats& GlRenderer::Stats() const { return impl_->stats; }

void GlRenderer::RenderFrame(Engine& engine, int width, int height) {
  Impl& r = *impl_;
  width = std::max(1, width);
  height = std::max(1, height);
  r.stats = {};
  r.EnsureTarget(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, r.frameBuffer);

  std::vector<RenderWorld*> worlds;
  std::vector<Camera*> cameras;
  engine.scenes.ForEachRunning([&](Scene& s) {
    if (auto* w = s.FindModule<RenderWorld>()) {
      w->stats = {};
      worlds.push_back(w);
      for (Camera* c : w->Cameras())
        if (c->IsActiveAndEnabled()) cameras.push_back(c);
    }
  });
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  if (cameras.empty()) {
    // Nothing looks at the world: a black frame under the UI.
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* c : cameras) r.DrawCamera(*c, worlds, width, height);

  glViewport(0, 0, width, height);
  // Scenes' UIs stack by their lowest canvas sort order, then in running order
  // (the active scene over the persistent one), as touches find them: an
  // overlay kept across loads with a high sort order stays on top.
  struct SceneUi {
    UiModule* module;
    int lowest;
  };
  std::vector<SceneUi> uis;
  engine.scenes.ForEachRunning([&](Scene& s) {
    if (auto* ui = s.FindModule<UiModule>()) {
      const auto canvases = ui->SortedCanvases();
      if (!canvases.empty()) uis.push_back({ui, canvases.front()->sortOrder});
    }
  });
  std::stable_sort(uis.begin(), uis.end(), [](const SceneUi& a, const SceneUi& b) { return a.lowest < b.lowest; });
  for (const SceneUi& ui : uis) {
    r.ui.Clear();
    ui.module->BuildDrawList(r.ui, width, height);
    r.DrawScreenTriangles(r.ui, width, height, &r.stats);
  }

  if (++r.frames % 60 == 0) r.cache.Collect();
  r.hasFrame = true;
}

void GlRenderer::Present(int windowWidth, int windowHeight) {
  Impl& r = *impl_;
  if (!r.frameBuffer) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, r.frameBuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, r.targetWidth, r.targetHeight, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, r.frameBuffer);
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  Impl& r = *impl_;
  if (!r.hasFrame) return false;
  width = r.targetWidth;
  height = r.targetHeight;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, r.frameBuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, r.frameBuffer);
  return true;
}

}  // namespace eng
