// The HUD's layout on landscape phones and resized windows: during the
// countdown and in play, in every mode, every element shown lies on the
// screen and none covers another, and in play a stick under a thumb low on
// the stick's side covers nothing, in the right- and the left-handed layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/PrefKeys.h"
#include "support/HudMatch.h"

using testing_support::HarnessOptions;
using testing_support::HudMatch;

namespace {

struct Box {
  std::string name;
  eng::Vec2 min, max;
};

bool Overlap(const Box& a, const Box& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// What the HUD shows, as screen rects.
std::vector<Box> Shown(HudMatch& m) {
  static const char* kElements[] = {
      "Frame/ItemCounter", "Frame/FindItems",        "Frame/Members",          "Frame/Clock",
      "Frame/BtnPause",    "Frame/BtnHide",          "Frame/BtnAttack",        "Frame/Standings",
      "Frame/StartBand",   "Frame/Tutorial/TutLeft", "Frame/Tutorial/TutRight"};
  std::vector<Box> boxes;
  for (const char* path : kElements) {
    eng::Node* n = m.h.Find(std::string("HUD/") + path);
    if (!n || !n->ActiveInHierarchy()) continue;
    Box b{path, {}, {}};
    if (m.ScreenRect(path, b.min, b.max)) boxes.push_back(b);
  }
  return boxes;
}

}  // namespace

TEST(HudLayout, EverythingShownFitsTheScreenAndNothingCoversAnotherAtEveryAspect) {
  const int sizes[][2] = {{1280, 720}, {2400, 1080}, {1024, 768}, {1600, 600}, {3840, 1080}};
  for (const bool leftHanded : {false, true})
    for (const auto& size : sizes)
      for (int mode = 0; mode <= 4; ++mode) {
        HarnessOptions options;
        options.screenWidth = size[0];
        options.screenHeight = size[1];
        HudMatch m(
            mode, [leftHanded](HudMatch&) { prefs::LeftHanded().Set(leftHanded ? 1 : 0); }, options);
        for (float wait : {1.0f, 6.8f}) {  // the countdown, then play with the tutorial and the standings up
          m.h.StepSeconds(wait);
          const std::string what = std::to_string(size[0]) + "x" + std::to_string(size[1]) + " mode " +
                                   std::to_string(mode) + (wait < 2.0f ? " countdown" : " play") +
                                   (leftHanded ? " left-handed" : "");
          std::vector<Box> boxes = Shown(m);
          if (wait > 2.0f) {  // the stick under a thumb low on the stick's side, 15% from its edge and 30% up
            const eng::Vec2 thumb(size[0] * (leftHanded ? 0.85f : 0.15f), size[1] * 0.3f);
            m.h.TouchDown(1, thumb.x, thumb.y);
            m.h.Step();
            Box stick{"stick", {}, {}};
            ASSERT_TRUE(m.ScreenRect("Frame/Joystick", stick.min, stick.max)) << what;
            EXPECT_TRUE(m.h.Find("HUD/Frame/Joystick")->ActiveInHierarchy()) << what;
            m.h.TouchUp(1, thumb.x, thumb.y);
            m.h.Step();
            boxes.push_back(stick);
          }
          for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& a = boxes[i];
            EXPECT_TRUE(a.min.x >= -0.5f && a.min.y >= -0.5f && a.max.x <= size[0] + 0.5f && a.max.y <= size[1] + 0.5f)
                << what << ": " << a.name << " leaves the screen";
            for (size_t j = i + 1; j < boxes.size(); ++j) {
              const Box& b = boxes[j];
              // The stick's hint is where the thumb goes; the touch puts it away.
              if (b.name == "stick" && a.name == "Frame/Tutorial/TutLeft") continue;
              EXPECT_FALSE(Overlap(a, b)) << what << ": " << a.name << " and " << b.name << " overlap";
            }
          }
        }
      }
}
