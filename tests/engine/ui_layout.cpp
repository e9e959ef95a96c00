// Rect layout on different screens and the triangles the UI hands the renderer.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "support/Harness.h"

using namespace eng;

namespace {

struct Bounds {
  Vec2 lo{1e9f}, hi{-1e9f};
  float area = 0.0f;
  size_t triangles = 0;
};

// Extent and covered area of a range of draw-list triangles.
Bounds Measure(const UiDrawList& list, size_t first = 0, size_t count = SIZE_MAX) {
  Bounds b;
  const size_t end = std::min(list.vertices.size(), count == SIZE_MAX ? list.vertices.size() : first + count);
  for (size_t i = first; i + 2 < end; i += 3) {
    const Vec2 p = list.vertices[i].position, q = list.vertices[i + 1].position, r = list.vertices[i + 2].position;
    for (Vec2 v : {p, q, r}) {
      b.lo = glm::min(b.lo, v);
      b.hi = glm::max(b.hi, v);
    }
    b.area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    ++b.triangles;
  }
  return b;
}

class UiLayout : public ::testing::Test {
 protected:
  explicit UiLayout(int w = 960, int h = 540) : harness(Options(w, h)) {
    canvas = &harness.Scene().CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
  }
  static testing_support::HarnessOptions Options(int w, int h) {
    testing_support::HarnessOptions o;
    o.screenWidth = w;
    o.screenHeight = h;
    return o;
  }
  RectTransform& Rect(Node& parent, const char* name, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    Node& n = parent.CreateChild(name);
    return n.AddComponent<RectTransform>().Set(aMin, aMax, pivot, pos, size);
  }
  // Screen rect (x, y, w, h) of a node after this frame's layout.
  Vec4 ScreenRect(RectTransform& rt) {
    harness.Step();
    Vec2 c[4];
    rt.WorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  UiDrawList Draw() {
    UiDrawList list;
    harness.Scene().FindModule<UiModule>()->BuildDrawList(list, harness.engine().screen.width,
                                                          harness.engine().screen.height);
    return list;
  }
  testing_support::Harness harness;
  Node* canvas = nullptr;
};

void ExpectRect(Vec4 got, Vec4 want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.z, want.z, 0.01f);
  EXPECT_NEAR(got.w, want.w, 0.01f);
}

}  // namespace

