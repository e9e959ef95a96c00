// A controller without a pointer: its state in eng::Input, and the focus
// navigator that moves over the buttons a tap could press and taps them.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/Harness.h"

using namespace eng;

namespace {

TEST(PadInput, ButtonsAxesAndHotPlug) {
  Input in;
  // Nothing counts before a pad is connected (a late event of one that went).
  in.QueuePadButton(PadButton::A, true);
  in.QueuePadAxis(PadAxis::LeftX, 0.9f);
  in.BeginFrame();
  EXPECT_FALSE(in.PadHeld(PadButton::A));
  EXPECT_EQ(in.PadAxisValue(PadAxis::LeftX), 0.0f);
  EXPECT_EQ(in.LastSource(), InputSource::Pointer);

  in.QueuePadAdded(3);
  in.QueuePadButton(PadButton::Start, true);
  in.QueuePadButton(PadButton::Start, false);  // pressed and let go within one frame still counts
  in.QueuePadAxis(PadAxis::LeftX, 7.0f);       // out of range: clamped
  in.BeginFrame();
  EXPECT_EQ(in.PadCount(), 1);
  EXPECT_TRUE(in.PadPressed(PadButton::Start));
  EXPECT_FALSE(in.PadHeld(PadButton::Start));
  EXPECT_EQ(in.PadAxisValue(PadAxis::LeftX), 1.0f);
  EXPECT_EQ(in.LastSource(), InputSource::Pad);

  in.QueueKey(Key::W, true);
  in.QueuePadButton(PadButton::B, true);
  in.BeginFrame();
  EXPECT_EQ(in.LastSource(), InputSource::Pad) << "the later event wins";
  in.QueueTouchDown(1, {10, 10});
  in.BeginFrame();
  EXPECT_EQ(in.LastSource(), InputSource::Pointer);
  EXPECT_FALSE(in.PadPressed(PadButton::Start));

  // A focus loss lets go of what the pad held, as of the keys.
  in.QueueReset();
  in.BeginFrame();
  EXPECT_TRUE(in.PadReleased(PadButton::B));
  EXPECT_EQ(in.PadAxisValue(PadAxis::LeftX), 0.0f);

  // Pulling the pad out releases everything and gives the hints back to the pointer.
  in.QueuePadButton(PadButton::X, true);
  in.QueuePadAxis(PadAxis::RightY, -0.8f);
  in.BeginFrame();
  in.QueuePadRemoved(3);
  in.BeginFrame();
  EXPECT_EQ(in.PadCount(), 0);
  EXPECT_TRUE(in.PadReleased(PadButton::X));
  EXPECT_FALSE(in.PadHeld(PadButton::X));
  EXPECT_EQ(in.PadAxisValue(PadAxis::RightY), 0.0f);
  EXPECT_EQ(in.LastSource(), InputSource::Pointer);
}

// A 1920 x 1080 screen (reference pixels are screen pixels) with a 3 x 2 grid
// of buttons, one of them switched off, and a panel that can cover the left column.
class PadFocus : public ::testing::Test {
 protected:
  PadFocus() {
    Node& canvas = h.Scene().CreateNode("Canvas");
    canvas.AddComponent<Canvas>();
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) {
        const int i = row * 3 + col;
        Node& n = canvas.CreateChild("B" + std::to_string(i));
        n.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {400.0f + 500 * col, 700.0f - 400 * row},
                                            {200, 100});
        n.AddComponent<Image>();
        buttons[i] = &n.AddComponent<Button>();
        buttons[i]->onClick.AddListener([this, i] { ++clicks[i]; });
      }
    buttons[4]->SetInteractable(false);
    Node& top = h.Scene().CreateNode("Top");
    top.AddComponent<Canvas>().sortOrder = 5;
    cover = &top.CreateChild("Cover");
    cover->AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {650, 1080});
    cover->AddComponent<Image>();
    cover->SetActive(false);
    h.Step();
  }
  int Index(const Button* b) const {
    for (int i = 0; i < 6; ++i)
      if (buttons[i] == b) return i;
    return -1;
  }

  testing_support::Harness h;
  Loop& loop = Loop::Current();
  Button* buttons[6] = {};
  int clicks[6] = {};
  Node* cover = nullptr;
};

}  // namespace

TEST_F(PadFocus, MovesInScreenOrderOverWhatATapCouldPress) {
  FocusNavigator nav;
  ASSERT_TRUE(nav.Refresh(loop));
  EXPECT_EQ(Index(nav.Focused()), 1) << "the first focus is the button nearest the middle";
  struct Step {
    Vec2 dir;
    int to;
  };
  // The switched-off 4 is passed by: down from 1 leans to the nearer of the
  // bottom row's ends, right from 3 skips to 5; at the left edge the focus stays.
  for (const Step s : {Step{{0, -1}, 3}, Step{{1, 0}, 5}, Step{{0, 1}, 2}, Step{{-1, 0}, 1}, Step{{-1, 0}, 0},
                       Step{{-1, 0}, 0}, Step{{0, -1}, 3}}) {
    nav.Move(loop, s.dir);
    EXPECT_EQ(Index(nav.Focused()), s.to) << s.dir.x << "," << s.dir.y;
  }

  // A panel over the left column: its buttons are out of reach, and a focus
  // under it moves to the nearest one left.
  cover->SetActive(true);
  h.Step();
  const auto targets = FocusNavigator::Targets(loop);
  EXPECT_EQ(targets.size(), 3u);
  ASSERT_TRUE(nav.Refresh(loop));
  EXPECT_EQ(Index(nav.Focused()), 1);
}

TEST_F(PadFocus, ConfirmTapsTheFocusedButtonOnce) {
  FocusNavigator nav;
  nav.Move(loop, {1, 0});
  ASSERT_EQ(Index(nav.Focused()), 2);
  ASSERT_TRUE(nav.Confirm(loop));
  h.Step(3);
  EXPECT_EQ(clicks[2], 1);
  EXPECT_EQ(clicks[0] + clicks[1] + clicks[3] + clicks[5], 0);
  // A button that went away takes its focus with it.
  buttons[2]->node().SetActive(false);
  h.Step();
  ASSERT_TRUE(nav.Refresh(loop));
  EXPECT_NE(Index(nav.Focused()), 2);
}
