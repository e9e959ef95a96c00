// The desktop backend: an SDL window with an OpenGL ES 3 context, SDL events
// as engine input, the GL renderer and the mixer sound output. It also runs
// with SDL_VIDEODRIVER=offscreen (EGL, no display), which is how tests and
// scripted runs render.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/FrameGather.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/SdlKeys.h"
#include "engine/platform/StatsOverlay.h"
#include "engine/platform/TouchTracker.h"
#include "engine/render/GlRenderer.h"
#include "engine/runtime/Engine.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

// The GL driver keeps some allocations for the life of the process and
// unloads its modules at exit, so leak checks report them without a name.
// Sanitizer builds pin every loaded module (names stay known) and name the
// driver's modules here, so our own leaks still fail the tests.
// The leak check walks each thread's dynamic TLS as the allocator's hook saw
// it; the GL driver's modules leave entries there that point at nothing (seen
// as a crash of the check itself, never of the game), so the check does without
// that hook. Static TLS and every heap block are still scanned.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libEGL_mesa\n"
         "leak:libGLX_mesa\n"
         "leak:libglapi\n"
         "leak:libdrm\n";
}

namespace {
int PinModule(struct dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOLOAD | RTLD_NODELETE | RTLD_LAZY);
  return 0;
}
void PinLoadedModules() { dl_iterate_phdr(PinModule, nullptr); }
}  // namespace
#else
namespace {
void PinLoadedModules() {}
}  // namespace
#endif

namespace eng {

namespace {

// Mesa's rasterizers on the CPU: their swap into a window copies the finished frame.
bool SoftwareRenderer() {
  const char* glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string gpu = glRenderer ? glRenderer : "";
  return gpu.find("llvmpipe") != std::string::npos || gpu.find("softpipe") != std::string::npos ||
         gpu.find("swrast") != std::string::npos;
}

class DesktopPlatform final : public Platform {
 public:
  ~DesktopPlatform() override;
  bool Open(const WindowOptions& options);

  bool Init(Engine& engine) override;
  void PollEvents(Engine& engine) override;
  void Render(Engine& engine) override;
  bool Screenshot(const std::string& path) override;
  bool QuitRequested() const override { return quit_; }
  DrawCounters LastDrawCounters() const override;
  void SetVSync(bool on) override;
  bool VSyncPaces() const override { return vsyncPaces_; }
  void SetRenderScale(const RenderScaleSettings& settings) override { scale_.Configure(settings); }
  void KeepFramesForScreenshots(bool keep) override { keepFrames_ = keep; }
  RenderScaleSettings GetRenderScale() const override { return scale_.Settings(); }
  void UploadAhead(const TexturePtr& texture, bool ui) override {
    if (!renderer_) return;
    SDL_GL_MakeCurrent(window_, context_);
    renderer_->UploadAhead(texture, ui);
  }
  DriverMemory GpuMemory() const override {
    if (!renderer_) return {};
    const GlRenderer::Memory m = renderer_->MemoryInUse();
    return {m.textures, m.meshes, m.uiAtlas, m.targets};
  }
  AudioDevice& Audio() override { return *audio_; }
  bool IsHeadless() const override { return false; }

 private:
  void Handle(Engine& engine, const SDL_Event& e);
  void HandleWindow(Engine& engine, const SDL_WindowEvent& w);
  void SetPaused(Engine& engine, bool paused);
  void DropContacts(Engine& engine);
  // Window coordinates (origin top left) to drawable pixels (origin bottom left, y up).
  Vec2 MouseToPixels(int x, int y) const;
  void UpdateScreen(Engine& engine);
  void HandlePad(Engine& engine, const SDL_Event& e);
  void ClosePads();

