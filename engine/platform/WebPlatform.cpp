// Built for the browser only (see CMakeLists.txt). Input arrives in html5
// callbacks between frames and is queued into the engine's input for the next
// frame, as the desktop backend queues SDL's events. The page around the
// canvas (web/shell.html) mounts the store's folder on IndexedDB before the
// module's main runs and offers Module.hvSyncStore, Module.hvFirstFrame and
// Module.hvNoWebGl2.
#include "engine/platform/WebPlatform.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/FrameGather.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/StatsOverlay.h"
#include "engine/platform/TouchTracker.h"
#include "engine/prefs/StoreCommits.h"
#include "engine/render/GlRenderer.h"
#include "engine/runtime/Engine.h"

namespace eng {
namespace {

constexpr const char* kCanvas = "#canvas";

Key MapCode(const char* code) {
  struct Row {
    const char* code;
    Key key;
  };
  static const Row rows[] = {
      {"KeyW", Key::W},
      {"KeyA", Key::A},
      {"KeyS", Key::S},
      {"KeyD", Key::D},
      {"KeyP", Key::P},
      {"KeyM", Key::M},
      {"ArrowUp", Key::Up},
      {"ArrowDown", Key::Down},
      {"ArrowLeft", Key::Left},
      {"ArrowRight", Key::Right},
      {"Space", Key::Space},
      {"Escape", Key::Escape},
      {"Enter", Key::Return},
      {"NumpadEnter", Key::Return},
      {"Backspace", Key::Backspace},
      {"Delete", Key::Delete},
      {"Home", Key::Home},
      {"End", Key::End},
      {"Tab", Key::Tab},
      {"F1", Key::F1},
      {"F3", Key::F3},
      {"F12", Key::F12},
  };
  for (const Row& r : rows)
    if (std::strcmp(code, r.code) == 0) return r.key;
  return Key::Unknown;
}

// One Unicode character in UTF-8 (a printable key), not a key's name like "Enter".
bool IsOneCharacter(const char* key) {
  const auto* s = reinterpret_cast<const unsigned char*>(key);
  if (!*s || *s < 0x20 || *s == 0x7f) return false;
  const int length = *s < 0x80 ? 1 : *s < 0xe0 ? 2 : *s < 0xf0 ? 3 : 4;
  return static_cast<int>(std::strlen(key)) == length;
}

EM_JS(double, CanvasLeft, (), { return Module.canvas.getBoundingClientRect().left; });
EM_JS(double, CanvasTop, (), { return Module.canvas.getBoundingClientRect().top; });

void SyncStore() {
  EM_ASM({
    if (Module.hvSyncStore) Module.hvSyncStore();
  });
}

class WebPlatform final : public Platform {
 public:
  ~WebPlatform() override;
  bool Open();

  bool Init(Engine& engine) override;
  void PollEvents(Engine& engine) override;
  void Render(Engine& engine) override;
  bool Screenshot(const std::string& path) override;
  DrawCounters LastDrawCounters() const override;
  bool PacesFrames() const override { return true; }
  AudioDevice& Audio() override { return *audio_; }
  bool IsHeadless() const override { return false; }

 private:
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* e, void* self);

  void UpdateScreen();
  // CSS pixels from the canvas' top left to drawable pixels (origin bottom left, y up).
  Vec2 ToPixels(double cssX, double cssY) const;
  void SetPaused(bool paused);
  void DropContacts();

