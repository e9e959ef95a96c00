/*
 * Paints shapes into a float image by reducing each to a signed distance function, which Draw
 * samples at pixel centres and turns into coverage for Blend. A canvas may hold just a band of
 * rows, yet coordinates stay those of the whole picture, so the same paint function serves every
 * band. PaintInBands runs such bands on several threads, while CachedIcon paints a whole canvas,
 * outlines it and bakes it lazily. Colour helpers, tiling noise and a seeded generator supply the
 * colours and the variation.
 */
#include "content/art/Canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "content/art/ArtCache.h"

namespace art {

Canvas::Canvas(int width, int height, Color fill)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      rows_(height_),
      px_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

// A band is as wide as the picture but stores only `rows` rows from firstRow on; height_ remains
// that of the whole picture, so wrapped shapes shift by the right amount.
Canvas::Canvas(int width, int height, int firstRow, int rows)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      firstRow_(firstRow),
      rows_(rows),
      px_(static_cast<size_t>(width_) * static_cast<size_t>(rows), Color::Clear()) {}

void Canvas::Fill(Color c) { std::fill(px_.begin(), px_.end(), c); }

Color Canvas::Get(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  // Clamping goes to the rows held, not to the whole height, so At cannot index outside the
  // storage.
  y = std::clamp(y, firstRow_, firstRow_ + rows_ - 1);
  return px_[At(x, y)];
}

void Canvas::Set(int x, int y, Color c) {
  if (x < 0 || x >= width_ || !HoldsRow(y)) return;
  px_[At(x, y)] = c;
}

void Canvas::Blend(int x, int y, Color c, float coverage) {
  if (x < 0 || x >= width_ || !HoldsRow(y)) return;
  const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (sa <= 0.0f) return;
  Color& d = px_[At(x, y)];
  if (sa >= 1.0f) {
    // What the blend below gives for an opaque source, without its divisions.
    d = {c.r, c.g, c.b, 1.0f};
    return;
  }
  // Source-over with colours not premultiplied by alpha, hence the division by the resulting
  // alpha. Red at alpha 0.5 over a clear pixel gives alpha 0.5 and full red (0.5 / 0.5), not a red
  // darkened by the empty background.
  const float oa = sa + d.a * (1.0f - sa);
  if (oa <= 1e-6f) {
    d = Color::Clear();
    return;
  }
  const float k = d.a * (1.0f - sa);
  d = {(c.r * sa + d.r * k) / oa, (c.g * sa + d.g * k) / oa, (c.b * sa + d.b * k) / oa, oa};
}

template <class Distance>
void Canvas::Draw(Vec2 lo, Vec2 hi, Color c, const Distance& distance) {
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  // With both wraps on, the shape is tried at nine offsets, one picture size apart, so what leaves
  // one edge enters at the opposite one. Clipping each copy to the rows held keeps bands cheap.
  for (int ox = -1; ox <= 1; ++ox) {
    if (ox != 0 && !wrapX) continue;
    for (int oy = -1; oy <= 1; ++oy) {
      if (oy != 0 && !wrapY) continue;
      const Vec2 shift(ox * w, oy * h);
      const int x0 = std::max(0, static_cast<int>(std::floor(lo.x + shift.x - 1)));
      const int y0 = std::max(firstRow_, static_cast<int>(std::floor(lo.y + shift.y - 1)));
      const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(hi.x + shift.x + 1)));
      const int y1 = std::min(firstRow_ + rows_ - 1, static_cast<int>(std::ceil(hi.y + shift.y + 1)));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const float d = distance(Vec2(x + 0.5f, y + 0.5f) - shift);
          // An edge passing through the pixel centre (d = 0) gives half coverage; half a pixel
          // inside gives 1 and half a pixel outside gives 0. The box is widened by a pixel to
          // leave room for this soft rim.
          const float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
          if (cov > 0.0f) Blend(x, y, c, cov);
        }
    }
  }
}

