#pragma once
// A platform backend: feeds input and app events, draws the frame, plays sound.
// Desktop uses SDL (window, GL ES, mixer); headless runs have none of these.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/RenderScale.h"

namespace eng {

class Engine;
class AudioDevice;
class Texture;

// What the last Render drew, read by the frame figures.
struct DrawCounters {
  bool drawn = false;  // false: nothing was drawn (headless)
  int drawCalls = 0;
  int64_t triangles = 0;
  int stateChanges = -1;     // <0: not counted
  float renderScale = 0.0f;  // the 3D view's share of the window's size; 0: no 3D view
  int64_t worldPixels = 0;   // pixels of the 3D view's target
  int64_t uiPixels = 0;      // fragments the UI covered
  double presentMs = 0.0;    // wall milliseconds the buffer swap took (a window system's copy waits for the frame)
};

// Bytes the graphics driver holds for the game (0 without one).
struct DriverMemory {
  size_t textures = 0, meshes = 0, uiAtlas = 0, targets = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Called once the engine exists; false when the backend cannot start.
  virtual bool Init(Engine& /*engine*/) { return true; }
  // Input phase: queue the OS events into engine.input, update engine.screen,
  // send app pause/focus, and ask to quit when the window closes.
  virtual void PollEvents(Engine& engine) = 0;
  // Render phase: draws every running scene.
  virtual void Render(Engine& /*engine*/) {}
  // Saves the last drawn frame as PNG; false when there is nothing to save.
  virtual bool Screenshot(const std::string& /*path*/) { return false; }
  // Whether the frame drawn just before a scene switch is read back and kept
  // for a screenshot asked for after the switch (on by default). A run that
  // takes no screenshots turns it off: the read-back waits for the rasterizer
  // and copies the window on every frame a load may end.
  virtual void KeepFramesForScreenshots(bool /*keep*/) {}
  virtual bool QuitRequested() const { return false; }
  // Counters of the last Render.
  virtual DrawCounters LastDrawCounters() const { return {}; }
  virtual void SetVSync(bool /*on*/) {}
  // True when the platform holds the frame rate itself (a browser runs each
  // frame on its animation frame): frame pacers and the engine's cap then
  // wait for nothing, or they would only stall the page.
  virtual bool PacesFrames() const { return false; }
  // True when presenting a frame waits for the display's refresh (vertical
  // sync on a real display), so a frame pacer has nothing left to do.
  virtual bool VSyncPaces() const { return false; }
  // How the 3D view's render scale is chosen (fixed or automatic, see RenderScale.h).
  virtual void SetRenderScale(const RenderScaleSettings& /*settings*/) {}
  virtual RenderScaleSettings GetRenderScale() const { return {}; }
  virtual DriverMemory GpuMemory() const { return {}; }
  // Hands a texture to the GPU ahead of its first draw (a scene's build step
  // under the loading screen), so that draw does not upload it; `ui` when the
  // UI draws it. Nothing where there is no GPU.
  virtual void UploadAhead(const std::shared_ptr<Texture>& /*texture*/, bool /*ui*/) {}
  // The sound output; never null (a silent device when there is no sound).
  virtual AudioDevice& Audio() = 0;
  virtual bool IsHeadless() const = 0;
};

// Platform without window, GL or sound.
std::unique_ptr<Platform> CreateHeadlessPlatform();

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title;  // the window's caption
};
// The desktop backend (SDL window, GL ES renderer, mixer). Returns nullptr,
// with an error log line, when no window can be opened.
std::unique_ptr<Platform> CreateDesktopPlatform(const WindowOptions& options);

}  // namespace eng
