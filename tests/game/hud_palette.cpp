// Standings and member discs that do not lean on colour alone: the podium's
// slots carry medals with their shape and number, the player's row and disc
// their own signs; the colour-blind-safe palette keeps its colours apart
// under simulated deuteranopia and protanopia; the choice is made on the
// pause panel, reaches the HUD and is kept; the simulation tool writes its
// two views of a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/PngFile.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/Palette.h"
#include "game/base/PrefKeys.h"
#include "game/hud/EleRank.h"
#include "game/hud/UIPlay.h"
#include "game/shell/Setting.h"
#include "support/ColourVision.h"
#include "support/HudMatch.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

using testing_support::Deficiency;
using testing_support::HarnessOptions;
using testing_support::HudMatch;
using testing_support::TempDir;

namespace {

// The race with its standings on show (the countdown is over).
struct Standings {
  explicit Standings(HarnessOptions options = {}) : m(4, nullptr, options) { m.h.StepSeconds(7.4f); }
  eng::Text* Number(int place) {
    eng::Node* n = m.h.Find("HUD/Frame/Standings/MedalNumbers/Number" + std::to_string(place));
    return n && n->ActiveInHierarchy() ? n->GetComponent<eng::Text>() : nullptr;
  }
  void TapPanel(const std::string& path) {
    eng::Node* n = m.pause->node().Find(path);
    ASSERT_NE(n, nullptr) << path;
    ASSERT_TRUE(n->ActiveInHierarchy()) << path;
    eng::Vec2 c[4];
    n->GetComponent<eng::RectTransform>()->WorldCorners(c);
    const eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
    m.h.TouchDown(4, mid.x, mid.y);
    m.h.Step();
    m.h.TouchUp(4, mid.x, mid.y);
    m.h.Step();
  }
  // Every shown row, medal and the player's disc in the palette's colours.
  void ExpectColours(ColourPalette palette, const std::string& what) {
    const PaletteColours& c = ColoursOf(palette);
    UIPlay& hud = m.hud();
    for (int place = 0; place < 3; ++place) {
      ASSERT_NE(hud.podiumMarks[static_cast<size_t>(place)], nullptr);
      EXPECT_EQ(hud.podiumMarks[static_cast<size_t>(place)]->color, c.podium[place]) << what << ", medal " << place;
    }
    for (EleRank* r : hud.eleRanks) {
      if (!r->node().ActiveInHierarchy()) continue;
      const int slot = EleRank::SlotOf(r->indexRank, r->isPlayer, hud.eleRanks[9]->indexRank);
      const eng::Color want = slot < 3 ? c.podium[slot] : r->isPlayer ? c.player : c.rival;
      EXPECT_EQ(r->rank->color, want) << what << ", place " << r->indexRank + 1;
      EXPECT_EQ(r->name->color, want) << what << ", place " << r->indexRank + 1;
    }
    EXPECT_EQ(hud.bgMember[0]->color, c.playerMember) << what;
    EXPECT_EQ(hud.bgMember[1]->color, c.rivalMember) << what;
  }
  HudMatch m;
};

// A picture's grey levels (luminance times coverage, 0..255), as a person
// without colour vision, or a greyscale print, would see it over black.
std::vector<float> Grey(const eng::Texture& t) {
  const std::vector<uint8_t>& px = t.Pixels();
  std::vector<float> grey;
  for (size_t i = 0; i + 3 < px.size(); i += 4)
    grey.push_back((0.2126f * px[i] + 0.7152f * px[i + 1] + 0.0722f * px[i + 2]) * px[i + 3] / 255.0f);
  return grey;
}

float MeanDifference(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size() || a.empty()) return 255.0f;
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
  return static_cast<float>(sum / static_cast<double>(a.size()));
}

