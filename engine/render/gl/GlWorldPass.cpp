/*
 * Draws what one camera sees with instanced OpenGL calls. DrawCamera clears the camera's
 * rectangle, has the plan and the merger produce batches and one instance array, uploads that
 * array once and hands the batches in order to DrawBatch. DrawBatch sets the material's state,
 * gets a shader variant from Program and reads its instances from the shared buffer by offset. The
 * shared fields pass, passId and current hold the camera's uniform values, show whether a program
 * has received them, and remember which program is bound.
 */
#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlFrame.h"

namespace eng {

// DrawBatch reads four Vec4 matrix parts and one tint from each instance, 16 + 4 = 20 floats. A
// new field in DrawInstance stops the build here until the attribute setup is checked against it.
static_assert(sizeof(DrawInstance) == 20 * sizeof(float), "instance data is streamed as 20 floats");

using gl::WorldProgram;
using gl::WorldUniforms;

namespace {

GLenum ToGl(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero:
      return GL_ZERO;
    case BlendFactor::One:
      return GL_ONE;
    case BlendFactor::DstColor:
      return GL_DST_COLOR;
    case BlendFactor::SrcColor:
      return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor:
      return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha:
      return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor:
      return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha:
      return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
      return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
  }
  return GL_ONE;
}

}  // namespace

// Builds a variant on first use and keeps it in world. The bits are 1 textured, 2 alpha test and 4
// double sided, so a textured double-sided material asks for 5. A failed build leaves id at 0: the
// caller gets null and the next request tries again.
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
    // Filled by position, so this order must match the fields of WorldUniforms; a swapped pair
    // would still compile. A uniform the linker dropped gives -1, which the glUniform calls
    // ignore.
    p.u = {loc("uViewProjection"), loc("uUvTransform"), loc("uTexture"),  loc("uLightDirection"),
           loc("uLightColor"),     loc("uAmbient"),     loc("uEmission"), loc("uCameraPosition"),
           loc("uFogColor"),       loc("uFog"),         loc("uCutoff"),   loc("uUnlit"),
           loc("uPremultiply")};
    p.frame = 0;
  }
  return &p;
}

// Needs pass, the instance buffer and the depth and winding state that DrawCamera prepares.
// Blending, depth writes and culling are set for each batch, so nothing carries over from the
// batch before. A batch without a program or without indices is skipped and not counted.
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
  // Sent for each batch even when the program stays bound, because two materials can share a
  // variant and differ in these values.
  glUniform4f(wu.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
  glUniform1f(wu.cutoff, m.AlphaTested() ? m.AlphaCutoff() : -1.0f);
  glUniform1f(wu.unlit, m.unlit ? 1.0f : 0.0f);  // read by the vertex stage
  glUniform1f(wu.premultiply, m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON") ? 1.0f : 0.0f);
  glUniform3f(wu.emission, m.emission.r, m.emission.g, m.emission.b);
  if (b.texture) {
    // Texture binds go to the active unit, and uTexture was pointed at unit 0.
    glActiveTexture(GL_TEXTURE0);
    cache.Texture(b.texture);
  }

  const gl::GpuMesh& g = cache.Mesh(b.mesh);
  if (g.indexCount == 0) return;
  glBindVertexArray(g.vao);
  // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer must be
  // bound here, whatever the mesh lookup left bound.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const GLsizei stride = sizeof(DrawInstance);
  // The pointers start at the batch's first instance: at 80 bytes each, firstInstance 10 gives a
  // base of 800.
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

void GlRenderer::Impl::DrawCamera(Camera& cam, const std::vector<RenderWorld*>& worlds, int w, int h) {
  const int vx = static_cast<int>(cam.rect.x * w), vy = static_cast<int>(cam.rect.y * h);
  // At least one pixel each way, so the aspect ratio passed to the plan cannot divide by zero.
  const int vw = std::max(1, static_cast<int>(cam.rect.width * w)),
            vh = std::max(1, static_cast<int>(cam.rect.height * h));
  glViewport(vx, vy, vw, vh);
  // glClear ignores the viewport but obeys the scissor, which keeps the clear inside this camera's
  // rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  // The depth mask also governs depth clears; left off, the old depth values would survive.
  glDepthMask(GL_TRUE);
  switch (cam.clearFlags) {
    case CameraClear::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Gradient:
      // A plain clear now; the gradient fills only the pixels the opaque
      // scene leaves open (below), not a whole shaded layer under it.
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing:
      break;
  }
  glDisable(GL_SCISSOR_TEST);

  plan.Build(cam, worlds, static_cast<float>(vw) / static_cast<float>(vh));
  merger.Merge(plan.Batches(), plan.Instances());
  const auto& instances = merger.Instances();
  const RenderStats before = stats;
  ++stats.cameras;
  const bool backdrop = cam.clearFlags == CameraClear::Gradient;
  auto drawBackdrop = [&] {
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    DrawGradient(cam.backgroundColor, cam.backgroundTop, vw, vh);
    glDisable(GL_SCISSOR_TEST);
    // DrawGradient may leave another program bound, so the next batch has to bind its own again.
    current = nullptr;
  };
  const auto& batches = merger.Batches();
  if (batches.empty() && backdrop) drawBackdrop();
  if (!batches.empty()) {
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
    // Without a light the colour is black, and the downward direction only keeps the vector from
    // being zero.
    pass.lightDirection = light ? light->Direction() : Vec3(0, -1, 0);
    pass.lightColor = light ? Vec3(light->color.r, light->color.g, light->color.b) * light->intensity : Vec3(0.0f);
    pass.fog = sw ? sw->fog : FogSettings{};
    // Makes the frame stored in each program stale, so it gets the new pass values on its first
    // batch.
    ++passId;
    current = nullptr;
    bool backdropDone = !backdrop;
    for (const eng::DrawBatch& b : batches) {
      // The sky goes behind everything drawn so far and under the blended
      // queues, which must see it to blend over it.
      if (!backdropDone && !(b.queue <= kQueueAlphaTest + 50)) {
        drawBackdrop();
        backdropDone = true;
      }
      DrawBatch(b);
    }
    // No blended batch came, so the backdrop fills in after the last opaque one.
    if (!backdropDone) drawBackdrop();
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // Each scene's share: what its own cameras drew.
  if (RenderWorld* own = cam.node().GetScene()->FindModule<RenderWorld>()) {
    own->stats.drawCalls += stats.drawCalls - before.drawCalls;
    own->stats.triangles += stats.triangles - before.triangles;
    own->stats.instances += stats.instances - before.instances;
    own->stats.cameras += 1;
  }
}

}  // namespace eng
