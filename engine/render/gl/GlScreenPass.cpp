/*
 * Draws flat triangle lists given in pixels, either blended over the picture or, depth tested, at
 * the far plane behind it. Commands are first cut into spans around folded quads, then small
 * images' texture coordinates are moved into the shared atlas, then adjoining spans with equal
 * texture and tint are merged. The vertices are uploaded after those steps because the atlas step
 * rewrites them. The gradient backdrop builds a two-triangle list and takes the same path.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/gl/GlFrame.h"

namespace eng {

static_assert(sizeof(UiVertex) == 8 * sizeof(float), "UI vertices are streamed as 8 floats");

void GlRenderer::Impl::DrawScreenTriangles(const UiDrawList& list, int w, int h, RenderStats* counts, bool depthTested,
                                           const DimFold* folded, size_t listIndex) {
  if (list.vertices.empty()) return;
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (depthTested) {
    // At the far plane: only pixels still at the cleared depth take it.
    glEnable(GL_DEPTH_TEST);
    // Depth 1 in clip space lands on 1.0 with the default depth range, equal to the usual clear
    // value, so GL_LESS would reject the backdrop everywhere.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
  } else {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage accumulates: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75, where GL_SRC_ALPHA for both would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  glUseProgram(screenProgram);
  glUniform2f(screenSizeLoc, static_cast<float>(w), static_cast<float>(h));
  glUniform1f(screenDepthLoc, depthTested ? 1.0f : 0.0f);
  glUniform1i(screenTextureLoc, 0);
  // Tints are compared by address further down, so spans without a fold must share this one
  // object. It matches the uniform values set next, which lets identity draws skip the upload.
  static const ColorMap kIdentity;
  const ColorMap* tint = &kIdentity;
  glUniform3f(screenTintScaleLoc, 1.0f, 1.0f, 1.0f);
  glUniform3f(screenTintOffsetLoc, 0.0f, 0.0f, 0.0f);
  // This list's folded quads, in vertex order.
  size_t cut = 0, cutsEnd = 0;
  // Both scans rely on the cuts being sorted by list and then by first vertex; [cut, cutsEnd) is
  // the range for this list.
  if (folded) {
    while (cut < folded->cuts.size() && folded->cuts[cut].list < listIndex) ++cut;
    for (cutsEnd = cut; cutsEnd < folded->cuts.size() && folded->cuts[cutsEnd].list == listIndex;) ++cutsEnd;
  }
  glBindVertexArray(screenVao);
  glBindBuffer(GL_ARRAY_BUFFER, screenBuffer);
  // Small images are drawn from the UI atlas: neighbouring commands that all
  // read it (icons, discs, plain colour) become one call.
  uiVertices.assign(list.vertices.begin(), list.vertices.end());
  screenDraws.clear();
  std::vector<ScreenSpan>& spans = screenSpans;
  spans.clear();
  for (const UiDrawCommand& c : list.commands) {
    // A command that runs past the vertices is clipped to what exists.
    if (c.firstVertex >= uiVertices.size()) continue;
    size_t first = c.firstVertex;
    // Rounds down to whole triangles: 10 vertices asked for with 8 left gives 8 / 3 * 3 = 6.
    const size_t end = first + std::min(c.vertexCount, uiVertices.size() - c.firstVertex) / 3 * 3;
    // Folded quads split the command around them.
    while (cut < cutsEnd && folded->cuts[cut].firstVertex < end) {
      const size_t at = folded->cuts[cut].firstVertex;
      if (at >= first) {
        if (at > first) spans.push_back({&c.texture, first, at - first});
        // A folded quad is two triangles, six vertices. A command over 0..18 with a cut at 6
        // yields the spans 0..6 and 12..18.
        first = at + 6;
      }
      ++cut;
    }
    if (end > first) spans.push_back({&c.texture, first, end - first});
  }
  for (const ScreenSpan& c : spans) {
    const size_t count = c.count;
    const TexturePtr& tex = *c.texture ? *c.texture : white;
    const ColorMap* spanTint = folded ? &folded->At(listIndex, c.first) : &kIdentity;
    bool atlased = false;
    Vec4 rect;
    if (gl::GlUiAtlas::Fits(*tex)) {
      // Only images read inside their own edges: a tiled image needs its own wrap.
      bool inside = true;
      for (size_t i = c.first; i < c.first + count && inside; ++i) {
        const Vec2 uv = uiVertices[i].uv;
        inside = uv.x >= -1e-4f && uv.x <= 1.0001f && uv.y >= -1e-4f && uv.y <= 1.0001f;
      }
      if (inside && uiAtlas.Place(tex, rect)) {
        atlased = true;
        for (size_t i = c.first; i < c.first + count; ++i) {
          Vec2& uv = uiVertices[i].uv;
          // Maps the image's 0..1 range onto its cell: u 0.5 with rect.x 0.25 and rect.z 0.1
          // becomes 0.30. The change is made in place, so a vertex must not belong to two atlased
          // spans.
          uv = {rect.x + std::clamp(uv.x, 0.0f, 1.0f) * rect.z, rect.y + std::clamp(uv.y, 0.0f, 1.0f) * rect.w};
        }
      }
    }
    // Null stands for the atlas. Otherwise this points at the command's own pointer or at white,
    // not at a copy, so the list must outlive the draws below.
    const TexturePtr* key = atlased ? nullptr : &tex;
    if (!screenDraws.empty()) {
      ScreenDraw& last = screenDraws.back();
      const bool same =
          (last.texture == nullptr && key == nullptr) || (last.texture && key && last.texture->get() == key->get());
      // Spans must also touch: joining 0..6 with 12..18 would draw the folded quad between them.
      if (same && last.tint == spanTint && last.first + last.count == c.first) {
        last.count += count;
        continue;
      }
    }
    screenDraws.push_back({key, c.first, count, spanTint});
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UiVertex)), uiVertices.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const ScreenDraw& d : screenDraws) {
    if (d.tint != tint) {
      tint = d.tint;
      glUniform3f(screenTintScaleLoc, tint->scale.x, tint->scale.y, tint->scale.z);
      glUniform3f(screenTintOffsetLoc, tint->offset.x, tint->offset.y, tint->offset.z);
    }
    if (d.texture)
      cache.Texture(*d.texture);
    else
      uiAtlas.Bind();
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
    if (counts) {
      ++counts->drawCalls;
      ++counts->uiDrawCalls;
      counts->triangles += static_cast<int64_t>(d.count / 3);
      // Fragments the layer shades: its triangles' area (clipping to the
      // screen left out, so a layer larger than the screen counts whole).
      double area = 0.0;
      for (size_t i = d.first; i + 2 < d.first + d.count; i += 3) {
        const Vec2 a = uiVertices[i].position, b = uiVertices[i + 1].position, c = uiVertices[i + 2].position;
        // Half the cross product of two edges; abs makes winding irrelevant. (0,0), (10,0), (0,20)
        // gives 100 pixels.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
      }
      counts->uiPixels += static_cast<int64_t>(area);
    }
  }
  glBindVertexArray(0);
}

void GlRenderer::Impl::DrawGradient(Color bottom, Color top, int w, int h) {
  UiDrawList list;
  const Vec2 p[4] = {
      {0, 0}, {static_cast<float>(w), 0}, {static_cast<float>(w), static_cast<float>(h)}, {0, static_cast<float>(h)}};
  const Vec2 uv{0.5f, 0.5f};
  list.AddTriangle(nullptr, {p[0], uv, bottom}, {p[1], uv, bottom}, {p[2], uv, top});
  list.AddTriangle(nullptr, {p[0], uv, bottom}, {p[2], uv, top}, {p[3], uv, top});
  DrawScreenTriangles(list, w, h, nullptr, true);
  glEnable(GL_DEPTH_TEST);
  // The pass was given no counters, so its draw call is added by hand and the backdrop stays out
  // of the UI figures.
  ++stats.drawCalls;
}

}  // namespace eng
