// The station puzzles' pictures.
#include "content/art/MiniGameArt.h"

#include <cmath>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/Canvas.h"

namespace art {

using namespace pal;

namespace {

// Common path of the outlined pictures: make the canvas, run the painter, add the rim, store under
// a prefixed key. The lambda copies both key and painter, so temporaries may be passed. The size
// is not part of the key, so each key must stand for one picture.
eng::TexturePtr Painted(const std::string& key, int w, int h, const std::function<void(Canvas&)>& paint) {
  return CachedTexture("minigame/" + key, [=] {
    Canvas c(w, h);
    paint(c);
    return c.Outlined(3.0f, kOutline).ToTexture(key, false);
  });
}

// Three arrows chasing each other round a triangle: the recycling sign.
void RecycleSign(Canvas& c, Vec2 centre, float r, Color col) {
  for (int i = 0; i < 3; ++i) {
    // Corners sit at 90, 210 and 330 degrees, and each pass draws the arrow from one corner to the
    // next, counter-clockwise.
    const float a0 = (90.0f + i * 120.0f) * eng::kDeg2Rad, a1 = (210.0f + i * 120.0f) * eng::kDeg2Rad;
    const Vec2 p0 = centre + Vec2(std::cos(a0), std::sin(a0)) * r, p1 = centre + Vec2(std::cos(a1), std::sin(a1)) * r;
    const Vec2 d = glm::normalize(p1 - p0), side(-d.y, d.x);
    // The shaft covers 12 to 62 percent of a side and the head goes on to 88, which leaves gaps at
    // the corners. At radius 42 a side is about 73 long, so the shaft is about 36.
    const Vec2 tip = p0 + (p1 - p0) * 0.88f, base = p0 + (p1 - p0) * 0.62f;
    c.Line(p0 + (p1 - p0) * 0.12f, base, r * 0.16f, col);
    c.Polygon({tip, base + side * r * 0.2f, base - side * r * 0.2f}, col);
  }
}

}  // namespace

eng::TexturePtr BinBody() {
  return Painted("binBody", 256, 300, [](Canvas& c) {
    // The body tapers from 196 wide at the top to 152 at the bottom.
    c.Polygon({{30, 290}, {226, 290}, {204, 10}, {52, 10}}, kGreen);
    c.Polygon({{30, 290}, {226, 290}, {222, 250}, {34, 250}}, Shade(kGreen, 0.75f));
    // The ribs follow that taper: they start at x 86, 128 and 170 and end at 90, 128 and 166.
    for (int i = 0; i < 3; ++i) c.Line({86.0f + i * 42, 236}, {90.0f + i * 38, 40}, 10, Shade(kGreen, 0.85f));
    c.Circle({128, 140}, 62, WithAlpha(kWhite, 0.95f));
    // The triangle reaches 42 above its centre but only 21 below it, so it sits 4 lower than the
    // disc to look centred.
    RecycleSign(c, {128, 136}, 42, kGreen);
  });
}

eng::TexturePtr BinLid() {
  return Painted("binLid", 300, 80, [](Canvas& c) {
    c.Box({150, 26}, {140, 20}, Shade(kGreen, 0.7f), 10);
    c.Box({150, 56}, {46, 14}, Shade(kGreen, 0.55f), 8);
    c.Box({150, 32}, {120, 6}, WithAlpha(kWhite, 0.25f), 3);
  });
}

eng::TexturePtr Rubbish(int k) {
  // Done before the key and the capture, so both use the same index; 2 reaches the can through the
  // default case.
  k = ValidIndex("rubbish", k, 3);
  return Painted("rubbish" + std::to_string(k), 96, 96, [k](Canvas& c) {
    switch (k) {
      case 0:  // crumpled paper
        c.Circle({48, 48}, 34, kBeige);
        c.Line({28, 54}, {50, 40}, 4, Shade(kBeige, 0.8f));
        c.Line({50, 40}, {68, 60}, 4, Shade(kBeige, 0.8f));
        c.Line({40, 70}, {58, 66}, 4, Shade(kBeige, 0.8f));
        break;
      case 1:  // bottle
        c.Box({48, 38}, {18, 30}, WithAlpha(kCyan, 0.9f), 8);
        // The neck starts at y 66, just under the body's top at 68, and the cap overlaps the neck
        // in turn, so the pieces join without gaps.
        c.Box({48, 78}, {7, 12}, WithAlpha(kCyan, 0.9f), 3);
        c.Box({48, 90}, {9, 4}, kBlue, 2);
        c.Box({42, 40}, {4, 20}, WithAlpha(kWhite, 0.6f), 2);
        break;
      default:  // can
        c.Box({48, 48}, {22, 36}, kRed, 6);
        c.Box({48, 48}, {22, 9}, kWhite, 2);
        c.Box({48, 84}, {18, 3}, kGrey, 2);
        break;
    }
  });
}

eng::TexturePtr LeverStick() {
  return Painted("leverStick", 96, 320, [](Canvas& c) {
    c.Box({48, 130}, {13, 120}, kGrey, 8);
    c.Box({43, 130}, {4, 112}, WithAlpha(kWhite, 0.45f), 3);
    c.Circle({48, 268}, 40, kRed);
    c.Circle({36, 282}, 13, WithAlpha(kWhite, 0.55f));
    // Drawn last to cover the shaft's lower end. Its centre, (48, 20), is the point to turn the
    // stick about if the foot is to stay put.
    c.Circle({48, 20}, 18, Shade(kGrey, 0.7f));
  });
}

eng::TexturePtr LeverBase() {
  return Painted("leverBase", 240, 110, [](Canvas& c) {
    c.Box({120, 55}, {112, 46}, Shade(kNavy, 1.3f), 18);
    c.Box({120, 55}, {92, 12}, kDark, 6);
    for (float x : {30.0f, 210.0f}) c.Circle({x, 55}, 9, kGrey);
  });
}

eng::TexturePtr WasherBody() {
  return Painted("washerBody", 380, 440, [](Canvas& c) {
    c.Box({190, 220}, {180, 212}, kWhite, 26);
    c.Box({190, 388}, {172, 40}, {0.82f, 0.86f, 0.92f, 1}, 18);
    c.Box({110, 388}, {60, 18}, {0.25f, 0.3f, 0.4f, 1}, 6);
    c.Circle({270, 388}, 18, kRed);
    c.Circle({320, 388}, 14, kGreen);
    // The door ring; the drum shows through the hole.
    c.Circle({190, 180}, 146, {0.55f, 0.6f, 0.68f, 1});
    // The cut goes through the ring and the cabinet behind it, so it has to follow both. A radius
    // of 118 out of 146 leaves a ring 28 wide and equals the drum's own radius.
    c.Erase({190, 180}, {118, 118});
    c.Box({190, 24}, {120, 8}, Shade(kWhite, 0.85f), 4);
  });
}

eng::TexturePtr WasherDrum() {
  return Painted("washerDrum", 240, 240, [](Canvas& c) {
    c.Circle({120, 120}, 118, {0.22f, 0.5f, 0.8f, 1});
    c.Circle({120, 120}, 100, WithAlpha(kCyan, 0.9f));
    // Laundry heaped on one side, so the spin shows.
    c.Ellipse({92, 70}, {46, 30}, kRed);
    c.Ellipse({150, 62}, {38, 26}, kYellow);
    c.Ellipse({124, 96}, {34, 22}, kMagenta);
    for (int i = 0; i < 6; ++i) {
      // Six dots at 60-degree steps around the picture's centre, so they keep to one circle as the
      // drum turns about it.
      const float a = i * eng::kPi / 3.0f;
      c.Circle(Vec2(120) + Vec2(std::cos(a), std::sin(a)) * 84.0f, 7, WithAlpha(kWhite, 0.7f));
    }
    c.Ellipse({84, 168}, {30, 14}, WithAlpha(kWhite, 0.45f));
  });
}

eng::TexturePtr TubeGlass() {
  // Opaque pale glass: the coloured column is drawn over it.
  return Painted("tubeGlass", 120, 520, [](Canvas& c) {
    // The corner radius equals the half width of 44, which makes the bottom a full half circle;
    // the lip drawn next covers the round top.
    c.Box({60, 262}, {44, 236}, {0.86f, 0.94f, 1.0f, 1}, 44);
    c.Box({60, 500}, {56, 10}, {0.9f, 0.96f, 1.0f, 1}, 6);
    c.Box({36, 300}, {5, 150}, WithAlpha(kWhite, 0.9f), 4);
    // Five marks, 70 apart, from y 157 to 437.
    for (int i = 1; i <= 5; ++i) c.Box({90, 87.0f + i * 70}, {9, 2.5f}, WithAlpha(kNavy, 0.45f), 2);
  });
}

eng::TexturePtr HandPointer() {
  return Painted("hand", 128, 160, [](Canvas& c) {
    const Color skin = kSkinTone, shade = Shade(kSkinTone, 0.8f);
    c.Box({70, 60}, {40, 36}, skin, 20);                                              // the fist
    // Each knuckle is 16 further right and 4 lower than the last; the creases below use the same
    // steps to stay on their fingers.
    for (int i = 0; i < 3; ++i) c.Circle({76.0f + i * 16, 92.0f - i * 4}, 12, skin);  // folded fingers
    for (int i = 0; i < 3; ++i) c.Line({76.0f + i * 16, 84.0f - i * 4}, {76.0f + i * 16, 70.0f - i * 4}, 3, shade);
    c.Box({52, 112}, {13, 40}, skin, 12);  // the index finger, pointing up
    c.Ellipse({30, 58}, {14, 22}, skin);   // the thumb along the side
    c.Box({72, 16}, {34, 10}, kBlue, 4);   // the cuff
  });
}

eng::TexturePtr Burst() {
  // Goes straight to CachedTexture, because the shared painter would put a dark rim around the
  // soft glow.
  return CachedTexture("minigame/burst", [] {
    Canvas c(512, 512);
    c.Shade([](float x, float y) {
      // The distance is scaled to 1 at the middle of each edge. Corners exceed 1, and the max
      // below turns them fully transparent.
      const float dx = x - 256, dy = y - 256, r = std::sqrt(dx * dx + dy * dy) / 256.0f;
      // A whole number of rays hides the jump in atan2 at the left, where the angle goes from pi
      // to -pi.
      const float rays = 0.5f + 0.5f * std::cos(std::atan2(dy, dx) * 12.0f);
      const float a = std::max(0.0f, 1.0f - r) * (0.35f + 0.65f * rays);
      // Squaring deepens the contrast: halfway out, a ray's 0.5 becomes 0.25, while between rays
      // 0.175 becomes 0.03. The colour is fully yellow from r 0.625 outwards.
      return WithAlpha(Mix(kWhite, kYellow, std::min(1.0f, r * 1.6f)), a * a);
    });
    return c.ToTexture("Burst", false);
  });
}

}  // namespace art
