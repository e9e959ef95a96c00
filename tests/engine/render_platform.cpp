// The desktop backend's event translation: SDL events pushed into its queue
// come out as engine input, app events and quit requests.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TouchTracker.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "support/Harness.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace {

using eng::TouchTracker;

// Pushes hand-made SDL events at an offscreen engine and reads back touches, keys, text, app
// callbacks, quit requests and screenshots. The tracker test covers the step in between, where
// SDL's wide finger ids become small ones. The DesktopEvents fixture puts events into SDL's queue,
// and Frame then advances the virtual clock and runs the engine, so a test pushes, runs a frame
// and only then asserts. SDL counts y down from the top and the engine counts it up from the
// bottom, which is why the expected y values are flipped. The last test saves screenshots and
// looks at their centre pixel.
TEST(TouchTracker, GivesSmallReusableIdsAndCatchesOddSequences) {
  TouchTracker t;
  int id = -1;
  EXPECT_EQ(t.Press(9000000000LL, id), TouchTracker::Result::Ok);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(t.Press(-5, id), TouchTracker::Result::Ok);
  EXPECT_EQ(id, 2);
  // A repeated press takes no new id but still hands back the one in use, so the caller can treat
  // it as a move.
  EXPECT_EQ(t.Press(9000000000LL, id), TouchTracker::Result::Duplicate);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(t.Release(9000000000LL, id), TouchTracker::Result::Ok);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(t.Release(9000000000LL, id), TouchTracker::Result::Unknown) << "lifted twice";
  EXPECT_EQ(t.Find(77, id), TouchTracker::Result::Unknown) << "moved without a press";
  EXPECT_EQ(t.Press(42, id), TouchTracker::Result::Ok);
  EXPECT_EQ(id, 1) << "the lowest free id is reused";
  // Ids 1 and 2 are taken at this point, so these presses run past the limit. The extra ones must
  // be refused without raising the count.
  for (int i = 0; i < 20; ++i) t.Press(100 + i, id);
  EXPECT_EQ(t.Count(), TouchTracker::kMaxTouches);
  EXPECT_EQ(t.Press(500, id), TouchTracker::Result::Full);
  t.Clear();
  EXPECT_EQ(t.Count(), 0);
}

// Writes each callback down as a word, so comparing one list checks which callbacks came, how
// often and in what order.
struct AppEvents : eng::Component {
  std::vector<std::string> seen;
  void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
  void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
};

class DesktopEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = testing_support::MakeOffscreenEngine(640, 360, &clock_);
    ASSERT_NE(engine_, nullptr);
    // The builder sets app_ when the scene is actually built, so app_ must not be used before the
    // first Frame below.
    engine_->scenes.Register("s", [this](eng::Scene& s) { app_ = &s.CreateNode("app").AddComponent<AppEvents>(); });
    engine_->scenes.LoadScene("s");
    Frame();
    // Creating the window can leave events of its own in the queue. They are dropped, and the
    // callbacks seen so far are cleared, so that a test finds only what it pushed.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Frame();
    app_->seen.clear();
  }
  void Frame() {
    clock_->Advance(1.0 / 60.0);
    engine_->RunFrame();
  }
  // x and y are fractions of the window from 0 to 1, with y growing downwards, as SDL reports
  // fingers.
  static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    // SDL copies the event into its queue, so the local variable may go out of scope before the
    // frame reads it.
    SDL_PushEvent(&e);
  }
  static void Mouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union whose motion and button parts are laid out differently, so only the
    // part that matches the type may be filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  const eng::Input& in() const { return engine_->input; }

  eng::VirtualClock* clock_ = nullptr;
  std::unique_ptr<eng::Engine> engine_;
  AppEvents* app_ = nullptr;
};

