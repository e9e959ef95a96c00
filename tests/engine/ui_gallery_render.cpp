// The widget gallery drawn by the real desktop backend on the offscreen
// driver at 960 x 540, checked in the pixels of its screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/gallery/Gallery.h"
#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

using namespace eng;

namespace {

struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // 0..255 per channel at screen pixel (x, y), origin bottom left.
  glm::ivec3 At(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(height - 1 - y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

bool IsRed(glm::ivec3 c) { return c.r > 200 && c.g < 70 && c.b < 70; }
bool IsPureGreen(glm::ivec3 c) { return c.g > 200 && c.r < 70 && c.b < 70; }
bool IsWhite(glm::ivec3 c) { return c.r > 200 && c.g > 200 && c.b > 200; }

class GalleryUiRender : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = testing_support::MakeOffscreenEngine(960, 540, &clock_);
    ASSERT_NE(engine_, nullptr) << "no offscreen window";
    engine_->scenes.Register("Gallery", content::BuildGallery);
    ASSERT_TRUE(engine_->scenes.LoadScene("Gallery"));
    for (int i = 0; i < 5; ++i) {
      clock_->Advance(1.0 / 60.0);
      engine_->RunFrame();
    }
    ASSERT_EQ(engine_->screen.width, 960);
    ASSERT_EQ(engine_->screen.height, 540);
    const std::string path = (std::filesystem::path(dir_.path()) / "gallery.png").string();
    ASSERT_TRUE(engine_->platform().Screenshot(path));
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &shot_.width, &shot_.height, &n, 3);
    ASSERT_NE(data, nullptr);
    shot_.rgb.assign(data, data + static_cast<size_t>(shot_.width) * shot_.height * 3);
    stbi_image_free(data);
    ASSERT_EQ(shot_.width, 960);
    ASSERT_EQ(shot_.height, 540);
  }

  Node* Find(const std::string& path) { return engine_->scenes.Active()->Find(path); }

  // Counts pixels passing `test` inside the glyph boxes of a text, split by whether the glyph had a colour tag.
  template <class F>
  void CountInGlyphs(Text& text, F&& test, int& tagged, int& untagged) {
    tagged = untagged = 0;
    const auto& lay = text.Layout();
    const Mat4& m = text.node().LocalToWorld();
    for (size_t i = 0; i < lay.glyphs.size(); ++i) {
      const Vec4 lo = m * Vec4(lay.glyphs[i].min, 0, 1), hi = m * Vec4(lay.glyphs[i].max, 0, 1);
      for (int y = static_cast<int>(lo.y) + 1; y < static_cast<int>(hi.y); ++y)
        for (int x = static_cast<int>(lo.x) + 1; x < static_cast<int>(hi.x); ++x)
          if (test(shot_.At(x, y))) ++(lay.ownColor[i] ? tagged : untagged);
    }
  }

  testing_support::TempDir dir_;
  VirtualClock* clock_ = nullptr;
  std::unique_ptr<Engine> engine_;
  Shot shot_;
};

}  // namespace

TEST_F(GalleryUiRender, HorizontalFillAtHalfColoursHalfItsWidth) {
  // FillH spans reference x 100..500, y 900..960: screen x 50..250, y 450..480.
  auto* bar = Find("GalleryCanvas/FillH/Bar");
  ASSERT_NE(bar, nullptr);
  const Color fill = bar->GetComponent<Image>()->color;
  auto isFill = [&](glm::ivec3 c) {
    return std::abs(c.r - fill.r * 255) < 12 && std::abs(c.g - fill.g * 255) < 12 && std::abs(c.b - fill.b * 255) < 12;
  };
  for (int y : {452, 465, 478}) {
    SCOPED_TRACE(y);
    int first = -1, last = -1, count = 0;
    for (int x = 0; x < 960; ++x)
      if (isFill(shot_.At(x, y))) {
        if (first < 0) first = x;
        last = x;
        ++count;
      }
    EXPECT_NEAR(first, 50, 1);
    EXPECT_NEAR(last, 149, 1);
    EXPECT_NEAR(count, 100, 2);
    EXPECT_FALSE(isFill(shot_.At(200, y)));  // the unfilled half shows the track
  }
}

TEST_F(GalleryUiRender, ColourTagRunIsRedAndNicknameMarkupIsNotApplied) {
  auto* rich = Find("GalleryCanvas/RichText");
  ASSERT_NE(rich, nullptr);
  int redTagged = 0, redPlain = 0, whiteTagged = 0, whitePlain = 0;
  CountInGlyphs(*rich->GetComponent<Text>(), IsRed, redTagged, redPlain);
  CountInGlyphs(*rich->GetComponent<Text>(), IsWhite, whiteTagged, whitePlain);
  EXPECT_GT(redTagged, 150);  // "RED" is drawn red
  EXPECT_EQ(redPlain, 0);     // and nothing else is
  EXPECT_GT(whitePlain, 150);
  EXPECT_EQ(whiteTagged, 0);

  auto* nick = Find("GalleryCanvas/Nickname");
  ASSERT_NE(nick, nullptr);
  int greenTagged = 0, green = 0, white = 0, unused = 0;
  CountInGlyphs(*nick->GetComponent<Text>(), IsPureGreen, greenTagged, green);
  CountInGlyphs(*nick->GetComponent<Text>(), IsWhite, unused, white);
  EXPECT_EQ(greenTagged + green, 0);  // the tag is text, not a colour
  EXPECT_GT(white, 300);              // its characters, brackets included, are drawn in the text colour
}

// The offscreen GL driver keeps allocations for the life of the process and is
// unloaded before the leak check runs, so its frames cannot be suppressed by
// name. Leak checking of the UI code itself runs in the headless UI tests.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
