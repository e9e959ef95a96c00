// Rich-text markup, UTF-8 decoding, font measurement and text layout.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

using namespace eng;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Builds an expected run for the tables below. The colour is copied only when hasColor is set, so
// an uncoloured run keeps the default one, and a size of 0 means that no size tag applies.
RichRun Span(std::string text, bool hasColor = false, Color c = {}, float size = 0) {
  RichRun r;
  r.text = std::move(text);
  r.hasColor = hasColor;
  if (hasColor) r.color = c;
  r.size = size;
  return r;
}

}  // namespace

namespace eng {
// Readable failures: a run prints as its text and style.
void PrintTo(const RichRun& r, std::ostream* os) {
  *os << "{\"" << r.text << "\"";
  if (r.hasColor) *os << " rgba(" << r.color.r << "," << r.color.g << "," << r.color.b << "," << r.color.a << ")";
  // A size of zero or less is left out, so a run without a size tag prints just its text and any
  // colour.
  if (r.size > 0) *os << " size " << r.size;
  *os << "}";
}
}  // namespace eng

namespace {

// One row of the markup table. The runs are compared as a whole list, so their order and the
// places where the text is split matter too.
struct MarkupCase {
  const char* name;
  const char* markup;
  std::vector<RichRun> runs;
};

}  // namespace

// Well-formed colour and size tags split the text into runs and may nest, the inner tag adding to
// or replacing the outer style until it closes. Unknown, unpaired or malformed tags stay in the
// text, joined to their neighbours when the style is the same: "a</color>b" is a single run.
TEST(RichText, ParsesMarkupAndKeepsEverythingElseLiteral) {
  // In the alpha row 0x80 is 128, so the run's alpha is 128 / 255, about 0.502. In the crossed row
  // the size tag finds its close and applies, while the colour's close falls inside the size span,
  // so both halves of the colour tag stay as text.
  const std::vector<MarkupCase> cases = {
      {"plain", "plain text", {Span("plain text")}},
      {"empty", "", {}},
      {"colour run", "a<color=#FF0000>b</color>c", {Span("a"), Span("b", true, kRed), Span("c")}},
      {"colour with alpha", "<color=#FF000080>x</color>", {Span("x", true, {1, 0, 0, 128 / 255.0f})}},
      {"lower-case hex", "<color=#ff0000>x</color>", {Span("x", true, kRed)}},
      {"size run", "<size=20>s</size>", {Span("s", false, {}, 20)}},
      {"size inside colour",
       "<color=#FF0000>r<size=20>big</size>r</color>",
       {Span("r", true, kRed), Span("big", true, kRed, 20), Span("r", true, kRed)}},
      {"colour inside colour",
       "<color=#FF0000>a<color=#0000FF>b</color>c</color>",
       {Span("a", true, kRed), Span("b", true, kBlue), Span("c", true, kRed)}},
      {"line break kept", "one\n<color=#FF0000>two</color>", {Span("one\n"), Span("two", true, kRed)}},
      {"unknown tag", "<b>bold</b>", {Span("<b>bold</b>")}},
      {"never closed", "<color=#FF0000>red", {Span("<color=#FF0000>red")}},
      {"no closing bracket", "<color=#FF0000 oops", {Span("<color=#FF0000 oops")}},
      {"stray close", "a</color>b", {Span("a</color>b")}},
      {"bad hex digit", "<color=#GG0000>x</color>", {Span("<color=#GG0000>x</color>")}},
      {"short hex", "<color=#F00>x</color>", {Span("<color=#F00>x</color>")}},
      {"size not a number", "<size=abc>x</size>", {Span("<size=abc>x</size>")}},
      {"size zero", "<size=0>x</size>", {Span("<size=0>x</size>")}},
      {"crossed tags",
       "<color=#FF0000><size=10>x</color></size>",
       {Span("<color=#FF0000>"), Span("x</color>", false, {}, 10)}},
      {"lone bracket before a tag", "<<color=#FF0000>x</color>", {Span("<"), Span("x", true, kRed)}},
      {"countdown line",
       "GAME WILL START IN <color=#F6E412> 00:07 </color> SECONDS",
       {Span("GAME WILL START IN "), Span(" 00:07 ", true, {0xF6 / 255.0f, 0xE4 / 255.0f, 0x12 / 255.0f, 1}),
        Span(" SECONDS")}},
  };
  for (const auto& c : cases) {
    // Adds the row's name to a failure, since one check line serves the whole table.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseRichText(c.markup), c.runs);
  }
}

// Only tags that the parser would act on are removed; the italic tag is not one of them and
// remains visible.
TEST(RichText, StripShowsWhatAReaderSees) {
  EXPECT_EQ(StripRichText("<color=#FFFF00>3</color>/5"), "3/5");
  EXPECT_EQ(StripRichText("<i>x</i>"), "<i>x</i>");
}