// The smallest difference between any two colours of the standings (the
// backdrop they are read on included), as a deficiency sees them.
float ClosestPair(const PaletteColours& c, Deficiency d, std::string& which) {
  const eng::Color backdrop{0.12f, 0.14f, 0.3f, 1};
  const std::vector<std::pair<const char*, eng::Color>> colours = {{"first", c.podium[0]}, {"second", c.podium[1]},
                                                                   {"third", c.podium[2]}, {"player", c.player},
                                                                   {"rival", c.rival},     {"backdrop", backdrop}};
  float closest = 1e9f;
  for (size_t i = 0; i < colours.size(); ++i)
    for (size_t j = i + 1; j < colours.size(); ++j) {
      const float e = testing_support::DeltaE(testing_support::Simulate(d, colours[i].second),
                                              testing_support::Simulate(d, colours[j].second));
      if (e < closest) {
        closest = e;
        which = std::string(colours[i].first) + " and " + colours[j].first;
      }
    }
  return closest;
}

}  // namespace

TEST(PodiumMarks, EachPodiumSlotCarriesAMedalOfItsOwnShapeAndNumberThatReadsInGrey) {
  Standings s;
  UIPlay& hud = s.m.hud();
  std::vector<std::vector<float>> greys;
  for (int place = 0; place < 3; ++place) {
    eng::Image* medal = hud.podiumMarks[static_cast<size_t>(place)];
    ASSERT_NE(medal, nullptr) << "place " << place + 1;
    ASSERT_TRUE(medal->node().ActiveInHierarchy()) << "place " << place + 1;
    ASSERT_NE(medal->sprite, nullptr);
    // The medal stands in its place's slot, beside the row that holds the place.
    EXPECT_NEAR(medal->node().LocalPosition().y, EleRank::SlotY(place), 1e-3f);
    eng::Text* number = s.Number(place);
    ASSERT_NE(number, nullptr) << "place " << place + 1;
    EXPECT_EQ(number->text, std::to_string(place + 1));
    greys.push_back(Grey(*medal->sprite));
  }
  // Without any colour the three medals still differ in shape, not only in tint.
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b)
      EXPECT_GT(MeanDifference(greys[static_cast<size_t>(a)], greys[static_cast<size_t>(b)]), 8.0f)
          << "places " << a + 1 << " and " << b + 1 << " look alike in grey";

  // The player's row points at itself and no rival's does; the player's member disc is ringed.
  ASSERT_NE(hud.eleRanks[9]->mark, nullptr);
  EXPECT_TRUE(hud.eleRanks[9]->mark->node().ActiveInHierarchy());
  EXPECT_FALSE(hud.eleRanks[9]->mark->text.empty());
  for (int row = 0; row < 9; ++row) EXPECT_EQ(hud.eleRanks[static_cast<size_t>(row)]->mark, nullptr);
  eng::Node* ring = hud.bgMember[0]->node().Find("SelfRing");
  ASSERT_NE(ring, nullptr);
  for (int i = 1; i < 10; ++i) EXPECT_EQ(hud.bgMember[static_cast<size_t>(i)]->node().Find("SelfRing"), nullptr);
}

TEST(Palette, TheSafeColoursStayApartForBothDeficienciesWhereTheStandardOnesMeet) {
  for (Deficiency d : testing_support::kDeficiencies) {
    std::string which;
    const float safe = ClosestPair(ColoursOf(ColourPalette::ColourBlindSafe), d, which);
    EXPECT_GE(safe, 35.0f) << NameOf(d) << ": " << which;
    // The simulation tells the palettes apart: the standard one has a pair that meets.
    EXPECT_LT(ClosestPair(ColoursOf(ColourPalette::Standard), d, which), 25.0f) << NameOf(d);
  }
  // The player's disc stands out from the rivals' for both as well.
  for (Deficiency d : testing_support::kDeficiencies) {
    const PaletteColours& c = ColoursOf(ColourPalette::ColourBlindSafe);
    EXPECT_GE(testing_support::DeltaE(testing_support::Simulate(d, c.playerMember),
                                      testing_support::Simulate(d, c.rivalMember)),
              35.0f)
        << NameOf(d);
  }
}

