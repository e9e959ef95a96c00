// The settings panel's pictures.
#include <cmath>

#include "content/art/ArtCache.h"
#include "content/art/Canvas.h"
#include "content/art/SettingArt.h"

namespace art {

using namespace pal;

namespace {

// Light enough to read on the grey face of a switch that is off.
constexpr Color kOffInk{0.8f, 0.82f, 0.88f, 1};

// Off reads at a glance on a small screen: the picture greys and a red bar crosses it.
void StrikeThrough(Canvas& c) {
  c.Line({26, 26}, {102, 102}, 16, kOutline);
  c.Line({28, 28}, {100, 100}, 10, kRed);
}

void Note(Canvas& c, Color ink) {
  // Two beamed quavers.
  c.Ellipse({40, 36}, {17, 13}, ink);
  c.Ellipse({88, 46}, {17, 13}, ink);
  c.Box({53, 70}, {5, 35}, ink);
  c.Box({101, 80}, {5, 35}, ink);
  c.Polygon({{48, 104}, {106, 116}, {106, 98}, {48, 86}}, ink);
}

void Speaker(Canvas& c, Color ink, bool waves) {
  c.Box({30, 64}, {14, 17}, ink, 3);
  c.Polygon({{38, 78}, {66, 104}, {66, 24}, {38, 50}}, ink);
  if (!waves) return;
  // Two arcs of sound in front of the cone.
  for (int k = 0; k < 2; ++k) {
    const float r = 22.0f + 18.0f * k;
    Vec2 last{};
    for (int i = 0; i <= 10; ++i) {
      const float a = (-50.0f + 10.0f * i) * 0.0174533f;
      const Vec2 p{70.0f + r * std::cos(a), 64.0f + r * std::sin(a)};
      if (i) c.Line(last, p, 8, ink);
      last = p;
    }
  }
}

}  // namespace

eng::TexturePtr MusicIcon(bool on) {
  return CachedIcon(on ? "setting/music-on" : "setting/music-off", [on](Canvas& c) {
    Note(c, on ? kWhite : kOffInk);
    if (!on) StrikeThrough(c);
  });
}

eng::TexturePtr SoundIcon(bool on) {
  return CachedIcon(on ? "setting/sound-on" : "setting/sound-off", [on](Canvas& c) {
    Speaker(c, on ? kWhite : kOffInk, on);
    if (!on) StrikeThrough(c);
  });
}

}  // namespace art