// Each byte that cannot be part of a valid sequence yields its own U+FFFD: the cut-off E2 82 gives
// two, and the surrogate ED A0 80 gives three. A valid pair such as C3 A9 combines its payload
// bits, (0x03 << 6) | 0x29 = 0xE9.
TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<uint32_t> cps;
  };
  // The lone continuation row is written as two adjacent literals because a hex escape takes in
  // every hex digit after it, and 'a' is one.
  const std::vector<Case> cases = {
      {"ascii", "Ab", {'A', 'b'}},
      {"two bytes", "\xC3\xA9", {0xE9}},
      {"three bytes", "\xE2\x82\xAC", {0x20AC}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"lone continuation",
       "\x80"
       "a",
       {0xFFFD, 'a'}},
      {"truncated", "a\xE2\x82", {'a', 0xFFFD, 0xFFFD}},
      {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
      {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeUtf8(c.bytes), c.cps);
  }
  // One code point for each encoded length, from one byte to four, must survive a round trip.
  for (uint32_t cp : {0x41u, 0xE9u, 0x20ACu, 0x1F600u})
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(cp)), std::vector<uint32_t>{cp});
}

// Load still hands back a usable font when the path is missing or the bytes are not a font, and
// that fallback must measure and place glyphs like a real one.
TEST(Font, MissingOrDamagedFileFallsBackToBoxesWithAnError) {
  testing_support::TempDir dir;
  const std::string damaged = dir.path() + "/damaged.ttf";
  if (FILE* f = std::fopen(damaged.c_str(), "wb")) {
    std::fputs("this is not a font at all, just text", f);
    std::fclose(f);
  }
  // The errors are expected, so their output is muted; the check on LastError relies on the
  // message being recorded all the same.
  Log::SetQuiet(true);
  for (const std::string& path : {dir.path() + "/missing.ttf", damaged}) {
    SCOPED_TRACE(path);
    auto font = Font::Load(path);
    EXPECT_TRUE(font->IsFallback());
    // Looking for this path in the message tells this load's error from the one left by the
    // previous pass.
    EXPECT_NE(Log::LastError().find(path), std::string::npos);
    GlyphQuad q;
    ASSERT_TRUE(font->PlaceGlyph('A', 40, {0, 0}, q));
    EXPECT_GT(q.max.x - q.min.x, 0.0f);
    EXPECT_GT(font->MeasureWidth("abc", 40), font->MeasureWidth("ab", 40));
    // A space has nothing to draw, so no quad is placed for it.
    EXPECT_FALSE(font->PlaceGlyph(' ', 40, {0, 0}, q));
  }
  Log::SetQuiet(false);
}

TEST(Font, RealFontGlyphsSitOnTheBaselineAndScaleWithSize) {
  auto font = Font::Default();
  // The checks below describe real letter shapes, which fallback boxes would not have.
  ASSERT_FALSE(font->IsFallback());
  GlyphQuad small, big, low;
  ASSERT_TRUE(font->PlaceGlyph('H', 20, {0, 0}, small));
  ASSERT_TRUE(font->PlaceGlyph('H', 40, {0, 0}, big));
  ASSERT_TRUE(font->PlaceGlyph('g', 40, {0, 0}, low));
  EXPECT_NEAR(small.min.y, 0.0f, 1.0f);  // capitals stand on the baseline
  EXPECT_NEAR(big.max.y / small.max.y, 2.0f, 0.1f);
  EXPECT_LT(low.min.y, -2.0f);  // descenders go below it
  EXPECT_NEAR(font->MeasureWidth("Hello", 40), 2.0f * font->MeasureWidth("Hello", 20), 0.5f);
  // The atlas holds the glyph's coverage where its coordinates point.
  const auto& atlas = *font->Atlas();
  // The middle of the quad in texture coordinates times the atlas size gives a texel: u from 0.25
  // to 0.35 in an atlas 512 wide is 0.30 * 512 = 153.6, cut to 153.
  const int cx = static_cast<int>((big.uvMin.x + big.uvMax.x) * 0.5f * atlas.Width());
  const int cy = static_cast<int>((big.uvMin.y + big.uvMax.y) * 0.5f * atlas.Height());
  EXPECT_GT(atlas.GetPixel(cx, cy).a, 0.5f);  // the middle of the H's crossbar
}

class TextFixture : public ::testing::Test {
 protected:
  // Adds a text node straight to the scene. The tests query the component directly, without
  // stepping a frame.
  Text& MakeText(Vec2 size, const std::string& markup, float fontSize = 40) {
    Node& n = harness.Scene().CreateNode("Text");
    n.AddComponent<RectTransform>().sizeDelta = size;
    auto& t = n.AddComponent<Text>();
    t.SetText(markup);
    t.fontSize = fontSize;
    return t;
  }
  testing_support::Harness harness;
};

