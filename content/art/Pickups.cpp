// Eggs, coins, food, counters' icons and the pictures of the find-item stations.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/Canvas.h"
#include "content/art/Textures.h"

namespace art {

using namespace pal;

namespace {

// Paints the pickup textures and icons in code from simple shapes on a canvas. A public function
// asks the cache for a name and passes a painter; icon painters receive a canvas, while the egg
// and coin textures create their own and convert it. Coordinates are mostly laid out on a 128 unit
// square with y pointing up. Later shapes cover earlier ones, so the order of calls is part of
// each picture. Helpers for the coin, bolt and note take a position and size, so they can be
// reused at other scales.
void Coin(Canvas& c, Vec2 at, float r) {
  c.Circle(at, r, {0.86f, 0.56f, 0.06f, 1});
  c.Circle(at, r * 0.86f, kGold);
  c.Ring(at, r * 0.72f, r * 0.05f, {0.9f, 0.62f, 0.08f, 1});
  c.Star(at, r * 0.5f, r * 0.22f, 5, {0.92f, 0.64f, 0.08f, 1});
  // A smaller, brighter star moved up and to the left, so the darker one beneath shows at the
  // lower right like a shaded edge.
  c.Star(at + Vec2(-r * 0.03f, r * 0.04f), r * 0.44f, r * 0.19f, 5, {1.0f, 0.92f, 0.45f, 1});
  c.Ellipse(at + Vec2(-r * 0.45f, r * 0.45f), {r * 0.16f, r * 0.09f}, WithAlpha(kWhite, 0.7f));
}

// `s` is half the height: the shape spans s above and below `at` and s / 2 to either side, so 26
// gives a bolt 52 high and 26 wide.
void Bolt(Canvas& c, Vec2 at, float s, Color col) {
  c.Polygon({{at.x + 0.1f * s, at.y + s},
             {at.x - 0.5f * s, at.y - 0.1f * s},
             {at.x - 0.05f * s, at.y - 0.1f * s},
             {at.x - 0.15f * s, at.y - s},
             {at.x + 0.5f * s, at.y + 0.15f * s},
             {at.x + 0.05f * s, at.y + 0.15f * s}},
            col);
}

// `at` is the centre of the note's head. The stem starts at 0.28 * s, inside the head's 0.32 * s
// half width, so the two join without a gap.
void Note(Canvas& c, Vec2 at, float s, Color col) {
  c.Ellipse(at, {s * 0.32f, s * 0.24f}, col);
  c.Line(at + Vec2(s * 0.28f, 0), at + Vec2(s * 0.28f, s * 1.1f), s * 0.12f, col);
  c.Line(at + Vec2(s * 0.28f, s * 1.1f), at + Vec2(s * 0.7f, s * 0.8f), s * 0.16f, col);
}

void PaintStation(Canvas& c, int kind) {
  switch (kind) {
    case 0:  // recycle bin
      c.Polygon({{30, 14}, {98, 14}, {106, 92}, {22, 92}}, kGreen);
      c.Box({64, 98}, {46, 8}, Shade(kGreen, 0.75f), 4);
      c.Box({64, 110}, {12, 5}, Shade(kGreen, 0.75f), 3);
      for (int i = 0; i < 3; ++i) {
        // Three arrows start 120 degrees apart and span 90 each, leaving 30 degrees for the heads.
        // The first runs from (64, 74) to (42, 52).
        const float a0 = (90 + i * 120) * eng::kDeg2Rad, a1 = (180 + i * 120) * eng::kDeg2Rad;
        const Vec2 o(64, 52), p0 = o + Vec2(std::cos(a0), std::sin(a0)) * 22.0f,
                              p1 = o + Vec2(std::cos(a1), std::sin(a1)) * 22.0f;
        c.Line(p0, p1, 7, kWhite);
        // The ends are always a quarter turn apart on a radius of 22, about 31 units, so the
        // normalised vector never has zero length. `side` is perpendicular to it and gives the
        // arrowhead its width.
        const Vec2 dir = glm::normalize(p1 - p0), side(-dir.y, dir.x);
        c.Polygon({p1 + dir * 8.0f, p1 + side * 8.0f, p1 - side * 8.0f}, kWhite);
      }
      break;
    case 1:  // washing machine
      c.Box({64, 62}, {44, 50}, kWhite, 8);
      c.Box({64, 100}, {40, 7}, {0.82f, 0.86f, 0.92f, 1}, 3);
      c.Circle({48, 100}, 3.5f, kRed);
      c.Circle({62, 100}, 3.5f, kGreen);
      c.Circle({64, 52}, 28, {0.55f, 0.6f, 0.68f, 1});
      c.Circle({64, 52}, 22, kCyan);
      c.Circle({56, 46}, 6, kWhite);
      c.Circle({72, 56}, 4, kWhite);
      break;
    case 2:  // lab flask
      c.Polygon({{54, 112}, {74, 112}, {74, 78}, {104, 18}, {24, 18}, {54, 78}}, {0.85f, 0.95f, 1.0f, 1});
      // The corners follow the glass: at height 36 the right wall is at 74 + 30 * 42 / 60 = 95.
      // Moving the flask's outline means recomputing these.
      c.Polygon({{33, 36}, {95, 36}, {104, 18}, {24, 18}}, kLime);
      c.Polygon({{42, 50}, {86, 50}, {95, 36}, {33, 36}}, kLime);
      c.Box({64, 112}, {13, 4}, kGrey, 2);
      for (Vec2 b : {Vec2(54, 44), Vec2(70, 30), Vec2(78, 58), Vec2(64, 70), Vec2(62, 92)}) c.Circle(b, 4, kWhite);
      break;
    case 3:  // music box
      c.Box({64, 38}, {44, 26}, kBrown, 6);
      c.Box({64, 66}, {48, 6}, Shade(kBrown, 0.7f), 3);
      c.Box({64, 38}, {30, 12}, kGold, 4);
      c.Line({110, 36}, {122, 36}, 5, kGrey);
      Note(c, {44, 86}, 20, kPurple);
      Note(c, {80, 96}, 16, kMagenta);
      break;
    // Also takes any value outside 0 to 3; StationIcon checks the kind before it gets here.
    default:  // number pad
      c.Box({64, 64}, {44, 54}, {0.3f, 0.33f, 0.4f, 1}, 10);
      c.Box({64, 104}, {34, 8}, {0.4f, 1.0f, 0.5f, 1}, 3);
      // Rows go downwards from y 76 in steps of 24, and the middle key, at (64, 52), is the orange
      // one.
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
          c.Box({40.0f + k * 24, 76.0f - r * 24}, {9, 9}, r == 1 && k == 1 ? kOrange : kWhite, 3);
      c.Box({64, 18}, {9, 6}, kWhite, 3);
      break;
  }
}

}  // namespace

eng::TexturePtr EggTexture(int index) {
  // The checked index feeds the cache name, both colour tables and the seed, so it must be
  // corrected before any of them.
  index = ValidIndex("egg texture", index, kEggTextureCount);
  return CachedTexture("egg/" + std::to_string(index), [index] {
    const Color shells[kEggTextureCount] = {{1.0f, 0.78f, 0.86f, 1},  {0.72f, 0.95f, 0.82f, 1}, {0.84f, 0.78f, 1.0f, 1},
                                            {0.72f, 0.88f, 1.0f, 1},  {1.0f, 0.95f, 0.66f, 1},  {1.0f, 0.82f, 0.68f, 1},
                                            {0.66f, 0.96f, 0.95f, 1}, {0.96f, 0.74f, 0.96f, 1}};
    const Color marks[kEggTextureCount] = {kMagenta, kGreen, kPurple, kBlue, kOrange, kRed, kTeal, kPurple};
    const Color shell = shells[index], mark = marks[index];
    Canvas c(128, 64, shell);
    // Set before anything is drawn, because speckles can be centred right at the left or right
    // edge, where the pattern has to meet itself.
    c.wrapX = true;
    // A fixed seed for each index: rebuilding an egg repeats its speckles, and different eggs get
    // different ones.
    Dice d(static_cast<uint32_t>(index) * 97u + 3u);
    // Eight eggs share four patterns; 1 and 5, for example, are both striped but differ in
    // colours.
    switch (index % 4) {
      case 0:  // speckles
        for (int i = 0; i < 70; ++i)
          c.Circle({d.Range(0.0f, 128.0f), d.Range(6.0f, 58.0f)}, d.Range(1.0f, 2.6f),
                   Mix(mark, shell, d.Range(0.0f, 0.4f)));
        break;
      case 1:  // stripes with a zigzag middle
        c.Box({64, 20}, {64, 3}, mark);
        c.Box({64, 44}, {64, 3}, mark);
        // A zigzag is 16 wide and fits 8 times into 128, so the line closes at the seam. Another
        // width should divide 128 too.
        for (int x = 0; x < 128; x += 16) {
          c.Line({x + 0.0f, 28}, {x + 8.0f, 36}, 3.5f, Shade(mark, 1.3f));
          c.Line({x + 8.0f, 36}, {x + 16.0f, 28}, 3.5f, Shade(mark, 1.3f));
        }
        break;
      case 2:  // big dots
        // The middle row is shifted by 16, half the spacing of 32, which staggers the dots.
        for (int row = 0; row < 3; ++row)
          for (int x = 0; x < 128; x += 32) c.Circle({x + 16.0f * (row % 2) + 8, 14.0f + row * 18}, 5, mark);
        break;
      default:  // waves and small speckles
        c.Shade([&](float x, float y) {
          // `w` is the height above a wave with four whole periods across the width, so it joins
          // at the seam. The band is solid up to 4 units from its centre line and fades out at 5.
          const float w = y - 32 - 5 * std::sin(x / 128 * 2 * eng::kPi * 4);
          return WithAlpha(mark, std::clamp(4.5f - std::fabs(w) + 0.5f, 0.0f, 1.0f));
        });
        for (int i = 0; i < 30; ++i) c.Circle({d.Range(0.0f, 128.0f), d.Range(6.0f, 58.0f)}, 1.2f, Shade(mark, 0.8f));
        break;
    }
    return c.ToTexture("Egg" + std::to_string(index), true);
  });
}

eng::TexturePtr CoinTexture() {
  return CachedTexture("coin", [] {
    Canvas c(128, 128);
    Coin(c, {64, 64}, 62);
    return c.ToTexture("Coin", false);
  });
}

eng::TexturePtr CoinIcon() {
  // Smaller than in CoinTexture, leaving 8 units of margin instead of 2, and cached under its own
  // name because the picture differs.
  return CachedIcon("coinIcon", [](Canvas& c) { Coin(c, {64, 64}, 56); });
}

eng::TexturePtr FoodTexture() {
  // The doughnut the food-looking batteries are modelled as.
  return CachedIcon("food", [](Canvas& c) {
    c.Ellipse({64, 58}, {56, 46}, {0.86f, 0.58f, 0.3f, 1});
    c.Shade([](float x, float y) {
      const Vec2 d = (Vec2(x, y) - Vec2(64, 64)) / Vec2(50, 40);
      // Distance is measured in units of the icing's radii, so the edge is near 1 and the sine
      // makes it wavy by 5 %. The 9 must stay whole, or the edge would jump where the angle wraps
      // round. Multiplying by 40 below gives a narrow soft edge.
      const float r = glm::length(d) + 0.05f * std::sin(std::atan2(d.y, d.x) * 9.0f);
      return WithAlpha(kPink, std::clamp((1.0f - r) * 40.0f, 0.0f, 1.0f));
    });
    const Color cols[] = {kRed, kYellow, kCyan, kWhite, kLime, kMagenta};
    Dice d(77);
    for (int i = 0; i < 26; ++i) {
      // The range keeps sprinkle centres on the icing: the hole's rim ends at 16 / 50 = 0.32
      // across and the wavy edge never comes closer than 0.95.
      const float a = d.Range(0.0f, 6.283f), r = d.Range(0.5f, 0.85f);
      const Vec2 p(64 + std::cos(a) * 50 * r, 64 + std::sin(a) * 40 * r);
      const float turn = d.Range(0.0f, 180.0f);
      c.Box(p, {4.5f, 1.6f}, cols[i % 6], 1.5f, turn);
    }
    c.Ellipse({64, 64}, {16, 12}, {0.55f, 0.32f, 0.16f, 1});
    // The cut is smaller than the dark ellipse and 2 units higher, leaving a rim 6 thick below and
    // 2 above, which reads as the hole's inner wall. It comes last so that nothing fills it again.
    c.Erase({64, 66}, {12, 8});
  });
}

eng::TexturePtr BatteryIcon() {
  return CachedIcon("battery", [](Canvas& c) {
    c.Box({64, 58}, {32, 50}, kDark, 10);
    c.Box({64, 112}, {14, 6}, kGrey, 3);
    c.Box({64, 40}, {26, 30}, kLime, 6);
    c.Box({64, 86}, {26, 14}, {0.32f, 0.34f, 0.4f, 1}, 6);
    Bolt(c, {64, 60}, 26, kYellow);
  });
}

eng::TexturePtr PinIcon() {
  return CachedIcon("pin", [](Canvas& c) {
    c.Polygon({{64, 8}, {30, 62}, {98, 62}}, kRed);
    // The triangle's upper corners are about 37.6 from this centre, just inside the radius of 38,
    // so the point runs into the round head without corners showing.
    c.Circle({64, 78}, 38, kRed);
    c.Circle({64, 78}, 16, kWhite);
    c.Ellipse({48, 98}, {8, 5}, WithAlpha(kWhite, 0.5f));
  });
}

eng::TexturePtr EggIcon() {
  return CachedIcon("eggIcon", [](Canvas& c) {
    c.Shade([](float x, float y) {
      // Two half ellipses meet at y 60 with the same half width of 42: 56 tall above and 48 below,
      // which gives the narrower top and blunter bottom.
      const float dy = (y - 60) / (y > 60 ? 56.0f : 48.0f), dx = (x - 64) / 42.0f;
      return WithAlpha({1.0f, 0.9f, 0.95f, 1}, std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 40.0f, 0.0f, 1.0f));
    });
    for (Vec2 s : {Vec2(50, 80), Vec2(74, 92), Vec2(80, 58), Vec2(52, 44), Vec2(66, 28), Vec2(40, 62)})
      c.Circle(s, 6, kMagenta);
  });
}

eng::TexturePtr DiamondIcon() {
  return CachedIcon("diamond", [](Canvas& c) {
    c.Polygon({{64, 10}, {10, 78}, {32, 104}, {96, 104}, {118, 78}}, {0.2f, 0.7f, 1.0f, 1});
    c.Polygon({{64, 10}, {40, 78}, {88, 78}}, {0.55f, 0.9f, 1.0f, 1});
    // Covers the crown from the widest line at y 78 up to 104; the lighter facet after it shares
    // both edges, so no gap opens between them.
    c.Polygon({{10, 78}, {118, 78}, {96, 104}, {32, 104}}, {0.4f, 0.85f, 1.0f, 1});
    c.Polygon({{40, 78}, {88, 78}, {72, 104}, {56, 104}}, {0.75f, 0.96f, 1.0f, 1});
  });
}

eng::TexturePtr StationIcon(int kind) {
  // Corrected before the name is built, so a bad kind shares the cache entry of the kind it is
  // corrected to.
  kind = ValidIndex("station", kind, kStationKinds);
  return CachedIcon("station/" + std::to_string(kind), [kind](Canvas& c) { PaintStation(c, kind); });
}

}  // namespace art
