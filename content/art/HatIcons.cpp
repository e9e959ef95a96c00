// Shop icons of the fifteen hats, front views drawn to match the hat models.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/ArtCache.h"
#include "content/art/Canvas.h"
#include "content/art/Textures.h"

namespace art {

using namespace pal;

namespace {

// Returns n + 1 points, both ends included, with angles in degrees counter-clockwise from the
// right. n must be at least 1 because it divides.
std::vector<Vec2> Arc(Vec2 c, Vec2 r, float a0, float a1, int n) {
  std::vector<Vec2> pts;
  for (int i = 0; i <= n; ++i) {
    const float a = (a0 + (a1 - a0) * i / n) * eng::kDeg2Rad;
    pts.emplace_back(c.x + std::cos(a) * r.x, c.y + std::sin(a) * r.y);
  }
  return pts;
}

// base is the middle of the flat bottom edge. The 29 arc points run from right to left over the
// top, and Polygon closes the bottom by joining the last to the first.
void Dome(Canvas& c, Vec2 base, float rx, float ry, Color col) { c.Polygon(Arc(base, {rx, ry}, 0, 180, 28), col); }

// The highlight sits up and to the left, scaled with the ball: radius 11 puts a spot of radius
// 3.85 at an offset of 3.3 pixels each way.
void PomPom(Canvas& c, Vec2 at, float r, Color col) {
  c.Circle(at, r, col);
  c.Circle(at + Vec2(-r * 0.3f, r * 0.3f), r * 0.35f, Shade(col, 1.5f));
}

// Coordinates are pixels on the 128 x 128 canvas that HatIcon creates, with y up. Pieces go on
// from back to front, so moving a call changes what covers what. Numbers other than 0 to 13 take
// the last case.
void PaintHat(Canvas& c, int hat) {
  switch (hat) {
    case 0:  // cap
      // The peak comes first, so the dome hides its inner end.
      c.Ellipse({80, 40}, {40, 9}, Shade(kRed, 0.8f));
      Dome(c, {60, 40}, 38, 42, kRed);
      c.Circle({62, 60}, 12, kWhite);
      c.Star({62, 60}, 9, 4, 5, kRed);
      c.Circle({60, 83}, 5, Shade(kRed, 0.7f));
      break;
    case 1:  // top hat
      c.Ellipse({64, 34}, {48, 10}, kDark);
      // Spans y 34 to 110, starting on the brim's centre line so that no gap shows between them.
      c.Box({64, 72}, {30, 38}, kDark, 3);
      c.Box({64, 44}, {30, 7}, kRed);
      // The sheen spans y 52 to 104 and so starts just above the band, whose top is at 51.
      c.Box({50, 78}, {4, 26}, {0.3f, 0.3f, 0.36f, 1}, 3);
      break;
    case 2:  // crown
      c.Polygon({{26, 36}, {102, 36}, {110, 94}, {86, 66}, {64, 100}, {42, 66}, {18, 94}}, kGold);
      c.Box({64, 38}, {38, 8}, Shade(kGold, 0.82f), 3);
      // These are the three tips of the polygon above; move both together.
      for (Vec2 tip : {Vec2(18, 94), Vec2(64, 100), Vec2(110, 94)}) c.Circle(tip, 7, kWhite);
      c.Circle({64, 56}, 8, kRed);
      c.Circle({40, 50}, 6, kBlue);
      c.Circle({88, 50}, 6, kGreen);
      break;
    case 3:  // party cone
      c.Polygon({{34, 32}, {94, 32}, {64, 110}}, kMagenta);
      for (float t : {0.25f, 0.5f, 0.75f}) {
        // The stripe follows the cone's taper. At t 0.5, y is 71 and half is 15, so it runs from
        // (52, 65) to (76, 75); the 3 pixels taken off each end make room for the round caps.
        const float y = 32 + 78 * t, half = 30 * (1 - t);
        c.Line({64 - half + 3, y - 6}, {64 + half - 3, y + 4}, 7, t == 0.5f ? kYellow : kCyan);
      }
      // Drawn after the cone to cover its straight base with a curved hem.
      c.Ellipse({64, 32}, {34, 7}, kWhite);
      PomPom(c, {64, 110}, 11, kYellow);
      break;
    case 4:  // cowboy
      // One outline for the whole brim: left to right along the lower edge, then back along the
      // upper one.
      c.Polygon({{8, 52}, {22, 38}, {64, 32}, {106, 38}, {120, 52}, {100, 46}, {64, 44}, {28, 46}}, kBrown);
      c.Polygon({{36, 44}, {92, 44}, {86, 88}, {74, 82}, {64, 90}, {54, 82}, {42, 88}}, Shade(kBrown, 1.15f));
      c.Box({64, 50}, {27, 5}, kDark);
      break;
    case 5:  // beanie
      Dome(c, {64, 44}, 40, 50, kBlue);
      c.Box({64, 42}, {42, 12}, Shade(kBlue, 0.75f), 6);
      // Nine ribs, at x 30 to 94, since the next step would pass 98.
      for (int x = 30; x <= 98; x += 8) c.Box({float(x), 42}, {1.5f, 10}, Shade(kBlue, 0.6f));
      PomPom(c, {64, 98}, 13, kWhite);
      break;
    case 6:  // chef
      c.Box({64, 40}, {30, 12}, kWhite, 4);
      // Five overlapping circles of one colour merge into a single puffy outline.
      for (Vec2 p : {Vec2(40, 72), Vec2(88, 72), Vec2(64, 86), Vec2(50, 64), Vec2(78, 64)}) c.Circle(p, 22, kWhite);
      c.Line({44, 48}, {44, 62}, 2, {0.8f, 0.82f, 0.86f, 1});
      c.Line({84, 48}, {84, 62}, 2, {0.8f, 0.82f, 0.86f, 1});
      break;
    case 7:  // viking
      // The horns go on before the dome, which covers their roots.
      c.Polygon({{32, 52}, {10, 66}, {6, 104}, {20, 76}, {38, 66}}, kBeige);
      c.Polygon({{96, 52}, {118, 66}, {122, 104}, {108, 76}, {90, 66}}, kBeige);
      Dome(c, {64, 40}, 38, 44, kGrey);
      c.Box({64, 42}, {40, 7}, Shade(kGrey, 0.7f), 3);
      for (int x = 34; x <= 94; x += 15) c.Circle({float(x), 42}, 3, kWhite);
      c.Box({64, 62}, {5, 20}, Shade(kGrey, 0.8f));
      break;
    case 8: {  // propeller cap
      const Color cols[4] = {kRed, kYellow, kGreen, kBlue};
      Dome(c, {64, 34}, 40, 46, kRed);  // under the slices, so their shared edges leave no seam
      for (int i = 0; i < 4; ++i) {
        // Each slice covers 45 degrees of the dome's own ellipse, so the centre and radii here
        // must match the dome drawn beneath.
        std::vector<Vec2> seg = Arc({64, 34}, {40, 46}, i * 45.0f, (i + 1) * 45.0f, 8);
        // Adding the centre turns the open arc into a pie slice.
        seg.push_back({64, 34});
        c.Polygon(seg, cols[i]);
      }
      c.Line({64, 78}, {64, 92}, 4, kDark);
      c.Ellipse({44, 94}, {20, 6}, kCyan);
      c.Ellipse({84, 94}, {20, 6}, kCyan);
      // The hub goes last, over the inner ends of both blades and the top of the stick.
      c.Circle({64, 94}, 5, kRed);
      break;
    }
    case 9:  // witch
      c.Ellipse({64, 34}, {52, 11}, kPurple);
      c.Polygon({{36, 38}, {92, 38}, {80, 84}, {104, 112}, {66, 92}}, Shade(kPurple, 0.85f));
      c.Box({64, 44}, {26, 6}, kLime);
      c.Box({64, 44}, {7, 6}, kGold, 1);
      // Repeats the band's colour inside the buckle, so the gold reads as a frame.
      c.Box({64, 44}, {3, 3}, kLime);
      break;
    case 10:  // cat ears
      // side mirrors the ear about x 64: the outer corner lands at 12 for -1 and at 116 for 1.
      for (float side : {-1.0f, 1.0f}) {
        c.Polygon({{64 + side * 16, 56}, {64 + side * 52, 56}, {64 + side * 44, 106}}, kDark);
        c.Polygon({{64 + side * 24, 60}, {64 + side * 46, 60}, {64 + side * 42, 92}}, kPink);
      }
      // The curved band is 24 straight strokes of 7.5 degrees each; Arc with n 1 returns just the
      // two ends of a stroke. The round line ends overlap and fill the joints.
      for (int i = 0; i < 24; ++i) {
        const auto p = Arc({64, 24}, {48, 36}, 180.0f * i / 24, 180.0f * (i + 1) / 24, 1);
        c.Line(p[0], p[1], 8, kMagenta);
      }
      break;
    case 11:  // headphones
      for (int i = 0; i < 24; ++i) {
        const auto p = Arc({64, 44}, {44, 52}, 180.0f * i / 24, 180.0f * (i + 1) / 24, 1);
        c.Line(p[0], p[1], 10, kDark);
      }
      // Drawn after the band so the cups cover its ends at x 20 and 108.
      for (float side : {-1.0f, 1.0f}) {
        c.Box({64 + side * 46, 40}, {14, 22}, kCyan, 10);
        c.Box({64 + side * 50, 40}, {6, 15}, Shade(kCyan, 0.7f), 5);
      }
      break;
    case 12: {  // pirate tricorn
      c.Polygon({{6, 58}, {30, 44}, {64, 40}, {98, 44}, {122, 58}, {96, 92}, {64, 82}, {32, 92}}, kDark);
      c.Box({64, 46}, {40, 4}, kGold);
      c.Circle({64, 68}, 10, kWhite);
      c.Box({64, 58}, {6, 4}, kWhite, 2);
      c.Circle({60, 69}, 2.6f, kDark);
      c.Circle({68, 69}, 2.6f, kDark);
      // The two bones cross at (64, 57), over the lower part of the skull.
      c.Line({50, 52}, {78, 62}, 3, kWhite);
      c.Line({50, 62}, {78, 52}, 3, kWhite);
      break;
    }
    case 13:  // santa
      c.Polygon({{30, 40}, {98, 40}, {92, 80}, {108, 88}, {116, 66}, {76, 102}, {44, 84}}, kRed);
      c.Box({64, 38}, {42, 11}, kWhite, 10);
      // Covers the drooping tip of the hat, the polygon corner at (116, 66).
      PomPom(c, {114, 66}, 12, kWhite);
      break;
    default:  // unicorn horn
      for (int i = 0; i < 24; ++i) {
        const auto p = Arc({64, 22}, {46, 30}, 180.0f * i / 24, 180.0f * (i + 1) / 24, 1);
        c.Line(p[0], p[1], 8, kPink);
      }
      for (float side : {-1.0f, 1.0f})
        c.Polygon({{64 + side * 30, 46}, {64 + side * 46, 44}, {64 + side * 42, 68}}, kWhite);
      // Painted after the headband, so the horn's base overlaps it.
      c.Polygon({{50, 50}, {78, 50}, {64, 118}}, kGold);
      for (float t : {0.2f, 0.4f, 0.6f, 0.8f}) {
        // The stripes shorten with the horn: at t 0.2, y is 63.6 and half is 11.2, while at 0.8
        // half is down to 2.8.
        const float y = 50 + 68 * t, half = 14 * (1 - t);
        c.Line({64 - half, y - 3}, {64 + half, y + 3}, 2.5f, kWhite);
      }
      c.Circle({40, 52}, 6, kMagenta);
      c.Circle({88, 52}, 6, kCyan);
      break;
  }
}

}  // namespace

eng::TexturePtr HatIcon(int hat) {
  // The checked index replaces the argument before use, so key, texture name and painted picture
  // all refer to the same hat.
  hat = ValidIndex("hat", hat, kHatCount);
  // Size, name and repeat flag are given here ahead of the painting and again by the painter
  // below; keep the two in step.
  return LazyTexture("hatIcon/" + std::to_string(hat), {128, 128, "HatIcon" + std::to_string(hat), false}, [hat] {
    Canvas c(128, 128);
    PaintHat(c, hat);
    return c.Outlined(3.0f, kOutline).ToTexture("HatIcon" + std::to_string(hat), false);
  });
}

}  // namespace art