void Canvas::Circle(Vec2 centre, float radius, Color c) {
  Draw(centre - Vec2(radius), centre + Vec2(radius), c, [=](Vec2 p) { return glm::length(p - centre) - radius; });
}

void Canvas::Ellipse(Vec2 centre, Vec2 radii, Color c) {
  // Scaling by the smaller radius turns the normalised distance roughly into pixels; it is exact
  // for a circle. Both radii must be above zero.
  const float k = std::min(radii.x, radii.y);
  Draw(centre - radii, centre + radii, c, [=](Vec2 p) { return (glm::length((p - centre) / radii) - 1.0f) * k; });
}

void Canvas::Ring(Vec2 centre, float radius, float width, Color c) {
  const float outer = radius + width * 0.5f;
  Draw(centre - Vec2(outer), centre + Vec2(outer), c,
       [=](Vec2 p) { return std::fabs(glm::length(p - centre) - radius) - width * 0.5f; });
}

void Canvas::Box(Vec2 centre, Vec2 half, Color c, float cornerRadius, float degrees) {
  const float a = degrees * eng::kDeg2Rad;
  const float cs = std::cos(a), sn = std::sin(a);
  const float r = std::min(cornerRadius, std::min(half.x, half.y));
  // The half diagonal bounds the box at any angle, so the search area needs no rotated corners.
  const float reach = glm::length(half);
  Draw(centre - Vec2(reach), centre + Vec2(reach), c, [=](Vec2 p) {
    const Vec2 d = p - centre;
    // Turns the point back by the box's angle, so the distance can be taken to an upright box.
    const Vec2 local(d.x * cs + d.y * sn, -d.x * sn + d.y * cs);
    const Vec2 q = glm::abs(local) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  });
}

void Canvas::Line(Vec2 a, Vec2 b, float width, Color c) {
  const float r = width * 0.5f;
  Draw(glm::min(a, b) - Vec2(r), glm::max(a, b) + Vec2(r), c, [=](Vec2 p) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // A line whose ends coincide has no direction; t = 0 then makes it a dot of the line's width.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * t) - r;
  });
}

void Canvas::Polygon(const std::vector<Vec2>& pts, Color c) {
  if (pts.size() < 3) return;
  Vec2 lo = pts[0], hi = pts[0];
  for (const Vec2& v : pts) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  Draw(lo, hi, c, [&pts](Vec2 p) {
    // d holds the smallest squared distance to any edge, and the root is taken once at the end.
    // The sign flips at each edge crossed by a ray from the point, so an odd number of crossings
    // means inside. Neighbouring points must differ, since each edge divides by its squared
    // length.
    float d = glm::dot(p - pts[0], p - pts[0]);
    float s = 1.0f;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i, ++i) {
      const Vec2 e = pts[j] - pts[i], w = p - pts[i];
      const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      d = std::min(d, glm::dot(b, b));
      const bool c1 = p.y >= pts[i].y;
      const bool c2 = p.y < pts[j].y;
      const bool c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  });
}

void Canvas::Star(Vec2 centre, float outer, float inner, int points, Color c, float degrees) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    // The first tip points straight up, then outer and inner corners alternate. Five points give
    // ten corners, 36 degrees apart.
    const float a = (degrees + 90.0f) * eng::kDeg2Rad + eng::kPi * i / points;
    const float r = i % 2 == 0 ? outer : inner;
    pts.emplace_back(centre.x + std::cos(a) * r, centre.y + std::sin(a) * r);
  }
  Polygon(pts, c);
}

void Canvas::Shade(const std::function<Color(float, float)>& shade) {
  for (int y = firstRow_; y < firstRow_ + rows_; ++y)
    for (int x = 0; x < width_; ++x) Blend(x, y, shade(x + 0.5f, y + 0.5f), 1.0f);
}