TEST_F(DesktopEvents, FingersBecomeTouchesInPixelsFromTheBottomLeft) {
  Finger(SDL_FINGERDOWN, 555, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 777, 0.75f, 1.0f);
  Frame();
  ASSERT_EQ(in().TouchCount(), 2);
  EXPECT_EQ(in().GetTouch(0).fingerId, 1);
  // On the 640 x 360 window x is 0.25 * 640 = 160 and y is (1 - 0.25) * 360 = 270.
  EXPECT_EQ(in().GetTouch(0).position, eng::Vec2(160, 270));
  EXPECT_EQ(in().GetTouch(1).fingerId, 2);
  EXPECT_EQ(in().GetTouch(1).position, eng::Vec2(480, 0));
  Finger(SDL_FINGERMOTION, 555, 0.5f, 0.5f);
  Frame();
  ASSERT_NE(in().FindTouch(1), nullptr);
  EXPECT_EQ(in().FindTouch(1)->position, eng::Vec2(320, 180));
  EXPECT_EQ(in().FindTouch(1)->phase, eng::TouchPhase::Moved);
  Finger(SDL_FINGERUP, 555, 0.5f, 0.5f);
  // A finished touch can still be listed in the frame that reports its end, so a second frame runs
  // before it has to be gone.
  Frame();
  Frame();
  EXPECT_EQ(in().FindTouch(1), nullptr);
  EXPECT_NE(in().FindTouch(2), nullptr);
}

TEST_F(DesktopEvents, OddFingerSequencesAreLoggedAndSurvived) {
  // Keeps the expected errors out of the test output; LastError still records them.
  eng::Log::SetQuiet(true);
  Finger(SDL_FINGERUP, 4, 0.1f, 0.1f);
  Finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f);
  Frame();
  EXPECT_EQ(in().TouchCount(), 0);
  EXPECT_NE(eng::Log::LastError().find("without a press"), std::string::npos);
  Finger(SDL_FINGERDOWN, 6, 0.1f, 0.1f);
  Finger(SDL_FINGERDOWN, 6, 0.2f, 0.1f);
  Frame();
  ASSERT_EQ(in().TouchCount(), 1);
  // The position is that of the second press: 0.2 * 640 = 128 and (1 - 0.1) * 360 = 324.
  EXPECT_EQ(in().GetTouch(0).position, eng::Vec2(128, 324)) << "the second press counts as a move";
  EXPECT_NE(eng::Log::LastError().find("pressed again"), std::string::npos);
  eng::Log::SetQuiet(false);
}

TEST_F(DesktopEvents, TheLeftButtonIsTouchZeroAndTheRightOneIsSecondary) {
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60);
  Frame();
  ASSERT_NE(in().FindTouch(0), nullptr);
  // Mouse events carry whole pixels from the top, so y 60 becomes 360 - 60 = 300.
  EXPECT_EQ(in().FindTouch(0)->position, eng::Vec2(100, 300));
  EXPECT_TRUE(in().PrimaryHeld());
  Mouse(SDL_MOUSEMOTION, 0, 200, 60);
  Frame();
  EXPECT_EQ(in().FindTouch(0)->position, eng::Vec2(200, 300));
  Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 60);
  Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 60);  // a stray second release changes nothing
  Frame();
  Frame();
  EXPECT_FALSE(in().PrimaryHeld());

  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 350);
  Frame();
  EXPECT_TRUE(in().SecondaryHeld());
  EXPECT_EQ(in().SecondaryPosition(), eng::Vec2(10, 10));
  // The right button is reported through the secondary state alone and must not appear as a touch
  // as well.
  EXPECT_EQ(in().TouchCount(), 0);
  Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 350);
  Frame();
  EXPECT_FALSE(in().SecondaryHeld());
}

TEST_F(DesktopEvents, KeysAndTypedText) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_w;
  SDL_PushEvent(&e);
  // The same key again, marked as auto-repeat, as SDL sends it while a key is held down.
  e.key.repeat = 1;
  SDL_PushEvent(&e);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  // The second letter takes two bytes in UTF-8, so this checks that typed text arrives as whole
  // bytes and is not cut to ASCII.
  std::snprintf(t.text.text, sizeof t.text.text, "%s", "h\xc3\xa9");
  SDL_PushEvent(&t);
  Frame();
  EXPECT_TRUE(in().KeyPressed(eng::Key::W));
  EXPECT_TRUE(in().KeyHeld(eng::Key::W));
  EXPECT_EQ(in().TextTyped(), "h\xc3\xa9");
  e.type = SDL_KEYUP;
  // The event is reused from above, so the repeat mark has to be cleared before it stands for a
  // release.
  e.key.repeat = 0;
  SDL_PushEvent(&e);
  e.key.keysym.sym = SDLK_AC_BACK;
  e.type = SDL_KEYDOWN;
  SDL_PushEvent(&e);
  Frame();
  EXPECT_TRUE(in().KeyReleased(eng::Key::W));
  EXPECT_TRUE(in().KeyPressed(eng::Key::Escape)) << "the phone's back button";
}

