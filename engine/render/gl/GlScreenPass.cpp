#include <algorithm>

#include "engine/render/gl/GlFrame.h"

namespace eng {

static_assert(sizeof(UiVertex) == 8 * sizeof(float), "UI vertices are streamed as 8 floats");

void GlRenderer::Impl::DrawScreenTriangles(const UiDrawList& list, int w, int h, RenderStats* counts,
                                           bool depthTested) {
  if (list.vertices.empty()) return;
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (depthTested) {
    // At the far plane: only pixels still at the cleared depth take it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
  } else {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  glUseProgram(screenProgram);
  glUniform2f(screenSizeLoc, static_cast<float>(w), static_cast<float>(h));
  glUniform1f(screenDepthLoc, depthTested ? 1.0f : 0.0f);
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
  DrawScreenTriangles(list, w, h, nullptr, true);
  glEnable(GL_DEPTH_TEST);
  ++stats.drawCalls;
}

}  // namespace eng