void Canvas::Erase(Vec2 centre, Vec2 radii) {
  const float k = std::min(radii.x, radii.y);
  const int x0 = std::max(0, static_cast<int>(centre.x - radii.x - 1)),
            x1 = std::min(width_ - 1, static_cast<int>(centre.x + radii.x + 1));
  const int y0 = std::max(firstRow_, static_cast<int>(centre.y - radii.y - 1)),
            y1 = std::min(firstRow_ + rows_ - 1, static_cast<int>(centre.y + radii.y + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float d = (glm::length((Vec2(x + 0.5f, y + 0.5f) - centre) / radii) - 1.0f) * k;
      // Only alpha is scaled; the colour stays underneath. The hole ignores the wrap flags.
      px_[At(x, y)].a *= 1.0f - std::clamp(0.5f - d, 0.0f, 1.0f);
    }
}

void Canvas::Paste(const Canvas& src, int x, int y) {
  // Blend skips pixels outside this canvas, so the source may hang over any edge.
  for (int sy = 0; sy < src.height_; ++sy)
    for (int sx = 0; sx < src.width_; ++sx) Blend(x + sx, y + sy, src.Get(sx, sy), 1.0f);
}

Canvas Canvas::Outlined(float width, Color c) const {
  Canvas out(width_, height_);
  struct Tap {
    int dx, dy;
    float fall;
  };
  std::vector<Tap> taps;
  const int r = static_cast<int>(std::ceil(width));
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      // The taps form a soft disc. For width 3, an offset of 2 pixels counts fully, (2, 2) about
      // 0.67 and (3, 0) 0.5.
      const float fall = std::clamp(width + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
      if (fall > 0.0f) taps.push_back({dx, dy, fall});
    }
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      float cover = 0.0f;
      for (const Tap& t : taps) {
        const int sx = x + t.dx, sy = y + t.dy;
        if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
        // Takes the strongest tap rather than the sum, so overlapping neighbours do not thicken
        // the rim. The index counts rows from 0.
        cover = std::max(cover, px_[static_cast<size_t>(sy) * width_ + sx].a * t.fall);
        if (cover >= 1.0f) break;
      }
      if (cover > 0.0f) out.Blend(x, y, c, cover);
    }
  // The picture goes on last, so the rim shows only around it and through its translucent parts.
  out.Paste(*this, 0, 0);
  return out;
}

void Canvas::WriteBytes(uint8_t* out) const {
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (size_t i = 0; i < px_.size(); ++i) {
    out[i * 4 + 0] = byte(px_[i].r);
    out[i * 4 + 1] = byte(px_[i].g);
    out[i * 4 + 2] = byte(px_[i].b);
    out[i * 4 + 3] = byte(px_[i].a);
  }
}