TEST(Palette, SwitchedOnThePausePanelTheStandingsTakeItOnResumeAndAfterARestart) {
  TempDir dir;
  HarnessOptions options;
  options.userDir = dir.path();
  {
    Standings s(options);
    s.ExpectColours(ColourPalette::Standard, "a fresh installation");
    s.m.Tap("Frame/BtnPause");
    ASSERT_TRUE(s.m.pause->node().ActiveInHierarchy());
    EXPECT_TRUE(s.m.pause->palette[0]->ActiveSelf());
    EXPECT_FALSE(s.m.pause->palette[1]->ActiveSelf());
    s.TapPanel("Popup/Palette");
    EXPECT_EQ(prefs::ColourPalette().Get(), 1);
    EXPECT_FALSE(s.m.pause->palette[0]->ActiveSelf());
    EXPECT_TRUE(s.m.pause->palette[1]->ActiveSelf());
    s.TapPanel("Popup/Resume");
    s.ExpectColours(ColourPalette::ColourBlindSafe, "after the resume");
  }
  {
    // Started again: the race opens in the saved palette, and the panel says so.
    Standings again(options);
    again.ExpectColours(ColourPalette::ColourBlindSafe, "after a restart");
    again.m.Tap("Frame/BtnPause");
    EXPECT_TRUE(again.m.pause->palette[1]->ActiveSelf());
    again.TapPanel("Popup/Palette");  // and back
    again.TapPanel("Popup/Resume");
    again.ExpectColours(ColourPalette::Standard, "switched back");
  }
  // A value the game does not know shows the standard colours and stays stored.
  Standings odd(options);
  prefs::ColourPalette().Set(7);
  odd.m.hud().ApplyPalette();
  odd.ExpectColours(ColourPalette::Standard, "a stored 7");
  EXPECT_EQ(prefs::ColourPalette().Get(), 7);
}

TEST(ColourVisionTool, WritesBothViewsInWhichRedAndGreenMeetButBlueStaysApart) {
  TempDir dir;
  // Three bars, bottom row first: pure red, pure green, pure blue.
  const int w = 30, h = 4;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = x < 10 ? 255 : 0;
      p[1] = x >= 10 && x < 20 ? 255 : 0;
      p[2] = x >= 20 ? 255 : 0;
    }
  const std::string shot = dir.path() + "/bars.png";
  ASSERT_TRUE(eng::WritePngFile(shot, rgba, w, h));
  ASSERT_EQ(std::system((std::string(HUVARI_COLOUR_VISION) + " " + shot + " > /dev/null").c_str()), 0);
  for (const char* name : {"deuteranopia", "protanopia"}) {
    const std::string view = dir.path() + "/bars-" + name + ".png";
    int vw = 0, vh = 0, n = 0;
    unsigned char* px = stbi_load(view.c_str(), &vw, &vh, &n, 3);
    ASSERT_NE(px, nullptr) << view;
    ASSERT_EQ(vw, w);
    ASSERT_EQ(vh, h);
    auto at = [&](int x) { return eng::Color{px[x * 3] / 255.0f, px[x * 3 + 1] / 255.0f, px[x * 3 + 2] / 255.0f, 1}; };
    const eng::Color red = at(5), green = at(15), blue = at(25);
    stbi_image_free(px);
    // Red and green turn to the same olive-yellow hue (they differ only in
    // lightness); blue stays blue.
    ASSERT_GT(red.g, 0.1f) << name;
    EXPECT_NEAR(red.r / red.g, green.r / green.g, 0.15f) << name;
    EXPECT_LT(red.b, 0.3f) << name;
    EXPECT_LT(green.b, 0.3f) << name;
    EXPECT_GT(blue.b, 0.9f) << name;
    // And the tool's table agrees with the colour function the tests use.
    const eng::Color want = testing_support::Simulate(
        std::string(name) == "deuteranopia" ? Deficiency::Deuteranopia : Deficiency::Protanopia, {1, 0, 0, 1});
    EXPECT_NEAR(red.r, want.r, 2.0f / 255.0f) << name;
    EXPECT_NEAR(red.g, want.g, 2.0f / 255.0f) << name;
  }
  // A picture that is not there: status 1, and no views.
  EXPECT_NE(std::system((std::string(HUVARI_COLOUR_VISION) + " " + dir.path() + "/none.png 2> /dev/null").c_str()), 0);
}
