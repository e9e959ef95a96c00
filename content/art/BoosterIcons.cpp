#include "content/art/BoosterIcons.h"

#include <cmath>

#include "content/art/ArtCache.h"
#include "content/art/Canvas.h"

namespace art {

using namespace pal;

eng::TexturePtr SpeedBoosterIcon() {
  return CachedIcon("booster/speed", [](Canvas& c) {
    // Speed lines behind a bolt leaning forwards.
    for (int i = 0; i < 3; ++i) {
      const float y = 44.0f + i * 20.0f;
      c.Line({10, y}, {34 - i * 4.0f, y}, 7, WithAlpha(kWhite, 0.85f));
    }
    c.Polygon({{74, 122}, {36, 60}, {62, 60}, {48, 6}, {98, 76}, {70, 76}, {92, 122}}, kYellow);
    c.Polygon({{78, 114}, {48, 66}, {66, 66}, {58, 30}, {84, 72}}, Shade(kYellow, 1.35f));
  });
}

eng::TexturePtr TimeBoosterIcon() {
  return CachedIcon("booster/time", [](Canvas& c) {
    // A stopwatch: crown and button on top, a face with its hand near the top.
    c.Box({64, 116}, {12, 7}, kGrey, 3);
    c.Box({64, 106}, {6, 6}, kGrey);
    c.Line({96, 98}, {106, 108}, 9, kGrey);
    c.Circle({64, 56}, 50, kCyan);
    c.Circle({64, 56}, 40, kWhite);
    for (int k = 0; k < 12; ++k) {
      const float a = static_cast<float>(k) * 0.5235988f;
      const Vec2 d(std::sin(a), std::cos(a));
      c.Line(Vec2(64, 56) + d * 32.0f, Vec2(64, 56) + d * (k % 3 == 0 ? 24.0f : 28.0f), 4, kNavy);
    }
    c.Line({64, 56}, {64, 84}, 6, kRed);
    c.Line({64, 56}, {82, 46}, 6, kNavy);
    c.Circle({64, 56}, 6, kDark);
  });
}

eng::TexturePtr MagnetBoosterIcon() {
  return CachedIcon("booster/magnet", [](Canvas& c) {
    // A horseshoe opening upwards: a red bow, white poles, and a spark between them.
    c.Ring({64, 58}, 38, 26, kRed);
    c.Erase({64, 138}, {220, 80});
    c.Box({26, 80}, {13, 22}, kRed);
    c.Box({102, 80}, {13, 22}, kRed);
    c.Box({26, 108}, {13, 10}, kWhite, 2);
    c.Box({102, 108}, {13, 10}, kWhite, 2);
    c.Star({64, 98}, 14, 5, 4, kYellow);
  });
}

}  // namespace art
