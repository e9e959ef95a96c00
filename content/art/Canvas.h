#pragma once
// A small 2D painter for the game's procedural pictures: anti-aliased shapes
// blended over a float RGBA image, then baked into an engine texture.
// Coordinates are pixels with the origin at the bottom left, y up, the same
// way texture rows are stored.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace art {

using eng::Color;
using eng::Vec2;

class Canvas {
 public:
  Canvas(int width, int height, Color fill = Color::Clear());
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Shapes drawn with wrap on also appear across the opposite edge, so
  // patterns made of them tile seamlessly.
  bool wrapX = false;
  bool wrapY = false;

  void Fill(Color c);
  void Circle(Vec2 centre, float radius, Color c);
  void Ellipse(Vec2 centre, Vec2 radii, Color c);
  void Ring(Vec2 centre, float radius, float width, Color c);
  // A rectangle by centre and half size, turned by `degrees`, with rounded corners.
  void Box(Vec2 centre, Vec2 half, Color c, float cornerRadius = 0.0f, float degrees = 0.0f);
  // A thick line with round ends.
  void Line(Vec2 a, Vec2 b, float width, Color c);
  void Polygon(const std::vector<Vec2>& points, Color c);
  void Star(Vec2 centre, float outer, float inner, int points, Color c, float degrees = 0.0f);
  // Blends `shade(x, y)` over every pixel (centre coordinates); the colour's alpha is its coverage.
  void Shade(const std::function<Color(float x, float y)>& shade);
  // Clears an elliptic hole (alpha goes to 0 inside, anti-aliased at the rim).
  void Erase(Vec2 centre, Vec2 radii);
  // Copies `src` with its lower-left corner at (x, y), blending over.
  void Paste(const Canvas& src, int x, int y);

  // This picture over a dark rim of `width` pixels around everything it covers:
  // icons stay readable on any background.
  Canvas Outlined(float width, Color c) const;

  Color Get(int x, int y) const;
  void Set(int x, int y, Color c);
  // Blends c over pixel (x, y) with the given coverage 0..1.
  void Blend(int x, int y, Color c, float coverage);

  eng::TexturePtr ToTexture(const std::string& name, bool repeat) const;

  // Paints a width x height picture `rows` rows at a time into RGBA bytes:
  // `paint` runs once per band on a canvas that holds only those rows, so a
  // full-screen panel needs a band of floats (16 bytes a pixel) rather than
  // the whole picture. The bytes are those of painting it whole, as long as
  // `paint` only draws shapes, shades, erases and pastes (each pixel on its
  // own); Get and Outlined need the whole picture.
  static void PaintInBands(int width, int height, int rows, const std::function<void(Canvas&)>& paint,
                           std::vector<uint8_t>& rgba);

 private:
  Canvas(int width, int height, int firstRow, int rows);
  bool HoldsRow(int y) const { return y >= firstRow_ && y < firstRow_ + rows_; }
  size_t At(int x, int y) const {
    return static_cast<size_t>(y - firstRow_) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }
  void WriteBytes(uint8_t* out) const;
  // Draws a shape given by its signed distance (pixels, negative inside)
  // within the box [lo, hi]; a template so the distance is inlined per pixel.
  template <class Distance>
  void Draw(Vec2 lo, Vec2 hi, Color c, const Distance& distance);
  int width_, height_;
  int firstRow_ = 0, rows_;  // the rows held: all of them unless painted in bands
  std::vector<Color> px_;
};

// Colour helpers.
Color Mix(Color a, Color b, float t);
Color Shade(Color c, float factor);  // factor < 1 darker, > 1 lighter (towards white)
Color WithAlpha(Color c, float a);
Color Hsv(float hueDegrees, float saturation, float value, float alpha = 1.0f);

// Smooth value noise in 0..1 that repeats every `period` units in x and y
// (so textures made of it tile); `octaves` layers of halving size.
float TileNoise(float x, float y, int period, uint32_t seed, int octaves = 4);

// A small deterministic generator for pictures: the same seed gives the same picture.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_((seed * 2654435761u + 0x9E3779B9u) | 1u) {}  // never 0: xorshift would stick
  uint32_t Next();
  float Value();  // 0..1
  float Range(float lo, float hi);
  int Range(int lo, int hiExclusive);

 private:
  uint32_t state_;
};

// A 128 x 128 icon painted once per process and outlined in the palette's
// outline colour, cached under `key`.
eng::TexturePtr CachedIcon(const std::string& key, const std::function<void(Canvas&)>& paint);

}  // namespace art
