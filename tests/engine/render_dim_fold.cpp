// Which UI quads fold into the 3D view as a colour map: only a plain quad of
// one colour that covers the whole window; the maps of several dims compose
// in drawing order, and what is drawn after a dim takes none of it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/DimFold.h"

namespace {

using eng::Color;
using eng::Vec2;

// Fills UI draw lists by hand and checks what eng::FoldDims makes of them, with no engine or
// window running. One test puts a table of shapes through it, asking whether each yields a cut and
// at which vertex. The other reads back the colour maps that the cuts give for the world and for
// single vertices of each list. A quad takes six vertices in a list, so the vertex positions
// expected below are multiples of six.
constexpr int kW = 200, kH = 100;

void Quad(eng::UiDrawList& list, Vec2 min, Vec2 max, Color c, eng::TexturePtr tex = nullptr) {
  const Vec2 p[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  list.AddQuad(tex, p, uv, c);
}

TEST(DimFold, OnlyAPlainQuadOfOneColourOverTheWholeWindowFolds) {
  const Color dim{0.1f, 0.2f, 0.3f, 0.5f};
  struct Case {
    const char* what;
    std::function<void(eng::UiDrawList&)> add;
    bool folds;
  };
  const std::vector<Case> cases = {
      {"the window exactly",
       [&](eng::UiDrawList& l) {
         Quad(l, {0, 0}, {kW, kH}, dim);
       },
       true},
      {"larger than the window",
       [&](eng::UiDrawList& l) {
         Quad(l, {-10, -10}, {kW + 10, kH + 10}, dim);
       },
       true},
      {"a pixel short",
       [&](eng::UiDrawList& l) {
         Quad(l, {0, 0}, {kW - 1, kH}, dim);
       },
       false},
      {"textured",
       [&](eng::UiDrawList& l) {
         Quad(l, {0, 0}, {kW, kH}, dim, std::make_shared<eng::Texture>(2, 2));
       },
       false},
      {"a gradient (two colours)",
       [&](eng::UiDrawList& l) {
         // These two triangles share the diagonal a-c and cover the window exactly once, so only
         // the change of colour from y = 0 to y = kH rules the shape out.
         const eng::UiVertex a{{0, 0}, {}, dim}, b{{kW, 0}, {}, dim}, c{{kW, kH}, {}, Color::White()},
             d{{0, kH}, {}, Color::White()};
         l.AddTriangle(nullptr, a, b, c);
         l.AddTriangle(nullptr, a, c, d);
       },
       false},
      {"one half twice (the area of the whole)",
       [&](eng::UiDrawList& l) {
         // Each triangle has an area of 10000, together the window's 20000, yet the corner at (0,
         // kH) stays bare: a sum of areas alone would pass this.
         const eng::UiVertex a{{0, 0}, {}, dim}, b{{kW, 0}, {}, dim}, c{{kW, kH}, {}, dim};
         l.AddTriangle(nullptr, a, b, c);
         l.AddTriangle(nullptr, a, b, c);
       },
       false},
      {"two halves across different diagonals",
       [&](eng::UiDrawList& l) {
         // All four corners are touched and the areas add up, but the triangles overlap at the
         // right and leave a wedge at the left edge open, around (0, 50) for example.
         const eng::UiVertex a{{0, 0}, {}, dim}, b{{kW, 0}, {}, dim}, c{{kW, kH}, {}, dim}, d{{0, kH}, {}, dim};
         l.AddTriangle(nullptr, a, b, c);
         l.AddTriangle(nullptr, b, c, d);
       },
       false},
  };
  for (const Case& c : cases) {
    eng::UiDrawList list;
    Quad(list, {10, 10}, {50, 50}, Color::White());  // a plain button first, in the same command
    c.add(list);
    const eng::DimFold fold = eng::FoldDims({&list}, kW, kH, 1);
    EXPECT_EQ(fold.cuts.size(), c.folds ? 1u : 0u) << c.what;
    if (c.folds) {
      // The button holds vertices 0 to 5, so the cut must start at the dim itself and not at the
      // start of the command.
      EXPECT_EQ(fold.cuts[0].firstVertex, 6u) << c.what;
    }
    EXPECT_EQ(eng::FoldDims({&list}, kW, kH, 0).cuts.size(), 0u) << c.what << ": no list may fold";
  }
}

TEST(DimFold, DimsComposeInDrawingOrderAndLaterDrawsTakeNone) {
  eng::UiDrawList hud, popup;
  Quad(hud, {0, 0}, {20, 20}, Color::White());
  Quad(popup, {0, 0}, {kW, kH}, {0, 0, 0, 0.5f});  // halves everything under it
  Quad(popup, {50, 20}, {150, 80}, Color::White());
  Quad(popup, {0, 0}, {kW, kH}, {1, 1, 1, 0.5f});  // then half way to white
  Quad(popup, {60, 30}, {140, 70}, Color::White());
  // In the popup list the first dim starts at vertex 0, the panel between at 6, the second dim at
  // 12 and the last panel at 18.
  const eng::DimFold fold = eng::FoldDims({&hud, &popup}, kW, kH, 2);
  ASSERT_EQ(fold.cuts.size(), 2u);
  const auto expectMap = [](const eng::ColorMap& m, float under, float expected, const char* what) {
    EXPECT_NEAR(m.Apply({under, under, under, 1}).r, expected, 1e-5f) << what;
  };
  // 1 goes to 0.5 and then to 0.5 * 0.5 + 0.5 = 0.75; composed the other way round it would end at
  // 0.5, so this value also pins the order.
  expectMap(fold.World(), 1.0f, 0.75f, "white world: halved, then half way to white");
  expectMap(fold.World(), 0.0f, 0.5f, "black world");
  expectMap(fold.At(0, 0), 1.0f, 0.75f, "the HUD under both");
  expectMap(fold.At(1, 6), 1.0f, 1.0f, "the popup between the dims: only the second");
  expectMap(fold.At(1, 6), 0.0f, 0.5f, "");
  EXPECT_TRUE(fold.At(1, 18).IsIdentity()) << "over both dims";
}

}  // namespace