  // Open game controllers by their joystick instance id.
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  bool padsStarted_ = false;
  Engine* engine_ = nullptr;  // the engine whose frames are drawn (for screenshots)
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool sdlStarted_ = false;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<AudioDevice> audio_;
  TouchTracker touches_;
  StatsOverlay statsOverlay_;
  FrameGather frameGather_;
  bool quit_ = false;
  bool mouseDown_ = false;
  bool secondaryDown_ = false;
  bool paused_ = false;
  bool vsyncPaces_ = false;
  RenderScaleControl scale_;
  double presentMs_ = 0.0;  // the last buffer swap's wall time
  // A window system's swap copies the frame out and so waits for the software
  // rasterizer to finish it: the swap is held back to the start of the next
  // frame's drawing, and the frame is shaded meanwhile (one frame in flight,
  // shown one frame later).
  bool swapLate_ = false;
  bool swapOwed_ = false;  // the frame in the back buffer is not swapped yet
  void Present();
  int drawWidth_ = 1, drawHeight_ = 1;
  long drawnFrames_ = 0;
  // A frame after which the scenes may switch, read back before its swap: a
  // screenshot taken after it shows that frame, not the scene that followed.
  std::vector<uint8_t> keptFrame_;
  int keptWidth_ = 0, keptHeight_ = 0;
  long keptFrameNumber_ = -1;
  bool keepFrames_ = true;
};

DesktopPlatform::~DesktopPlatform() {
  ClosePads();
  audio_.reset();
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool DesktopPlatform::Open(const WindowOptions& options) {
  // Touches and the mouse stay apart: each is translated once, by us.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("cannot start the video system: ") + SDL_GetError());
    return false;
  }
  sdlStarted_ = true;
  // Controllers are an extra: without them the game still runs on touch and keys.
  // Pads already plugged in arrive as added events with the first poll.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    padsStarted_ = true;
  else
    Log::Info(std::string("no game controller support: ") + SDL_GetError());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int w = options.width > 0 ? options.width : 1280, h = options.height > 0 ? options.height : 720;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Error(std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(0);  // the frame pacer holds the rate unless vsync is asked for
  renderer_ = std::make_unique<GlRenderer>();
  if (!renderer_->Init()) return false;
  // HUVARI_FOLD_DIMS=0 draws full-screen dims as blended layers (before/after figures and pictures).
  if (const char* fold = std::getenv("HUVARI_FOLD_DIMS"); fold && std::string(fold) == "0")
    renderer_->SetFoldDims(false);
  {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string video = driver ? driver : "";
    // HUVARI_SWAP_LATE=0 swaps at the end of each frame (before/after figures).
    const char* late = std::getenv("HUVARI_SWAP_LATE");
    swapLate_ = video != "offscreen" && video != "dummy" && SoftwareRenderer() && !(late && std::string(late) == "0");
  }
  PinLoadedModules();
  audio_ = CreateMixerAudioDevice();
  if (!audio_) audio_ = std::make_unique<SilentAudioDevice>();
  SDL_GL_GetDrawableSize(window_, &drawWidth_, &drawHeight_);
  return true;
}

bool DesktopPlatform::Init(Engine& engine) {
  UpdateScreen(engine);
  return true;
}

void DesktopPlatform::UpdateScreen(Engine& engine) {
  SDL_GL_GetDrawableSize(window_, &drawWidth_, &drawHeight_);
  drawWidth_ = std::max(1, drawWidth_);
  drawHeight_ = std::max(1, drawHeight_);
  engine.screen.width = drawWidth_;
  engine.screen.height = drawHeight_;
}

Vec2 DesktopPlatform::MouseToPixels(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const float sx = static_cast<float>(drawWidth_) / std::max(1, ww);
  const float sy = static_cast<float>(drawHeight_) / std::max(1, wh);
  return {x * sx, (wh - y) * sy};
}

void DesktopPlatform::PollEvents(Engine& engine) {
  UpdateScreen(engine);
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(engine, e);
}

void DesktopPlatform::SetPaused(Engine& engine, bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  engine.SendApplicationPause(paused);
}

void DesktopPlatform::DropContacts(Engine& engine) {
  touches_.Clear();
  mouseDown_ = false;
  secondaryDown_ = false;
  engine.input.QueueReset();
}

void DesktopPlatform::HandleWindow(Engine& engine, const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      engine.SendApplicationFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      DropContacts(engine);
      engine.SendApplicationFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      SetPaused(engine, true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      SetPaused(engine, false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateScreen(engine);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    default:
      break;
  }
}

namespace {

PadAxis MapPadAxis(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return PadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return PadAxis::TriggerRight;
    default:
      return PadAxis::Count;
  }
}

PadButton MapPadButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      return PadButton::Count;
  }
}

}  // namespace

void DesktopPlatform::ClosePads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  padsStarted_ = false;
}

