// Shop icons of the ten weapons, drawn on a diagonal: grip at the bottom
// left, business end at the top right, as the models are held.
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

// Points along the weapon's axis: t 0..1 from grip to tip, s pixels to the side.
struct Axis {
  // Grip and tip in pixels, y pointing up. The axis is about 124 pixels long, so a step of 0.1 in
  // t is about 12 pixels.
  Vec2 a{20, 20}, b{108, 108};
  // `t` is a fraction of the length but `s` is in pixels; positive `s` lies to the upper left.
  // P(0.28, 22) is (44.6, 44.6) moved by (-15.6, 15.6), about (29.1, 60.2).
  Vec2 P(float t, float s) const {
    const Vec2 d = glm::normalize(b - a);
    return a + (b - a) * t + Vec2(-d.y, d.x) * s;
  }
  // Each entry is a (t, s) pair, not a pixel position. The order is kept, so the points must run
  // around the outline.
  std::vector<Vec2> Poly(std::initializer_list<Vec2> ts) const {
    std::vector<Vec2> out;
    for (Vec2 v : ts) out.push_back(P(v.x, v.y));
    return out;
  }
};

const Color kWood{0.72f, 0.48f, 0.26f, 1};
const Color kSteel{0.82f, 0.86f, 0.92f, 1};