TEST_F(DesktopEvents, WindowEventsBecomeAppEvents) {
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  Frame();
  ASSERT_EQ(in().TouchCount(), 1);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_MINIMIZED);
  // A second minimize while already paused must not give a second pause; the list below has just
  // one.
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Frame();
  ASSERT_EQ(in().TouchCount(), 1);
  EXPECT_EQ(in().GetTouch(0).phase, eng::TouchPhase::Canceled) << "losing focus cancels every contact";
  Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);  // the lift after the loss is harmless
  Window(SDL_WINDOWEVENT_RESTORED);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  eng::Log::SetQuiet(true);
  Frame();
  eng::Log::SetQuiet(false);
  EXPECT_EQ(in().TouchCount(), 0);
  EXPECT_EQ(app_->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  // Losing focus and being minimized are no reason to quit; only the close event further down is.
  EXPECT_FALSE(engine_->QuitRequested());
  Window(SDL_WINDOWEVENT_CLOSE);
  Frame();
  EXPECT_TRUE(engine_->QuitRequested());
}

TEST_F(DesktopEvents, ScreenshotToAnUnwritablePlaceFailsWithALogLine) {
  eng::Log::SetQuiet(true);
  EXPECT_FALSE(engine_->platform().Screenshot("/nonexistent-folder/x/shot.png"));
  eng::Log::SetQuiet(false);
  EXPECT_NE(eng::Log::LastError().find("screenshot"), std::string::npos);
}

// A screenshot shows the last frame that was drawn, also when the scenes
// switched right after it: the frame before a switch is what the screen
// showed, while the next scene was never on it.
TEST(DesktopScreenshot, TheFrameBeforeASceneSwitchIsWhatTheShotShows) {
  eng::VirtualClock* clock = nullptr;
  auto engine = testing_support::MakeOffscreenEngine(320, 180, &clock);
  ASSERT_NE(engine, nullptr);
  // Returns a scene builder for one clear colour. The colour is captured by value because the
  // builder runs later, when the scene is loaded.
  const auto scene = [](eng::Color clear) {
    return [clear](eng::Scene& s) { s.CreateNode("cam").AddComponent<eng::Camera>().backgroundColor = clear; };
  };
  engine->scenes.Register("red", scene({1, 0, 0, 1}));
  engine->scenes.Register("blue", scene({0, 0, 1, 1}));
  const auto frame = [&] {
    clock->Advance(1.0 / 60.0);
    engine->RunFrame();
  };
  const testing_support::TempDir dir;
  const auto centre = [&](const std::string& name) {
    const std::string path = dir.path() + "/" + name + ".png";
    EXPECT_TRUE(engine->platform().Screenshot(path));
    int w = 0, h = 0, n = 0;
    // Three channels are requested whatever the file holds, so the offset below can count three
    // bytes to a pixel.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    EXPECT_NE(px, nullptr);
    // A colour no pixel can have, so the checks for a value above 200 fail instead of reading a
    // null image.
    if (!px) return eng::Vec3(-1.0f);
    // Row times width plus column, three bytes each: for 320 x 180 that is (90 * 320 + 160) * 3 =
    // 86880.
    const size_t at = (static_cast<size_t>(h / 2) * w + w / 2) * 3;
    const eng::Vec3 rgb(px[at], px[at + 1], px[at + 2]);
    stbi_image_free(px);
    return rgb;
  };
  engine->scenes.LoadScene("red");
  // The switch happens at the end of a frame, so the first frame brings red in and the second one
  // draws it.
  frame();
  frame();
  EXPECT_GT(centre("red").x, 200.0f);
  engine->scenes.LoadScene("blue");
  frame();  // drawn red, then switched to blue
  const eng::Vec3 shown = centre("switch");
  EXPECT_GT(shown.x, 200.0f) << "the shot shows a scene that was never on screen";
  EXPECT_LT(shown.z, 50.0f);
  frame();
  EXPECT_GT(centre("blue").z, 200.0f);
}

}  // namespace
