#pragma once
// Internal to the GL backend: the renderer's state, shared by the frame
// (GlRenderer.cpp), the world pass (GlWorldPass.cpp) and the screen-space
// pass for backgrounds and the UI (GlScreenPass.cpp).
#include <vector>

#include "engine/render/BatchMerge.h"
#include "engine/render/DimFold.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlCache.h"
#include "engine/render/gl/GlCommon.h"
#include "engine/render/gl/GlUiAtlas.h"

namespace eng {

class Camera;

namespace gl {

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

}  // namespace gl

struct GlRenderer::Impl {
  // Variants by bits: 1 textured, 2 alpha test, 4 double sided; built on first use.
  gl::WorldProgram world[8];
  const gl::WorldProgram* Program(int variant);
  GLuint screenProgram = 0;
  const gl::WorldProgram* current = nullptr;
  gl::PassUniforms pass;
  long passId = 0;
  GLint screenSizeLoc = -1, screenTextureLoc = -1, screenDepthLoc = -1, screenTintScaleLoc = -1,
        screenTintOffsetLoc = -1;
  GLint upscaleTintScaleLoc = -1, upscaleTintOffsetLoc = -1;
  // Full-screen dims are folded into the upscale and the UI under them
  // (DimFold.h); off only to compare pictures.
  bool foldDims = true;
  DimFold fold;
  // The 3D view below the window's size: drawn into its own target and
  // upscaled into the window once, before the UI over it.
  float renderScale = 1.0f;
  GLuint upscaleProgram = 0;
  GLuint worldFbo = 0, worldColor = 0, worldDepth = 0;
  int worldWidth = 0, worldHeight = 0;
  GLuint instanceBuffer = 0;
  GLuint screenVao = 0, screenBuffer = 0;
  // Fences after the last two swapped frames: a frame waits for the one
  // before the last, so the driver's rasterizer finishes the last frame while
  // this one is submitted, and at most one finished frame is still queued.
  GLsync previous = nullptr;  // after the frame before the last
  GLsync inFlight = nullptr;  // after the last swapped frame
  // A browser bounds its own frame queue and refuses waits with a timeout (WebGL 2).
  bool boundQueue = true;
  int frameWidth = 0, frameHeight = 0;
  bool hasFrame = false;
  long frames = 0;
  TexturePtr white = std::make_shared<Texture>(1, 1, Color::White());
  gl::GlCache cache;
  gl::GlUiAtlas uiAtlas;
  std::vector<UiVertex> uiVertices;  // this frame's UI vertices, atlas coordinates applied
  struct ScreenDraw {
    const TexturePtr* texture;  // nullptr: the atlas
    size_t first, count;
    const ColorMap* tint;
  };
  std::vector<ScreenDraw> screenDraws;
  struct ScreenSpan {
    const TexturePtr* texture;
    size_t first, count;
  };
  std::vector<ScreenSpan> screenSpans;  // the list's commands less the folded quads
  RenderPlan plan;
  BatchMerger merger;
  RenderStats stats;

  ~Impl();
  bool Init();
  void DrawCamera(Camera& cam, const std::vector<RenderWorld*>& worlds, int w, int h);
  void DrawBatch(const eng::DrawBatch& b);
  // depth: the clip-space z of the triangles; with depthTested they only land
  // where the depth buffer still holds the clear value (the backdrop).
  // With `fold`, the quads it cut from uis[listIndex] are left out and the rest
  // take the maps of the dims after them.
  void DrawScreenTriangles(const UiDrawList& list, int w, int h, RenderStats* counts, bool depthTested = false,
                           const DimFold* fold = nullptr, size_t listIndex = 0);
  void DrawGradient(Color bottom, Color top, int w, int h);
  // Binds the scaled 3D target of width x height pixels, (re)made on a change of size.
  void BindWorldTarget(int width, int height);
  // Draws the scaled target over the whole window (w x h), opaque, mapped by
  // `tint`, and leaves the window bound.
  void UpscaleWorld(int w, int h, const ColorMap& tint);
  void DropWorldTarget();
};

}  // namespace eng