TEST_F(UiLayout, ReferencePixelsScaleWithScreenWidthAndAnchorsFollowResize) {
  // 960 x 540: half of the 1920 x 1080 reference.
  auto& box = Rect(*canvas, "Box", {0, 0}, {0, 0}, {0, 0}, {100, 900}, {400, 60});
  ExpectRect(ScreenRect(box), {50, 450, 200, 30});
  auto& full = Rect(*canvas, "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ExpectRect(ScreenRect(full), {0, 0, 960, 540});
  // Nested: a child at the top-right corner of a parent inset by 100 reference pixels on each side.
  auto& inset = Rect(*canvas, "Inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -200});
  auto& corner = Rect(inset.node(), "Corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  ExpectRect(ScreenRect(corner), {960 - 50 - 25, 540 - 50 - 25, 25, 25});
  // The node's scale and z rotation place the rect too.
  corner.node().SetLocalScale({2, 2, 1});
  ExpectRect(ScreenRect(corner), {960 - 50 - 50, 540 - 50 - 50, 50, 50});
  corner.node().SetLocalScale({1, 1, 1});

  // A wider phone: the canvas is 1920 wide and shorter; top-anchored rects stay at the top.
  auto& banner = Rect(*canvas, "Banner", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {200, 50});
  harness.engine().screen = {2400, 1080};
  EXPECT_EQ(canvas->GetComponent<Canvas>()->Size(2400, 1080), Vec2(1920, 864));
  ExpectRect(ScreenRect(banner), {1200 - 125, 1080 - 12.5f - 62.5f, 250, 62.5f});
  ExpectRect(ScreenRect(corner), {2400 - 125 - 62.5f, 1080 - 125 - 62.5f, 62.5f, 62.5f});
  EXPECT_EQ(banner.AnchoredPosition(), Vec2(0, -10));
}

TEST_F(UiLayout, MovingTheNodeMovesTheAnchoredPosition) {
  auto& row = Rect(*canvas, "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 72.4f}, {300, 80});
  harness.Step();
  EXPECT_FLOAT_EQ(row.node().LocalPosition().y, 72.4f);  // centred anchors: local position is the anchored one
  row.node().SetLocalPosition({0, -11.75f, 0});          // what a move tween does
  harness.Step();
  EXPECT_FLOAT_EQ(row.AnchoredPosition().y, -11.75f);
  auto& pinned = Rect(*canvas, "Pinned", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {10, 10});
  harness.Step();
  EXPECT_EQ(pinned.node().LocalPosition(), Vec3(-960 + 10, -540 + 20, 0));
  pinned.SetSizeWithCurrentAnchors(0, 77);
  EXPECT_EQ(pinned.Size(), Vec2(77, 10));
}

TEST_F(UiLayout, FilledImagesCoverTheirFillFraction) {
  struct Case {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    Vec4 expect;         // screen rect covered (x, y, w, h); w 0 means nothing drawn
    float areaFraction;  // of the whole rect
  };
  // The image spans screen x 50..250, y 50..150 (reference 100,100 size 400x200).
  const std::vector<Case> cases = {
      {"horizontal half from the left", Image::FillMethod::Horizontal, 0, 0.5f, {50, 50, 100, 100}, 0.5f},
      {"horizontal half from the right", Image::FillMethod::Horizontal, 1, 0.5f, {150, 50, 100, 100}, 0.5f},
      {"vertical quarter from the bottom", Image::FillMethod::Vertical, 0, 0.25f, {50, 50, 200, 25}, 0.25f},
      {"vertical quarter from the top", Image::FillMethod::Vertical, 1, 0.25f, {50, 125, 200, 25}, 0.25f},
      {"above one is full", Image::FillMethod::Horizontal, 0, 1.7f, {50, 50, 200, 100}, 1.0f},
      {"below zero is empty", Image::FillMethod::Horizontal, 0, -0.3f, {0, 0, 0, 0}, 0.0f},
      {"radial quarter from the top", Image::FillMethod::Radial360, 2, 0.25f, {150, 100, 100, 50}, 0.25f},
      {"radial three quarters", Image::FillMethod::Radial360, 0, 0.75f, {50, 50, 200, 100}, 0.75f},
      {"radial full", Image::FillMethod::Radial360, 1, 1.0f, {50, 50, 200, 100}, 1.0f},
  };
  auto& rt = Rect(*canvas, "Fill", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
  auto& img = rt.node().AddComponent<Image>();
  img.type = Image::Type::Filled;
  harness.Step();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillAmount = c.amount;
    const Bounds b = Measure(Draw());
    EXPECT_NEAR(b.area, c.areaFraction * 200 * 100, 1.0f);
    if (c.expect.z == 0) {
      EXPECT_EQ(b.triangles, 0u);
      continue;
    }
    EXPECT_NEAR(b.lo.x, c.expect.x, 0.01f);
    EXPECT_NEAR(b.lo.y, c.expect.y, 0.01f);
    EXPECT_NEAR(b.hi.x - b.lo.x, c.expect.z, 0.01f);
    EXPECT_NEAR(b.hi.y - b.lo.y, c.expect.w, 0.01f);
  }
  EXPECT_EQ(img.fillAmount, 1.0f);  // the value is kept as set; only drawing clamps it
}

TEST_F(UiLayout, DrawOrderMaskGroupsAndSortOrder) {
  auto& back = Rect(*canvas, "Back", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400});
  back.node().AddComponent<Image>().color = Color::Red();
  back.node().AddComponent<Mask>();
  // A child hanging out of the masked parent is cut at the parent's edge.
  auto& child = Rect(back.node(), "Child", {0, 0}, {0, 0}, {0, 0}, {300, 300}, {400, 400});
  child.node().AddComponent<Image>().color = {0, 1, 0, 1};
  auto& faded = Rect(*canvas, "Faded", {0, 0}, {0, 0}, {0, 0}, {1000, 0}, {100, 100});
  faded.node().AddComponent<CanvasGroup>().alpha = 0.25f;
  faded.node().AddComponent<Image>().color = {1, 1, 1, 0.8f};
  Node& over = harness.Scene().CreateNode("Over");
  over.AddComponent<Canvas>().sortOrder = 3;
  auto& top = Rect(over, "Top", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  top.node().AddComponent<Image>().color = Color::Black();
  canvas->GetComponent<Canvas>()->sortOrder = 5;  // now above "Over"
  harness.Step();

  const UiDrawList list = Draw();
  // Black (sort order 3), red, the clipped green child, the faded quad.
  ASSERT_GT(list.vertices.size(), 18u);
  const size_t n = list.vertices.size();
  EXPECT_EQ(list.vertices[0].color, Color::Black());  // lower sort order first
  EXPECT_EQ(list.vertices[6].color, Color::Red());
  const Bounds clipped = Measure(list, 12, n - 18);
  EXPECT_EQ(list.vertices[12].color, (Color{0, 1, 0, 1}));
  EXPECT_NEAR(clipped.lo.x, 150, 0.01f);
  EXPECT_NEAR(clipped.hi.x, 200, 0.01f);  // the mask's right edge (400 reference = 200 pixels)
  EXPECT_NEAR(clipped.hi.y, 200, 0.01f);
  EXPECT_NEAR(clipped.area, 50 * 50, 0.5f);
  EXPECT_NEAR(list.vertices[n - 6].color.a, 0.2f, 1e-5f);  // colour alpha times group alpha

  back.node().SetActive(false);  // inactive subtrees draw nothing
  EXPECT_EQ(Draw().vertices.size(), 2u * 6u);
}

TEST_F(UiLayout, RichTextRunsReachTheDrawListInTheirColours) {
  auto& rt = Rect(*canvas, "Label", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 100});
  auto& text = rt.node().AddComponent<Text>();
  text.SetText("ab<color=#FF0000>cd</color>");
  text.color = {1, 1, 1, 0.5f};
  harness.Step();
  const UiDrawList list = Draw();
  ASSERT_EQ(list.vertices.size(), 4u * 6u);
  ASSERT_FALSE(list.commands.empty());
  EXPECT_EQ(list.commands[0].texture, text.font->Atlas());
  EXPECT_EQ(list.vertices[0].color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(list.vertices[12].color, (Color{1, 0, 0, 0.5f}));  // the run keeps the text's alpha
  EXPECT_LT(list.vertices[0].position.x, list.vertices[12].position.x);
}