TEST_F(TextFixture, NicknameMarkupIsDrawnLiterally) {
  const std::string nick = "<color=#FF0000>Bob</color>";
  Text& rich = MakeText({2000, 100}, nick);
  Text& plain = MakeText({2000, 100}, "");
  // Besides storing the string, this switches richText off, which is why the tags survive.
  plain.SetPlainText(nick);
  EXPECT_FALSE(plain.richText);
  EXPECT_EQ(plain.VisibleText(), nick);
  EXPECT_EQ(rich.VisibleText(), "Bob");
  const auto& lp = plain.Layout();
  EXPECT_EQ(lp.glyphs.size(), nick.size());  // every character, brackets included, has a glyph
  // No tag was read, so no glyph may carry a colour of its own.
  for (bool own : lp.ownColor) EXPECT_FALSE(own);
  const auto& lr = rich.Layout();
  EXPECT_EQ(lr.glyphs.size(), 3u);
  for (size_t i = 0; i < lr.glyphs.size(); ++i) EXPECT_EQ(lr.colors[i], kRed);
  EXPECT_GT(plain.PreferredWidth(), rich.PreferredWidth());
}

TEST_F(TextFixture, PreferredWidthGrowsWithTheTextAndIgnoresTags) {
  Text& t = MakeText({10, 10}, "");
  float last = t.PreferredWidth();
  EXPECT_EQ(last, 0.0f);
  // Each string must be wider than the one before; "1 234" differs from "1234" only by its space,
  // so spaces have to count.
  for (const char* s : {"1", "12", "123", "1234", "1 234", "12 345 678"}) {
    t.SetText(s);
    const float w = t.PreferredWidth();
    EXPECT_GT(w, last) << s;
    last = w;
  }
  t.SetText("abc");
  const float plainW = t.PreferredWidth();
  t.SetText("<color=#FF0000>abc</color>");
  EXPECT_FLOAT_EQ(t.PreferredWidth(), plainW);
  t.SetText("<size=80>abc</size>");
  // The text's font size is 40, so a size tag of 80 doubles the width, give or take rounding.
  EXPECT_NEAR(t.PreferredWidth(), 2 * plainW, 1.0f);
  t.SetText("abcabc");
  const float wide = t.PreferredWidth();
  t.SetText("abc\nabcabc\nab");  // the widest line counts
  EXPECT_FLOAT_EQ(t.PreferredWidth(), wide);
}

// The rect is centred on the origin, so 300 x 400 spans x -150..150 and y -200..200, with one unit
// of slack for glyph edges.
TEST_F(TextFixture, WrapsAtSpacesInsideTheRectAndAligns) {
  Text& t = MakeText({300, 400}, "one two three four five six seven");
  t.alignment = TextAnchor::UpperRight;
  const auto& lay = t.Layout();
  EXPECT_GT(lay.lineCount, 2);
  for (const auto& g : lay.glyphs) {
    EXPECT_GE(g.min.x, -150.0f - 1.0f);
    EXPECT_LE(g.max.x, 150.0f + 1.0f);
    EXPECT_LE(g.max.y, 200.0f + 1.0f);  // upper alignment: the first line starts at the top
  }
  float rightmost = -1e9f;
  for (const auto& g : lay.glyphs) rightmost = std::max(rightmost, g.max.x);
  EXPECT_GT(rightmost, 150.0f - 8.0f);  // right alignment: lines end at the right edge

  Text& word = MakeText({100, 400}, "abcdefghijklmnop");  // one word wider than the rect breaks anywhere
  EXPECT_GT(word.Layout().lineCount, 1);
  // wrap is a plain field, so Layout has to notice the change without being told.
  word.wrap = false;
  EXPECT_EQ(word.Layout().lineCount, 1);
}

// With bestFit on, the drawn size is chosen between minSize and maxSize rather than taken from
// fontSize, and it is worked out again when the text changes.
TEST_F(TextFixture, BestFitShrinksUntilTheTextFits) {
  Text& t = MakeText({300, 60}, "a rather long label", 40);
  t.bestFit = true;
  t.minSize = 10;
  t.maxSize = 80;
  const float size = t.DrawnFontSize();
  EXPECT_LT(size, 40.0f);
  EXPECT_GE(size, 10.0f);
  EXPECT_LE(t.Layout().width, 300.0f + 0.5f);
  EXPECT_LE(t.Layout().height, 60.0f + 0.5f);
  t.SetText("ok");
  EXPECT_GT(t.DrawnFontSize(), size);  // short text grows back towards maxSize
}
