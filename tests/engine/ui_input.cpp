// Touch routing through the UI: clicks, stacking, ownership, fields, scrolling.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "support/Harness.h"

using namespace eng;

namespace {

// A 1920 x 1080 screen, so reference pixels are screen pixels.
class UiInput : public ::testing::Test {
 protected:
  UiInput() { canvas = &MakeCanvas("Canvas", 0); }

  Node& MakeCanvas(const char* name, int sortOrder) {
    Node& n = h.Scene().CreateNode(name);
    n.AddComponent<Canvas>().sortOrder = sortOrder;
    return n;
  }
  // A box with a plain image, bottom-left corner at pos.
  Node& Box(Node& parent, const char* name, Vec2 pos, Vec2 size) {
    Node& n = parent.CreateChild(name);
    n.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, pos, size);
    n.AddComponent<Image>();
    return n;
  }
  Button& MakeButton(Node& parent, const char* name, Vec2 pos, int* clicks) {
    auto& b = Box(parent, name, pos, {200, 100}).AddComponent<Button>();
    b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  void Tap(Vec2 p, int id = 0) {
    h.TouchDown(id, p.x, p.y);
    h.Step();
    h.TouchUp(id, p.x, p.y);
    h.Step();
  }

  testing_support::Harness h;
  Node* canvas = nullptr;
};

}  // namespace

TEST_F(UiInput, ButtonClicksOnlyOnReleaseOverTheButtonThatTookThePress) {
  struct Case {
    const char* name;
    std::vector<Vec2> path;  // press at the first point, moves, release at the last
    bool interactable;
    int clicksA, clicksB;
  };
  // Button A spans x 100..300, y 100..200; B spans x 400..600.
  const std::vector<Case> cases = {
      {"press and release inside", {{150, 150}, {160, 150}}, true, 1, 0},
      {"released outside", {{150, 150}, {150, 400}}, true, 0, 0},
      {"left and came back", {{150, 150}, {150, 400}, {155, 150}}, true, 1, 0},
      {"pressed outside, released inside", {{150, 400}, {150, 150}}, true, 0, 0},
      {"pressed A, released on B", {{150, 150}, {450, 150}}, true, 0, 0},
      {"not interactable", {{150, 150}, {150, 150}}, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int a = 0, b = 0;
    Node& root = canvas->CreateChild("Root");
    root.AddComponent<RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    MakeButton(root, "A", {100, 100}, &a).SetInteractable(c.interactable);
    MakeButton(root, "B", {400, 100}, &b);
    h.TouchDown(0, c.path[0].x, c.path[0].y);
    h.Step();
    for (size_t i = 1; i < c.path.size(); ++i) {
      h.TouchMove(0, c.path[i].x, c.path[i].y);
      h.Step();
    }
    EXPECT_EQ(a, 0) << "no click before the release";
    h.TouchUp(0, c.path.back().x, c.path.back().y);
    h.Step(2);
    EXPECT_EQ(a, c.clicksA);
    EXPECT_EQ(b, c.clicksB);
    root.Destroy();
    h.Step();
  }
}

TEST_F(UiInput, PressedButtonIsTintedAndDrawnSmaller) {
  int clicks = 0;
  Button& b = MakeButton(*canvas, "B", {100, 100}, &clicks);
  auto* img = b.node().GetComponent<Image>();
  h.Step();
  EXPECT_EQ(img->Tint(), b.normalColor);
  h.TouchDown(0, 150, 150);
  h.Step();
  EXPECT_TRUE(b.IsPressed());
  EXPECT_EQ(img->Tint(), b.pressedColor);
  EXPECT_LT(b.VisualScale(), 1.0f);
  h.TouchUp(0, 150, 150);
  h.Step();
  EXPECT_EQ(img->Tint(), b.normalColor);
  b.SetInteractable(false);
  EXPECT_EQ(img->Tint(), b.disabledColor);
}

TEST_F(UiInput, TopmostElementTakesTheTouch) {
  int under = 0, over = 0;
  MakeButton(*canvas, "Under", {100, 100}, &under);
  Button& top = MakeButton(*canvas, "Over", {150, 100}, &over);  // later sibling: on top where they overlap
  Tap({200, 150});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  Tap({120, 150});  // only Under is there
  EXPECT_EQ(under, 1);

  // An image that is no raycast target lets touches through; one that is blocks them.
  Node& glass = Box(*canvas, "Glass", {0, 0}, {1000, 1000});
  glass.GetComponent<Image>()->raycastTarget = false;
  Tap({200, 150});
  EXPECT_EQ(over, 2);
  glass.GetComponent<Image>()->raycastTarget = true;
  Tap({200, 150});
  EXPECT_EQ(over, 2);
  // A canvas group that does not block raycasts lets the whole panel be tapped through.
  glass.AddComponent<CanvasGroup>().blocksRaycasts = false;
  Tap({200, 150});
  EXPECT_EQ(over, 3);
  glass.SetActive(false);

  // A canvas with a higher sort order is on top even when created earlier... or later.
  Node& popup = MakeCanvas("Popup", 5);
  int popupClicks = 0;
  MakeButton(popup, "P", {150, 100}, &popupClicks);
  canvas->GetComponent<Canvas>()->sortOrder = 10;
  Tap({200, 150});
  EXPECT_EQ(over, 4);
  canvas->GetComponent<Canvas>()->sortOrder = 0;
  Tap({200, 150});
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(over, 4);

  // A switched-off element takes nothing.
  popup.SetActive(false);
  top.SetInteractable(true);
  Tap({200, 150});
  EXPECT_EQ(over, 5);
  auto* ui = h.Scene().FindModule<UiModule>();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->HitTest({200, 150}, 1920, 1080), &top);
  EXPECT_EQ(ui->HitTest({1500, 900}, 1920, 1080), nullptr);
}