void DesktopPlatform::HandlePad(Engine& engine, const SDL_Event& e) {
  Input& in = engine.input;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here; every later event names the instance id.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) {
        Log::Error(std::string("game controller: cannot open it: ") + SDL_GetError());
        break;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (pads_.count(id)) {  // announced twice (plugged in while starting up)
        SDL_GameControllerClose(pad);
        break;
      }
      pads_[id] = pad;
      const char* name = SDL_GameControllerName(pad);
      Log::Info("game controller " + std::to_string(id) + " connected: " + (name ? name : "unnamed"));
      in.QueuePadAdded(static_cast<int>(id));
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      if (it == pads_.end()) break;
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
      Log::Info("game controller " + std::to_string(e.cdevice.which) + " disconnected");
      in.QueuePadRemoved(static_cast<int>(e.cdevice.which));
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (!pads_.count(e.caxis.which)) break;
      const PadAxis a = MapPadAxis(e.caxis.axis);
      if (a == PadAxis::Count) break;
      float v = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
      if (a == PadAxis::LeftY || a == PadAxis::RightY) v = -v;  // SDL's y grows downwards
      in.QueuePadAxis(a, v);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (!pads_.count(e.cbutton.which)) break;
      const PadButton b = MapPadButton(e.cbutton.button);
      if (b != PadButton::Count) in.QueuePadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    default:
      break;
  }
}

void DesktopPlatform::Handle(Engine& engine, const SDL_Event& e) {
  Input& in = engine.input;
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(engine, true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(engine, false);
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(engine, e.window);
      break;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse is handled as the mouse
      const Vec2 p(e.tfinger.x * drawWidth_, (1.0f - e.tfinger.y) * drawHeight_);
      int id = 0;
      if (e.type == SDL_FINGERDOWN) {
        const auto r = touches_.Press(e.tfinger.fingerId, id);
        if (r == TouchTracker::Result::Ok) {
          in.QueueTouchDown(id, p);
        } else if (r == TouchTracker::Result::Duplicate) {
          Log::Error("touch: finger " + std::to_string(e.tfinger.fingerId) +
                     " pressed again while down; taken as a move");
          in.QueueTouchMove(id, p);
        } else {
          Log::Error("touch: more than " + std::to_string(TouchTracker::kMaxTouches) +
                     " fingers; the extra one is ignored");
        }
      } else if (e.type == SDL_FINGERMOTION) {
        // Moves of fingers we never saw go down are dropped quietly: they
        // arrive after a focus loss cleared the contacts.
        if (touches_.Find(e.tfinger.fingerId, id) == TouchTracker::Result::Ok) in.QueueTouchMove(id, p);
      } else if (touches_.Release(e.tfinger.fingerId, id) == TouchTracker::Result::Ok) {
        in.QueueTouchUp(id, p);
      } else {
        Log::Error("touch: finger " + std::to_string(e.tfinger.fingerId) + " lifted without a press; ignored");
      }
      break;
    }

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const Vec2 p = MouseToPixels(e.button.x, e.button.y);
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) {
        if (down && !mouseDown_) in.QueueTouchDown(0, p);
        if (!down && mouseDown_) in.QueueTouchUp(0, p);
        mouseDown_ = down;
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        secondaryDown_ = down;
        in.QueueSecondary(down, p);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      const Vec2 p = MouseToPixels(e.motion.x, e.motion.y);
      if (mouseDown_) in.QueueTouchMove(0, p);
      if (secondaryDown_) in.QueueSecondary(true, p);
      break;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      const Key k = MapSdlKey(e.key.keysym.sym);
      if (k != Key::Unknown) in.QueueKey(k, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_TEXTINPUT:
      in.QueueText(e.text.text);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandlePad(engine, e);
      break;
    default:
      break;
  }
}

