// Marks that say a place or the player without colour: the podium's medals
// and the ring round the player's member disc. White, so the palette tints them.
#include <cmath>
#include <vector>

#include "content/art/ArtCache.h"
#include "content/art/Canvas.h"
#include "content/art/Textures.h"

namespace art {

using namespace pal;

namespace {

// A light grey that tints to a darker shade of the place's colour: the
// ribbon and the inner rim stand apart from the face in any palette.
constexpr Color kShadeInk{0.62f, 0.62f, 0.62f, 1};

void Ribbon(Canvas& c) {
  c.Polygon({{30, 124}, {54, 124}, {74, 72}, {50, 72}}, kShadeInk);
  c.Polygon({{98, 124}, {74, 124}, {54, 72}, {78, 72}}, kShadeInk);
}

std::vector<Vec2> Hexagon(Vec2 centre, float radius) {
  std::vector<Vec2> points;
  for (int k = 0; k < 6; ++k) {
    const float a = static_cast<float>(k) * 1.0471976f;  // 60 degrees, a flat top and bottom
    points.push_back(centre + Vec2(std::cos(a), std::sin(a)) * radius);
  }
  return points;
}

}  // namespace

eng::TexturePtr PodiumMedal(int place) {
  place = ValidIndex("podium place", place, 3);
  if (place == 0)
    return CachedIcon("place/crown", [](Canvas& c) {
      // Five points over a wide band: first place's crown.
      c.Polygon({{14, 34}, {14, 104}, {38, 76}, {64, 114}, {90, 76}, {114, 104}, {114, 34}}, kWhite);
      for (Vec2 tip : {Vec2(14, 104), Vec2(64, 114), Vec2(114, 104)}) c.Circle(tip, 8, kWhite);
      c.Box({64, 30}, {50, 12}, kShadeInk, 4);
    });
  if (place == 1)
    return CachedIcon("place/medal-round", [](Canvas& c) {
      Ribbon(c);
      c.Circle({64, 50}, 44, kWhite);
      c.Ring({64, 50}, 36, 4, kShadeInk);
    });
  return CachedIcon("place/medal-hexagon", [](Canvas& c) {
    Ribbon(c);
    c.Polygon(Hexagon({64, 50}, 46), kWhite);
    // A six-sided medal with a six-sided inner rim: third place differs from
    // second in outline and pattern, not only in its number.
    c.Polygon(Hexagon({64, 50}, 38), kShadeInk);
    c.Polygon(Hexagon({64, 50}, 33), kWhite);
  });
}

eng::TexturePtr SelfRing() {
  return CachedIcon("place/self-ring", [](Canvas& c) {
    c.Ring({64, 64}, 58, 9, kWhite);
    // Four notches on the ring: its pattern, not only its colour, singles the player out.
    for (int k = 0; k < 4; ++k) {
      const float a = 0.7853982f + static_cast<float>(k) * 1.5707964f;
      const Vec2 d(std::cos(a), std::sin(a));
      c.Circle(Vec2(64, 64) + d * 58.0f, 9, kWhite);
    }
  });
}

}  // namespace art
