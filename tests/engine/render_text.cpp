// 3D text: its glyph mesh, preferred size, anchoring and plain-text display.
#include <gtest/gtest.h>

#include "engine/render/TextMesh3D.h"
#include "engine/text/Font.h"
#include "support/Harness.h"

namespace {

// Puts 3D text on a node, changes its text, size or anchor and checks the measured size and the
// glyph mesh. The tests only set fields and then ask again, so PreferredWidth, PreferredHeight and
// TextMesh must follow the current values without a separate update call. Each glyph is a quad of
// four vertices, which is how Glyphs counts them.
class Text3D : public ::testing::Test {
 protected:
  eng::TextMesh3D& Make(const std::string& s) {
    auto& t = h.Scene().CreateNode("tag").AddComponent<eng::TextMesh3D>();
    t.text = s;
    return t;
  }
  static size_t Glyphs(const eng::TextMesh3D& t) { return t.TextMesh()->vertices.size() / 4; }
  testing_support::Harness h;
};

TEST_F(Text3D, WidthFollowsTheTextAndTheSize) {
  auto& t = Make("12");
  const float two = t.PreferredWidth();
  EXPECT_GT(two, 0.0f);
  t.text = "12345";
  EXPECT_GT(t.PreferredWidth(), two * 2.0f);
  t.text = "1";
  EXPECT_LT(t.PreferredWidth(), two);
  t.characterSize *= 2.0f;
  EXPECT_NEAR(t.PreferredWidth(), two, two * 0.1f) << "one digit at double size is about two digits";
}

TEST_F(Text3D, LinesStackAndTheWidestSetsTheWidth) {
  auto& t = Make("Player");
  const float oneLine = t.PreferredHeight();
  const float wide = t.PreferredWidth();
  t.text = "Player\nAI";
  EXPECT_GT(t.PreferredHeight(), oneLine * 1.5f);
  EXPECT_FLOAT_EQ(t.PreferredWidth(), wide);
  // Six letters and two letters; the line break adds no quad.
  EXPECT_EQ(Glyphs(t), 8u);
}

TEST_F(Text3D, AnchorPlacesTheBlockOnTheNode) {
  auto& t = Make("Huvari");
  t.anchor = eng::TextAnchor::MiddleCenter;
  const eng::Bounds centred = t.TextMesh()->LocalBounds();
  EXPECT_NEAR(centred.center.x, 0.0f, t.PreferredWidth() * 0.05f);
  t.anchor = eng::TextAnchor::LowerLeft;
  const eng::Bounds corner = t.TextMesh()->LocalBounds();
  // With this anchor the block lies right of and above the node, so its lowest corner is near
  // zero. UpperRight below is the mirror case, with the highest corner near zero.
  EXPECT_GT(corner.Min().x, -1e-3f);
  EXPECT_GT(corner.Min().y, -t.PreferredHeight() * 0.05f);
  t.anchor = eng::TextAnchor::UpperRight;
  EXPECT_LT(t.TextMesh()->LocalBounds().Max().x, 1e-3f);
  EXPECT_LT(t.TextMesh()->LocalBounds().Max().y, 1e-3f);
}

TEST_F(Text3D, MarkupAndOddBytesAreShownNotObeyed) {
  auto& t = Make("<color=#FF0000>Bob</color>");
  // The opening tag has 15 characters, the name 3 and the closing tag 8.
  EXPECT_EQ(Glyphs(t), 26u) << "every character of the tag is drawn";
  // B is a separate literal because a hex escape takes every hex digit after it, and B is one.
  t.text = std::string("A\xff\xfe") + "B";
  // How many glyphs the broken bytes give is left open; the two letters around them must survive.
  EXPECT_GE(Glyphs(t), 2u);
  t.text = "";
  EXPECT_EQ(Glyphs(t), 0u);
  EXPECT_EQ(t.PreferredWidth(), 0.0f);
  t.text = std::string(5000, 'W');
  EXPECT_EQ(Glyphs(t), 5000u);
}

TEST_F(Text3D, FacesTheWayItsNodeTurns) {
  auto& t = Make("Hi");
  for (const auto& v : t.TextMesh()->vertices) EXPECT_EQ(v.normal, eng::Vec3(0, 0, -1));
  // Front faces: cross(b - a, c - a) points to -z, towards a camera looking along +z.
  const auto& m = *t.TextMesh();
  const auto& a = m.vertices[m.indices[0]].position;
  const auto& b = m.vertices[m.indices[1]].position;
  const auto& c = m.vertices[m.indices[2]].position;
  EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f);
}

}  // namespace
