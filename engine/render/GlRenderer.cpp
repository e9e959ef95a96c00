#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlCache.h"
#include "engine/render/gl/GlCommon.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiModule.h"

namespace eng {

static_assert(sizeof(DrawInstance) == 20 * sizeof(float), "instance data is streamed as 20 floats");
static_assert(sizeof(UiVertex) == 8 * sizeof(float), "UI vertices are streamed as 8 floats");

namespace {

GLenum ToGl(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
  }
  return GL_ONE;
}

struct WorldUniforms {
  GLint viewProjection, uvTransform, texture, lightDirection, lightColor, ambient, emission, cameraPosition, fogColor,
      fog, cutoff, unlit, premultiply;
};

struct WorldProgram {
  GLuint id = 0;
  WorldUniforms u{};
  long frame = 0;  // camera pass whose uniforms it holds
};

// What every draw of one camera pass shares.
struct PassUniforms {
  Mat4 viewProjection{1.0f};
  Vec3 eye{0.0f}, ambient{0.0f}, lightDirection{0, -1, 0}, lightColor{0.0f};
  FogSettings fog;
};

}  // namespace

struct GlRenderer::Impl {
  // Variants by bits: 1 textured, 2 alpha test, 4 double sided; built on first use.
  WorldProgram world[8];
  const WorldProgram* Program(int variant);
  GLuint screenProgram = 0;
  const WorldProgram* current = nullptr;
  PassUniforms pass;
  long passId = 0;
  GLint screenSizeLoc = -1, screenTextureLoc = -1;
  GLuint instanceBuffer = 0;
  GLuint screenVao = 0, screenBuffer = 0;
  GLuint frameBuffer = 0, colorBuffer = 0, depthBuffer = 0;
  int targetWidth = 0, targetHeight = 0;
  bool hasFrame = false;
  long frames = 0;
  TexturePtr white = std::make_shared<Texture>(1, 1, Color::White());
  gl::GlCache cache;
  RenderPlan plan;
  UiDrawList ui;
  RenderStats stats;

  ~Impl();
  bool Init();
  void EnsureTarget(int w, int h);
  void DrawCamera(Camera& cam, const std::vector<RenderWorld*>& worlds, int w, int h);
  void DrawBatch(const eng::DrawBatch& b);
  void DrawScreenTriangles(const UiDrawList& list, int w, int h, RenderStats* counts);
  void DrawGradient(Color bottom, Color top, int w, int h);
};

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

const WorldProgram* GlRenderer::Impl::Program(int variant) {
  WorldProgram& p = world[variant & 7];
  if (!p.id) {
    std::string defines;
    if (variant & 1) defines += "#define TEXTURED 1\n";
    if (variant & 2) defines += "#define ALPHA_TEST 1\n";
    if (variant & 4) defines += "#define DOUBLE_SIDED 1\n";
    p.id = gl::BuildProgram(("world " + std::to_string(variant)).c_str(), gl::kWorldVertex, gl::kWorldFragment,
                            defines.c_str());
    if (!p.id) return nullptr;
    auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.u = {loc("uViewProjection"), loc("uUvTransform"), loc("uTexture"),   loc("uLightDirection"), loc("uLightColor"),
           loc("uAmbient"),        loc("uEmission"),    loc("uCameraPosition"), loc("uFogColor"), loc("uFog"),
           loc("uCutoff"),         loc("uUnlit"),       loc("uPremultiply")};
    p.frame = 0;
  }
  return &p;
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

void GlRenderer::Impl::DrawBatch(const eng::DrawBatch& b) {
  const Material& m = *b.material;
  if (m.Blends()) {
    glEnable(GL_BLEND);
    // Alpha accumulates as coverage so the frame's alpha stays meaningful.
    glBlendFuncSeparate(ToGl(m.SrcBlend()), ToGl(m.DstBlend()), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glDepthMask(m.ZWrite() ? GL_TRUE : GL_FALSE);
  if (m.doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  const int variant = (b.texture ? 1 : 0) | (m.AlphaTested() ? 2 : 0) | (m.doubleSided ? 4 : 0);
  const WorldProgram* program = Program(variant);
  if (!program) return;
  const WorldProgram& p = *program;
  if (current != &p) {
    glUseProgram(p.id);
    current = &p;
  }
  if (p.frame != passId) {
    // A program's pass uniforms are set once per camera pass, on first use.
    const WorldUniforms& u = p.u;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &pass.viewProjection[0][0]);
    glUniform1i(u.texture, 0);
    glUniform3f(u.cameraPosition, pass.eye.x, pass.eye.y, pass.eye.z);
    glUniform3f(u.ambient, pass.ambient.x, pass.ambient.y, pass.ambient.z);
    glUniform3f(u.lightDirection, pass.lightDirection.x, pass.lightDirection.y, pass.lightDirection.z);
    glUniform3f(u.lightColor, pass.lightColor.x, pass.lightColor.y, pass.lightColor.z);
    glUniform4f(u.fogColor, pass.fog.color.r, pass.fog.color.g, pass.fog.color.b, 1.0f);
    glUniform3f(u.fog, pass.fog.start, pass.fog.end, pass.fog.enabled ? 1.0f : 0.0f);
    const_cast<WorldProgram&>(p).frame = passId;
  }
  const WorldUniforms& wu = p.u;
  glUniform4f(wu.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
  glUniform1f(wu.cutoff, m.AlphaTested() ? m.AlphaCutoff() : -1.0f);
  glUniform1f(wu.unlit, m.unlit ? 1.0f : 0.0f);  // read by the vertex stage
  glUniform1f(wu.premultiply, m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON") ? 1.0f : 0.0f);
  glUniform3f(wu.emission, m.emission.r, m.emission.g, m.emission.b);
  if (b.texture) {
    glActiveTexture(GL_TEXTURE0);
    cache.Texture(b.texture);
  }

  const gl::GpuMesh& g = cache.Mesh(b.mesh);
  if (g.indexCount == 0) return;
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const GLsizei stride = sizeof(DrawInstance);
  const size_t base = b.firstInstance * sizeof(DrawInstance);
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(gl::kAttrModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + i * sizeof(Vec4)));
  glVertexAttribPointer(gl::kAttrTint, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(DrawInstance, color)));
  glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.instanceCount));
  ++stats.drawCalls;
  stats.triangles += static_cast<int64_t>(g.indexCount / 3) * static_cast<int64_t>(b.instanceCount);
  stats.instances += static_cast<int>(b.instanceCount);
}

void GlRenderer::Impl::DrawScreenTriangles(const UiDrawList& list, int w, int h, RenderStats* counts) {
  if (list.vertices.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(screenProgram);
  glUniform2f(screenSizeLoc, static_cast<float>(w), static_cast<float>(h));
  glUniform1i(screenTextureLoc, 0);
  glBindVertexArray(screenVao);
  glBindBuffer(GL_ARRAY_BUFFER, screenBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const UiDrawCommand& c : list.commands) {
    // A command that runs past the vertices is clipped to what exists.
    if (c.firstVertex >= list.vertices.size()) continue;
    const size_t count = std::min(c.vertexCount, list.vertices.size() - c.firstVertex) / 3 * 3;
    if (count == 0) continue;
    cache.Texture(c.texture ? c.texture : white);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.firstVertex), static_cast<GLsizei>(count));
    if (counts) {
      ++counts->drawCalls;
      ++counts->uiDrawCalls;
      counts->triangles += static_cast<int64_t>(count / 3);
    }
  }
  glBindVertexArray(0);
}