  Engine* engine_ = nullptr;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<AudioDevice> audio_;
  TouchTracker touches_;
  StatsOverlay statsOverlay_;
  FrameGather frameGather_;
  bool mouseDown_ = false;
  bool secondaryDown_ = false;
  bool paused_ = false;
  int drawWidth_ = 1, drawHeight_ = 1;
  double cssWidth_ = 1.0, cssHeight_ = 1.0;
  long drawnFrames_ = 0;
};

WebPlatform::~WebPlatform() {
  emscripten_html5_remove_all_event_listeners();
  SetStoreCommitListener(nullptr);
  audio_.reset();
  if (context_ > 0) {
    emscripten_webgl_make_context_current(context_);
    renderer_.reset();
    emscripten_webgl_destroy_context(context_);
  }
}

bool WebPlatform::Open() {
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.majorVersion = 2;
  a.minorVersion = 0;
  a.alpha = EM_FALSE;  // the page behind never shows through
  a.depth = EM_TRUE;
  a.stencil = EM_FALSE;
  a.antialias = EM_FALSE;  // as the desktop's window, so frames compare
  a.premultipliedAlpha = EM_FALSE;
  a.preserveDrawingBuffer = EM_FALSE;
  a.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  context_ = emscripten_webgl_create_context(kCanvas, &a);
  if (context_ <= 0) {
    Log::Error("this browser offers no WebGL 2");
    EM_ASM({
      if (Module.hvNoWebGl2) Module.hvNoWebGl2();
    });
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  renderer_ = std::make_unique<GlRenderer>();
  if (!renderer_->Init()) return false;
  audio_ = CreateOpenAlAudioDevice();
  return true;
}

bool WebPlatform::Init(Engine& engine) {
  engine_ = &engine;
  UpdateScreen();
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
  // A drag that leaves the canvas keeps going: moves and releases are the page's.
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocus);
  SetStoreCommitListener(SyncStore);
  return true;
}

void WebPlatform::UpdateScreen() {
  emscripten_get_element_css_size(kCanvas, &cssWidth_, &cssHeight_);
  cssWidth_ = std::max(1.0, cssWidth_);
  cssHeight_ = std::max(1.0, cssHeight_);
  // The drawing buffer has the screen's own pixels, not CSS pixels.
  const double ratio = std::max(0.25, emscripten_get_device_pixel_ratio());
  const int w = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
  if (w != drawWidth_ || h != drawHeight_) {
    emscripten_set_canvas_element_size(kCanvas, w, h);
    drawWidth_ = w;
    drawHeight_ = h;
  }
  if (engine_) {
    engine_->screen.width = drawWidth_;
    engine_->screen.height = drawHeight_;
  }
}

Vec2 WebPlatform::ToPixels(double cssX, double cssY) const {
  const double sx = drawWidth_ / cssWidth_, sy = drawHeight_ / cssHeight_;
  return {static_cast<float>(cssX * sx), static_cast<float>((cssHeight_ - cssY) * sy)};
}

// A resize, a zoom or a move to another screen changes the sizes; they are read every frame.
void WebPlatform::PollEvents(Engine&) { UpdateScreen(); }

void WebPlatform::SetPaused(bool paused) {
  if (paused == paused_ || !engine_) return;
  paused_ = paused;
  engine_->SendApplicationPause(paused);
  if (paused) SyncStore();  // a hidden tab may be closed without another word
}

void WebPlatform::DropContacts() {
  touches_.Clear();
  mouseDown_ = false;
  secondaryDown_ = false;
  if (engine_) engine_->input.QueueReset();
}

EM_BOOL WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto& p = *static_cast<WebPlatform*>(self);
  Input& in = p.engine_->input;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const Vec2 pos = p.ToPixels(t.targetX, t.targetY);
    int id = 0;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      const auto r = p.touches_.Press(t.identifier, id);
      if (r == TouchTracker::Result::Ok) {
        in.QueueTouchDown(id, pos);
      } else if (r == TouchTracker::Result::Duplicate) {
        Log::Error("touch: finger " + std::to_string(t.identifier) + " pressed again while down; taken as a move");
        in.QueueTouchMove(id, pos);
      } else {
        Log::Error("touch: more than " + std::to_string(TouchTracker::kMaxTouches) +
                   " fingers; the extra one is ignored");
      }
    } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      // Moves of fingers we never saw go down arrive after a focus loss cleared the contacts.
      if (p.touches_.Find(t.identifier, id) == TouchTracker::Result::Ok) in.QueueTouchMove(id, pos);
    } else if (p.touches_.Release(t.identifier, id) == TouchTracker::Result::Ok) {
      in.QueueTouchUp(id, pos);  // a cancelled touch ends where it was
    }
  }
  return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto& p = *static_cast<WebPlatform*>(self);
  Input& in = p.engine_->input;
  const Vec2 pos = p.ToPixels(e->clientX - CanvasLeft(), e->clientY - CanvasTop());
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    if (p.mouseDown_) in.QueueTouchMove(0, pos);
    if (p.secondaryDown_) in.QueueSecondary(true, pos);
    return EM_FALSE;
  }
  const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  if (e->button == 0) {
    if (down && !p.mouseDown_) in.QueueTouchDown(0, pos);
    if (!down && p.mouseDown_) in.QueueTouchUp(0, pos);
    p.mouseDown_ = down;
  } else if (e->button == 2) {
    if (down || p.secondaryDown_) in.QueueSecondary(down, pos);
    p.secondaryDown_ = down;
  }
  return down ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebPlatform::OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  auto& p = *static_cast<WebPlatform*>(self);
  Input& in = p.engine_->input;
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  const Key k = MapCode(e->code);
  if (k != Key::Unknown && !e->repeat) in.QueueKey(k, down);
  const bool typed = down && !e->ctrlKey && !e->altKey && !e->metaKey && IsOneCharacter(e->key);
  if (typed) in.QueueText(e->key);
  // The browser keeps its own keys (reload, developer tools, function keys).
  const bool functionKey = e->code[0] == 'F' && e->code[1] >= '0' && e->code[1] <= '9';
  return (typed || k != Key::Unknown) && !functionKey ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  static_cast<WebPlatform*>(self)->SetPaused(e->hidden != 0);
  return EM_FALSE;
}