void DesktopPlatform::Render(Engine& engine) {
  SDL_GL_MakeCurrent(window_, context_);
  statsOverlay_.BeforeDraw(engine);
  engine_ = &engine;
  scale_.SetWindowSize(drawWidth_, drawHeight_);
  scale_.NoteFrame(engine.frameStats.LastWorkMs());  // the last frame, drawn at the scale it had
  renderer_->SetRenderScale(scale_.Scale());
  // The last frame's swap, when it was held back: its pixels were shaded
  // while the game slept and updated this frame.
  if (swapOwed_) Present();
  if (!keptFrame_.empty()) {
    // A new frame replaces the kept one, which no screenshot can ask for any
    // more: its pixels (10 MB at 2400x1080) go before this frame's first
    // draws paint and upload the new scene's pictures.
    std::vector<uint8_t>().swap(keptFrame_);
    keptFrameNumber_ = -1;
  }
  renderer_->RenderFrame(frameGather_.Gather(engine.scenes, drawWidth_, drawHeight_), drawWidth_, drawHeight_);
  if (keepFrames_ && engine.scenes.MaySwitchAtEndOfFrame() &&
      renderer_->ReadPixels(keptFrame_, keptWidth_, keptHeight_))
    keptFrameNumber_ = drawnFrames_ + 1;
  if (swapLate_) {
    glFlush();  // the rasterizer starts on the frame now, not at the swap
    swapOwed_ = true;
  } else {
    Present();
  }
  ++drawnFrames_;
}

void DesktopPlatform::Present() {
  const Uint64 start = SDL_GetPerformanceCounter();
  SDL_GL_SwapWindow(window_);
  presentMs_ = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
  renderer_->EndFrame();
  swapOwed_ = false;
}

DrawCounters DesktopPlatform::LastDrawCounters() const {
  DrawCounters c;
  if (!renderer_) return c;
  c.drawn = drawnFrames_ > 0;
  c.drawCalls = renderer_->Stats().drawCalls;
  c.triangles = renderer_->Stats().triangles;
  const RenderStats& st = renderer_->Stats();
  c.renderScale = st.worldWidth > 0 ? renderer_->RenderScale() : 0.0f;
  c.worldPixels = static_cast<int64_t>(st.worldWidth) * st.worldHeight;
  c.uiPixels = st.uiPixels;
  c.presentMs = presentMs_;
  return c;
}

bool DesktopPlatform::Screenshot(const std::string& path) {
  SDL_GL_MakeCurrent(window_, context_);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!engine_ || !renderer_->HasFrame()) {
    Log::Error("screenshot " + path + ": no frame has been drawn yet");
    return false;
  }
  // The last frame was kept when the scenes could switch after it.
  if (keptFrameNumber_ == drawnFrames_) return WritePngFile(path, keptFrame_, keptWidth_, keptHeight_);
  // A frame whose swap is still owed is in the back buffer as drawn.
  if (swapOwed_) return renderer_->ReadPixels(rgba, w, h) && WritePngFile(path, rgba, w, h);
  // The frame is drawn straight into the back buffer, whose content is gone
  // after the swap. Nothing has changed since that frame was drawn, so it is
  // drawn once more, read back and never swapped; the next frame overwrites it.
  // The counters of the shown frame are kept.
  const RenderStats shown = renderer_->Stats();
  renderer_->RenderFrame(frameGather_.Gather(engine_->scenes, drawWidth_, drawHeight_), drawWidth_, drawHeight_);
  const bool read = renderer_->ReadPixels(rgba, w, h);
  renderer_->RestoreStats(shown);
  if (!read) return false;
  return WritePngFile(path, rgba, w, h);
}

void DesktopPlatform::SetVSync(bool on) {
  SDL_GL_MakeCurrent(window_, context_);
  vsyncPaces_ = false;
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
    if (on)
      Log::Info(std::string("vertical sync is not available (") + SDL_GetError() + "); the frame pacer holds the rate");
    return;
  }
  if (!on) return;
  // A swap waits for the display only on a real display with a driver that
  // presents on its refresh: the offscreen driver has no display, and the
  // software rasterizer copies its frame into an X11 window at once whatever
  // the interval says, so there the pacer keeps the rate.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string video = driver ? driver : "";
  const char* glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string gpu = glRenderer ? glRenderer : "";
  vsyncPaces_ = video != "offscreen" && video != "dummy" && !SoftwareRenderer();
  if (!vsyncPaces_) {
    SDL_GL_SetSwapInterval(0);  // no waiting in the swap on top of the pacer's
    Log::Info("vertical sync does not pace this display (" + video + ", " + gpu + "); the frame pacer holds the rate");
  }
}

}  // namespace

std::unique_ptr<Platform> CreateDesktopPlatform(const WindowOptions& options) {
  auto p = std::make_unique<DesktopPlatform>();
  if (!p->Open(options)) return nullptr;
  return p;
}

}  // namespace eng