void GlRenderer::Impl::DrawGradient(Color bottom, Color top, int w, int h) {
  UiDrawList list;
  const Vec2 p[4] = {{0, 0}, {static_cast<float>(w), 0}, {static_cast<float>(w), static_cast<float>(h)}, {0, static_cast<float>(h)}};
  const Vec2 uv{0.5f, 0.5f};
  list.AddTriangle(nullptr, {p[0], uv, bottom}, {p[1], uv, bottom}, {p[2], uv, top});
  list.AddTriangle(nullptr, {p[0], uv, bottom}, {p[2], uv, top}, {p[3], uv, top});
  DrawScreenTriangles(list, w, h, nullptr);
  ++stats.drawCalls;
}

void GlRenderer::Impl::DrawCamera(Camera& cam, const std::vector<RenderWorld*>& worlds, int w, int h) {
  const int vx = static_cast<int>(cam.rect.x * w), vy = static_cast<int>(cam.rect.y * h);
  const int vw = std::max(1, static_cast<int>(cam.rect.width * w)), vh = std::max(1, static_cast<int>(cam.rect.height * h));
  glViewport(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  switch (cam.clearFlags) {
    case CameraClear::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Gradient:
      glClear(GL_DEPTH_BUFFER_BIT);
      DrawGradient(cam.backgroundColor, cam.backgroundTop, vw, vh);
      break;
    case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClear::Nothing: break;
  }
  glDisable(GL_SCISSOR_TEST);

  plan.Build(cam, worlds, static_cast<float>(vw) / static_cast<float>(vh));
  const auto& instances = plan.Instances();
  const int before = stats.drawCalls;
  const int64_t trianglesBefore = stats.triangles;
  ++stats.cameras;
  if (!plan.Batches().empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(DrawInstance)), instances.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    const RenderWorld* sw = plan.SceneWorld();
    const Light* light = plan.MainLight();
    const Color amb = sw ? sw->ambientColor : Color{0.4f, 0.4f, 0.4f, 1.0f};
    pass.viewProjection = plan.Projection() * plan.View();
    pass.eye = plan.CameraPosition();
    pass.ambient = {amb.r, amb.g, amb.b};
    pass.lightDirection = light ? light->Direction() : Vec3(0, -1, 0);
    pass.lightColor = light ? Vec3(light->color.r, light->color.g, light->color.b) * light->intensity : Vec3(0.0f);
    pass.fog = sw ? sw->fog : FogSettings{};
    ++passId;
    current = nullptr;
    for (const eng::DrawBatch& b : plan.Batches()) DrawBatch(b);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // Each scene's share: what its own cameras drew.
  if (RenderWorld* own = cam.node().GetScene()->FindModule<RenderWorld>()) {
    own->stats.drawCalls += stats.drawCalls - before;
    own->stats.triangles += stats.triangles - trianglesBefore;
    own->stats.cameras += 1;
  }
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