// Paints one weapon back to front, with later shapes covering earlier ones. WeaponIcon has already
// limited the index to 0..9, so `default` is reached by weapon 9.
void PaintWeapon(Canvas& c, int weapon) {
  const Axis x;
  switch (weapon) {
    case 0:  // boxing glove
      // The glove is laid out upright in plain canvas coordinates and does not use the axis.
      c.Box({64, 30}, {26, 14}, kWhite, 6);
      c.Ellipse({66, 70}, {40, 36}, kRed);
      c.Ellipse({30, 62}, {14, 20}, Shade(kRed, 0.85f));
      c.Ellipse({56, 84}, {18, 10}, Shade(kRed, 1.3f));
      c.Line({36, 50}, {82, 50}, 3, Shade(kRed, 0.7f));
      break;
    case 1:  // sword
      c.Polygon(x.Poly({{0.3f, -9}, {0.88f, -9}, {1.0f, 0}, {0.88f, 9}, {0.3f, 9}}), kSteel);
      c.Line(x.P(0.32f, 0), x.P(0.9f, 0), 3, Shade(kSteel, 0.8f));
      // Painted after the blade because it hides the blade's square end: 9 pixels of width reach
      // to about t = 0.316, past the start at 0.3.
      c.Line(x.P(0.28f, -22), x.P(0.28f, 22), 9, kGold);
      c.Line(x.P(0.06f, 0), x.P(0.26f, 0), 10, kBrown);
      c.Circle(x.P(0.04f, 0), 8, kGold);
      break;
    case 2:  // bat
      c.Polygon(x.Poly({{0.0f, -5}, {0.4f, -7}, {0.96f, -13}, {1.0f, 0}, {0.96f, 13}, {0.4f, 7}, {0.0f, 5}}), kWood);
      c.Line(x.P(0.02f, 0), x.P(0.26f, 0), 12, kDark);
      c.Circle(x.P(0.0f, 0), 8, kWood);
      break;
    case 3:  // mallet
      c.Line(x.P(0.0f, 0), x.P(0.72f, 0), 10, kWood);
      c.Box(x.P(0.8f, 0), {34, 20}, kRed, 6, 45);
      // One pixel longer to each side than the head (21 against 20), so the band stands out at the
      // edges.
      c.Box(x.P(0.8f, 0), {6, 21}, kWhite, 2, 45);
      break;
    case 4:  // axe
      c.Line(x.P(0.0f, 0), x.P(0.95f, 0), 10, kWood);
      // The offsets are all positive, which puts the blade on one side of the handle.
      c.Polygon(x.Poly({{0.62f, 4}, {0.52f, 34}, {0.72f, 40}, {0.96f, 34}, {0.86f, 4}}), kSteel);
      c.Line(x.P(0.54f, 36), x.P(0.94f, 36), 4, kWhite);
      c.Circle(x.P(0.97f, 0), 6, kGrey);
      break;
    case 5: {  // lollipop
      c.Line(x.P(0.0f, 0), x.P(0.6f, 0), 7, kWhite);
      const Vec2 head = x.P(0.78f, 0);
      c.Circle(head, 30, kMagenta);
      // A spiral of 60 short strokes, each starting where the last one ended. One turn takes about
      // 18 steps and adds 8 pixels of radius, so 5 pixel strokes leave magenta between them. The
      // path ends at radius 29, inside the disc of 30.
      for (int i = 0; i < 60; ++i) {
        const float a0 = i * 0.35f, a1 = (i + 1) * 0.35f;
        const float r0 = 2 + i * 0.45f, r1 = 2 + (i + 1) * 0.45f;
        c.Line(head + Vec2(std::cos(a0), std::sin(a0)) * r0, head + Vec2(std::cos(a1), std::sin(a1)) * r1, 5, kWhite);
      }
      break;
    }
    case 6:  // star wand
      c.Line(x.P(0.0f, 0), x.P(0.7f, 0), 8, kPurple);
      c.Line(x.P(0.0f, 0), x.P(0.14f, 0), 9, kGold);
      c.Star(x.P(0.82f, 0), 26, 11, 5, kYellow, -15);
      // Has the same centre and the same -15 degree turn as the star below, so the points of both
      // line up.
      c.Star(x.P(0.82f, 0), 12, 5, 5, Shade(kYellow, 1.5f), -15);
      c.Star(x.P(0.6f, 26), 6, 2, 4, kCyan);
      c.Star(x.P(0.95f, -24), 5, 2, 4, kPink);
      break;
    case 7:  // frying pan
      c.Line(x.P(0.0f, 0), x.P(0.45f, 0), 11, kDark);
      c.Circle(x.P(0.74f, 0), 34, {0.3f, 0.3f, 0.35f, 1});
      c.Circle(x.P(0.74f, 0), 27, {0.45f, 0.46f, 0.52f, 1});
      c.Ellipse(x.P(0.68f, 8), {8, 5}, {0.6f, 0.62f, 0.7f, 1});
      break;
    case 8:  // glow blade
      // Halo, blade and core share one line and narrow from 20 to 12 to 5 pixels. They must be
      // painted widest first, or the halo would tint the core.
      c.Line(x.P(0.3f, 0), x.P(1.0f, 0), 20, WithAlpha(kCyan, 0.35f));
      c.Line(x.P(0.3f, 0), x.P(1.0f, 0), 12, kCyan);
      c.Line(x.P(0.3f, 0), x.P(0.98f, 0), 5, kWhite);
      c.Line(x.P(0.02f, 0), x.P(0.3f, 0), 12, kGrey);
      for (float t : {0.08f, 0.16f, 0.24f}) c.Line(x.P(t, -6), x.P(t, 6), 3, kDark);
      break;
    default:  // spiked club
      c.Polygon(x.Poly({{0.0f, -5}, {0.3f, -7}, {0.92f, -18}, {1.0f, 0}, {0.92f, 18}, {0.3f, 7}, {0.0f, 5}}), kLime);
      for (float t : {0.5f, 0.66f, 0.82f})
        for (float side : {-1.0f, 1.0f}) {
          // Distance from the axis at which a spike starts, growing towards the tip as the club
          // widens: 14 at t = 0.5, 17.84 at t = 0.82. Each spike is 12 pixels tall, and `side`
          // mirrors it.
          const float w = 8 + 12 * t;
          c.Polygon(x.Poly({{t - 0.04f, side * w}, {t + 0.04f, side * w}, {t, side * (w + 12)}}), kWhite);
        }
      c.Line(x.P(0.02f, 0), x.P(0.22f, 0), 11, kBrown);
      break;
  }
}

}  // namespace

eng::TexturePtr WeaponIcon(int weapon) {
  weapon = ValidIndex("weapon", weapon, kWeaponCount);
  // Size, name and wrap flag are repeated in the painter's Canvas and ToTexture calls, so change
  // them in both places.
  return LazyTexture("weaponIcon/" + std::to_string(weapon), {128, 128, "WeaponIcon" + std::to_string(weapon), false},
                     [weapon] {
                       Canvas c(128, 128);
                       PaintWeapon(c, weapon);
                       // The outline is added to the finished picture, so it runs around the whole
                       // weapon and not around each part.
                       return c.Outlined(3.0f, kOutline).ToTexture("WeaponIcon" + std::to_string(weapon), false);
                     });
}

}  // namespace art