eng::TexturePtr Canvas::ToTexture(const std::string& name, bool repeat) const {
  auto t = std::make_shared<eng::Texture>(width_, height_, Color::Clear());
  // The texture has the full picture size and starts clear; a band's bytes land at its own rows.
  WriteBytes(t->MutablePixels().data() + static_cast<size_t>(firstRow_) * width_ * 4);
  t->name = name;
  t->repeat = repeat;
  return t;
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Shade(Color c, float f) {
  if (f <= 1.0f) return {c.r * f, c.g * f, c.b * f, c.a};
  // A factor of 1.35 moves the colour 35% of the way to white, and 2 or more gives pure white.
  return Mix(c, {1, 1, 1, c.a}, std::min(1.0f, f - 1.0f));
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Color Hsv(float h, float s, float v, float alpha) {
  // The second fmod brings negative hues into range: -30 becomes 330, which is 5.5 sixths of the
  // circle.
  h = std::fmod(std::fmod(h, 360.0f) + 360.0f, 360.0f) / 60.0f;
  // Hue 30 at full saturation and value gives c = 1, x = 0.5, m = 0, so the colour is (1, 0.5, 0).
  const float c = v * s, x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, alpha};
}

namespace {
float Lattice(int x, int y, int period, uint32_t seed) {
  // In C++ the remainder of a negative number is negative; adding the period maps -1 to 3 for
  // period 4, so the lattice repeats on both sides of zero.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
}  // namespace

float TileNoise(float x, float y, int period, uint32_t seed, int octaves) {
  float sum = 0.0f, weight = 0.0f, amp = 1.0f;
  int p = std::max(1, period);
  for (int o = 0; o < octaves; ++o) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Easing the fraction gives it zero slope at lattice points, which hides creases between
    // cells.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Lattice(ix, iy, p, seed + o), b = Lattice(ix + 1, iy, p, seed + o);
    const float c = Lattice(ix, iy + 1, p, seed + o), d = Lattice(ix + 1, iy + 1, p, seed + o);
    sum += amp * (a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty);
    weight += amp;
    amp *= 0.5f;
    x *= 2.0f;
    y *= 2.0f;
    // The period doubles with the coordinates, so every octave still repeats over the original
    // span. Without this the finer layers would not meet at the tile's edge.
    p *= 2;
  }
  // Dividing by the summed weights (1.875 for four octaves) keeps the result in 0..1. At least one
  // octave is needed.
  return sum / weight;
}

uint32_t Dice::Next() {
  // xorshift32: tiny and plenty for placing dots on a picture.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// The top 24 bits fit a float exactly, so the result stays below 1.
float Dice::Value() { return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24); }
float Dice::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
int Dice::Range(int lo, int hi) {
  // Range(2, 5) gives 2, 3 or 4. An empty range returns lo without drawing a number, so the
  // sequence does not advance.
  return hi <= lo ? lo : lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo));
}

void Canvas::PaintInBands(int width, int height, int rows, const std::function<void(Canvas&)>& paint,
                          std::vector<uint8_t>& rgba) {
  width = std::max(1, width);
  height = std::max(1, height);
  rows = std::clamp(rows, 1, height);
  // Sized before any thread starts, so the buffer never moves and each band can write its own rows
  // without a lock.
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  // Rounds up: 1000 rows in bands of 64 make 16 bands, the last holding 40 rows.
  const int bands = (height + rows - 1) / rows;
  std::atomic<int> nextBand{0};
  auto work = [&] {
    // The atomic counter gives each band to exactly one thread. `paint` may therefore run on
    // several threads at once and must not change shared state unguarded.
    for (int b = nextBand++; b < bands; b = nextBand++) {
      const int first = b * rows;
      Canvas band(width, height, first, std::min(rows, height - first));
      paint(band);
      band.WriteBytes(rgba.data() + static_cast<size_t>(first) * width * 4);
    }
  };
  // Bands are independent: a large picture (a full-screen panel, tens of
  // milliseconds alone) shares them among a few threads, so it fits in one
  // step of a load; each band's bytes are the same whoever paints it.
  const int helpers = bands >= 8 ? static_cast<int>(std::min(3u, std::thread::hardware_concurrency() / 2)) : 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < helpers; ++i) threads.emplace_back(work);
  // The calling thread works too, so the picture is finished even with no helpers.
  work();
  // The workers refer to this function's locals and to `rgba`, so they must end before it returns.
  for (std::thread& t : threads) t.join();
}

eng::TexturePtr CachedIcon(const std::string& key, const std::function<void(Canvas&)>& paint) {
  TextureShape shape;
  shape.width = shape.height = 128;
  shape.name = key;
  // The key and paint function are captured by value because painting happens later. The result
  // must keep the promised 128 x 128, non-repeating shape, or LazyTexture's painter rejects it.
  return LazyTexture(key, shape, [key, paint] {
    Canvas c(128, 128);
    paint(c);
    return c.Outlined(3.0f, pal::kOutline).ToTexture(key, false);
  });
}

}  // namespace art