TEST_F(UiInput, EachTouchStaysWithItsAreaAndEventsKeepTouchOrder) {
  std::vector<std::string> log;
  auto area = [&](const char* name, Vec2 pos) -> PointerArea& {
    Node& n = canvas->CreateChild(name);
    n.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, pos, {960, 1080});
    auto& a = n.AddComponent<PointerArea>();
    std::string tag = name;
    a.onDown.AddListener(
        [&log, tag](const PointerEvent& e) { log.push_back(tag + " down " + std::to_string(e.fingerId)); });
    a.onUp.AddListener(
        [&log, tag](const PointerEvent& e) { log.push_back(tag + " up " + std::to_string(e.fingerId)); });
    return a;
  };
  PointerArea& left = area("Left", {0, 0});
  PointerArea& right = area("Right", {960, 0});
  // Two presses in one frame: the right one first, in the engine's touch order.
  h.TouchDown(3, 1500, 500);
  h.TouchDown(1, 300, 500);
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Right down 3", "Left down 1"}));
  EXPECT_EQ(left.HeldCount(), 1);
  EXPECT_EQ(right.HeldCount(), 1);
  // The left thumb slides into the right half and lifts there: it is still the left area's touch.
  // Both lift in one frame: the releases come in touch order too (3 touched first).
  h.TouchMove(1, 1400, 500);
  h.Step();
  h.TouchUp(1, 1400, 500);
  h.TouchUp(3, 1500, 500);
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Right down 3", "Left down 1", "Right up 3", "Left up 1"}));
  EXPECT_EQ(left.HeldCount() + right.HeldCount(), 0);

  // A touch that the UI took is known as taken; others are the game's.
  h.TouchDown(0, 100, 100);
  h.Step();
  auto* ui = h.Scene().FindModule<UiModule>();
  EXPECT_TRUE(ui->OwnsTouch(0));
  EXPECT_FALSE(ui->OwnsTouch(7));
  // Focus loss cancels held touches: the area hears its release.
  h.engine().input.QueueReset();
  h.Step(2);
  EXPECT_EQ(log.back(), "Left up 0");
  EXPECT_FALSE(ui->OwnsTouch(0));
}

TEST_F(UiInput, InputFieldEditsAndEndsEditingOnce) {
  Node& field = Box(*canvas, "Field", {100, 100}, {600, 100});
  auto& input = field.AddComponent<InputField>();
  Node& tn = field.CreateChild("Text");
  tn.AddComponent<RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  input.textComponent = &tn.AddComponent<Text>();
  input.characterLimit = 6;
  std::vector<std::string> ended;
  input.onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  h.Step();

  auto type = [&](const std::string& s) {
    h.engine().input.QueueText(s);
    h.Step();
  };
  auto key = [&](Key k) {
    h.engine().input.QueueKey(k, true);
    h.Step();
    h.engine().input.QueueKey(k, false);
    h.Step();
  };

  type("ignored");  // not focused yet
  EXPECT_EQ(input.GetText(), "");
  Tap({200, 150});
  ASSERT_TRUE(input.IsFocused());
  type("B\xC3\xB6");  // a two-byte letter counts as one character
  type("b\n\x01");    // control characters are not typed
  EXPECT_EQ(input.GetText(),
            "B\xC3\xB6"
            "b");
  key(Key::Backspace);
  EXPECT_EQ(input.GetText(), "B\xC3\xB6");
  type("<color=#FF0000>");  // cut at the limit, and shown literally
  EXPECT_EQ(input.GetText(), "B\xC3\xB6<col");
  EXPECT_FALSE(input.textComponent->richText);
  EXPECT_EQ(input.textComponent->VisibleText(), "B\xC3\xB6<col");
  key(Key::Home);
  key(Key::Delete);
  EXPECT_EQ(input.GetText(), "\xC3\xB6<col");
  EXPECT_TRUE(ended.empty());

  key(Key::Return);
  EXPECT_FALSE(input.IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"\xC3\xB6<col"});
  Tap({1500, 900});  // a press elsewhere after editing ended sends nothing more
  key(Key::Return);
  EXPECT_EQ(ended.size(), 1u);

  // Editing again, ended by a press outside the field: one more end.
  Tap({200, 150});
  type("!");
  Tap({200, 150});  // pressing the field itself keeps editing
  EXPECT_TRUE(input.IsFocused());
  Tap({1500, 900});
  EXPECT_EQ(ended, (std::vector<std::string>{"\xC3\xB6<col", "\xC3\xB6<col!"}));
  // Switched off while editing: editing ends, once.
  Tap({200, 150});
  field.SetActive(false);
  field.SetActive(true);
  h.Step();
  EXPECT_EQ(ended.size(), 3u);
}