EM_BOOL WebPlatform::OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
  auto& p = *static_cast<WebPlatform*>(self);
  const bool focused = type == EMSCRIPTEN_EVENT_FOCUS;
  if (!focused) p.DropContacts();
  p.engine_->SendApplicationFocus(focused);
  return EM_FALSE;
}

void WebPlatform::Render(Engine& engine) {
  emscripten_webgl_make_context_current(context_);
  statsOverlay_.BeforeDraw(engine);
  renderer_->RenderFrame(frameGather_.Gather(engine.scenes, drawWidth_, drawHeight_), drawWidth_, drawHeight_);
  renderer_->EndFrame();  // the browser shows the frame when this animation frame returns
  if (drawnFrames_++ == 0)
    EM_ASM({
      if (Module.hvFirstFrame) Module.hvFirstFrame();
    });
}

DrawCounters WebPlatform::LastDrawCounters() const {
  DrawCounters c;
  if (!renderer_) return c;
  c.drawn = drawnFrames_ > 0;
  c.drawCalls = renderer_->Stats().drawCalls;
  c.triangles = renderer_->Stats().triangles;
  return c;
}

// The canvas' buffer is cleared once the frame is shown, so the frame is drawn
// again and read back; the counters of the shown frame are kept.
bool WebPlatform::Screenshot(const std::string& path) {
  if (!engine_ || !renderer_->HasFrame()) {
    Log::Error("screenshot " + path + ": no frame has been drawn yet");
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  const RenderStats shown = renderer_->Stats();
  renderer_->RenderFrame(frameGather_.Gather(engine_->scenes, drawWidth_, drawHeight_), drawWidth_, drawHeight_);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  const bool read = renderer_->ReadPixels(rgba, w, h);
  renderer_->RestoreStats(shown);
  return read && WritePngFile(path, rgba, w, h);
}

std::unique_ptr<Engine> gEngine;

void RunOneFrame() {
  gEngine->RunFrame();
  if (gEngine->QuitRequested()) {
    emscripten_cancel_main_loop();
    gEngine.reset();
  }
}

}  // namespace

std::unique_ptr<Platform> CreateWebPlatform() {
  auto p = std::make_unique<WebPlatform>();
  if (!p->Open()) return nullptr;
  return p;
}

void RunOnAnimationFrames(std::unique_ptr<Engine> engine) {
  gEngine = std::move(engine);
  // 0 frames a second: the browser's animation frame sets the rate.
  emscripten_set_main_loop(RunOneFrame, 0, 0);
}

}  // namespace eng

// What the page and its tests may ask the running game; the text lives until the next call.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* hv_scene_dump() {
  static std::string text;
  text = eng::Engine::HasCurrent() ? eng::ScriptRunner::SceneJson(eng::Engine::Current()) : "{}";
  return text.c_str();
}

// The frame figures of the last `frames` frames (0: all), as --stats writes them.
EMSCRIPTEN_KEEPALIVE const char* hv_frame_figures(int frames) {
  static std::string text;
  if (!eng::Engine::HasCurrent()) return "{}";
  const eng::FrameStats& s = eng::Engine::Current().frameStats;
  text = eng::FrameStats::ToJson(s.Summarize(frames));
  return text.c_str();
}
}