TEST_F(UiInput, ScrollViewDragsClampedTakesOverButtonsAndGlides) {
  Node& view = Box(*canvas, "View", {100, 100}, {400, 500});
  view.AddComponent<Mask>();
  auto& scroll = view.AddComponent<ScrollView>();
  Node& content = view.CreateChild("Content");
  auto& crt = content.AddComponent<RectTransform>();
  crt.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1500});  // 1000 taller than the view
  scroll.content = &crt;
  int clicks = 0;
  Node& item = content.CreateChild("Item");
  item.AddComponent<RectTransform>().Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 100});
  item.AddComponent<Image>();
  item.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  h.Step();
  const float top = crt.AnchoredPosition().y;

  // Dragging down (y falls) at the top: the content cannot leave a gap.
  h.TouchDown(0, 300, 300);
  h.Step();
  for (int y = 280; y >= 120; y -= 20) {
    h.TouchMove(0, 300, static_cast<float>(y));
    h.Step();
  }
  h.TouchUp(0, 300, 120);
  h.Step(30);
  EXPECT_FLOAT_EQ(crt.AnchoredPosition().y, top);

  // A slow upward drag that starts on the item scrolls by the finger's travel, without a click.
  h.TouchDown(0, 300, 560);
  h.Step();
  for (int y = 570; y <= 760; y += 10) {
    h.TouchMove(0, 300, static_cast<float>(y));
    h.Step();
  }
  h.Step(10);  // hold still so no speed is left
  h.TouchUp(0, 300, 760);
  h.Step(10);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(crt.AnchoredPosition().y - top, 200.0f, 0.5f);
  Tap({300, 560 + 200});  // the item moved up out of the view: the mask hides it from touches too
  EXPECT_EQ(clicks, 0);
  scroll.SetNormalizedPosition({0, 1});  // back to the top
  EXPECT_FLOAT_EQ(crt.AnchoredPosition().y, top);
  Tap({300, 560});
  EXPECT_EQ(clicks, 1);

  // A fast flick glides on after the release, slows down and stops inside the bounds.
  h.TouchDown(0, 300, 200);
  h.Step();
  h.TouchMove(0, 300, 260);
  h.Step();
  h.TouchMove(0, 300, 320);
  h.Step();
  h.TouchUp(0, 300, 320);
  h.Step();
  const float released = crt.AnchoredPosition().y;
  h.Step(5);
  EXPECT_GT(crt.AnchoredPosition().y, released);
  EXPECT_GT(glm::length(scroll.Velocity()), 0.0f);
  h.Step(600);
  EXPECT_EQ(scroll.Velocity(), Vec2(0.0f));
  EXPECT_LE(crt.AnchoredPosition().y - top, 1000.0f + 0.01f);
  scroll.SetNormalizedPosition({0, 0});  // the far end
  EXPECT_NEAR(crt.AnchoredPosition().y - top, 1000.0f, 0.01f);
  EXPECT_NEAR(scroll.NormalizedPosition().y, 0.0f, 1e-4f);
}

TEST_F(UiInput, KeptOverlayCanvasCoversTheSceneBelowAcrossSceneLoads) {
  int below = 0, overlayClicks = 0;
  MakeButton(*canvas, "Below", {100, 100}, &below);
  Node& overlay = MakeCanvas("Overlay", 100);
  overlay.DontDestroyOnLoad();
  Node& shade = Box(overlay, "Shade", {0, 0}, {1920, 1080});
  MakeButton(overlay, "Close", {1700, 900}, &overlayClicks);
  h.Step();
  Tap({150, 150});
  EXPECT_EQ(below, 0);  // the overlay's full-screen shade takes it
  Tap({1750, 950});
  EXPECT_EQ(overlayClicks, 1);
  shade.SetActive(false);
  Tap({150, 150});
  EXPECT_EQ(below, 1);

  // A new scene under the kept overlay: its UI gets touches, the overlay stays on top.
  h.engine().scenes.Register("Next", [](Scene& s) {
    Node& c = s.CreateNode("NextCanvas");
    c.AddComponent<Canvas>();
    Node& b = c.CreateChild("Wide");
    b.AddComponent<RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    b.AddComponent<Image>();
    b.AddComponent<Button>();
  });
  h.Load("Next");
  Node* wide = h.Find("NextCanvas/Wide");
  ASSERT_NE(wide, nullptr);
  int nextClicks = 0;
  wide->GetComponent<Button>()->onClick.AddListener([&] { ++nextClicks; });
  Tap({150, 150});
  EXPECT_EQ(nextClicks, 1);
  Tap({1750, 950});
  EXPECT_EQ(overlayClicks, 2);
  EXPECT_EQ(nextClicks, 1);
}
