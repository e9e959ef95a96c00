/*
 * Simulates colour-deficient sight and measures how far apart two colours look. Single colours and
 * whole pixel buffers take the same route: decode sRGB to linear, multiply by the deficiency's
 * matrix, clamp and encode again. The colour distance decodes the same way but goes on to Lab and
 * knows nothing of deficiencies, so comparing two colours as seen means simulating both first.
 */
#include "support/ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace testing_support {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

constexpr Matrix kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row here and in the next matrix sums to 1 within rounding, so greys keep their look.
constexpr Matrix kDeuteranopia{
    {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kProtanopia{
    {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}};

const Matrix& MatrixOf(Deficiency d) {
  switch (d) {
    case Deficiency::Deuteranopia:
      return kDeuteranopia;
    case Deficiency::Protanopia:
      return kProtanopia;
    default:
      return kIdentity;
  }
}

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) {
  // The matrices can push a channel out of range: pure red under deuteranopia gives a linear blue
  // of -0.01182, cut to 0 here. The byte cast in SimulatePixels relies on this.
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

std::array<float, 3> Apply(const Matrix& m, std::array<float, 3> v) {
  std::array<float, 3> out{};
  for (int i = 0; i < 3; ++i) out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return out;
}

std::array<float, 3> Lab(eng::Color srgb) {
  const std::array<float, 3> l{ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
  constexpr Matrix kToXyz{{{0.4124f, 0.3576f, 0.1805f}, {0.2126f, 0.7152f, 0.0722f}, {0.0193f, 0.1192f, 0.9505f}}};
  const std::array<float, 3> xyz = Apply(kToXyz, l);
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  // The divisors are the X and Z row sums of kToXyz (Y's is 1), so white gives L = 100 and a = b =
  // 0.
  const float fx = f(xyz[0] / 0.9505f), fy = f(xyz[1]), fz = f(xyz[2] / 1.089f);
  return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

}  // namespace

const char* NameOf(Deficiency d) {
  switch (d) {
    case Deficiency::Deuteranopia:
      return "deuteranopia";
    case Deficiency::Protanopia:
      return "protanopia";
    default:
      return "normal vision";
  }
}

eng::Color Simulate(Deficiency d, eng::Color srgb) {
  const std::array<float, 3> l = Apply(MatrixOf(d), {ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)});
  return {ToSrgb(l[0]), ToSrgb(l[1]), ToSrgb(l[2]), srgb.a};
}

void SimulatePixels(Deficiency d, std::vector<uint8_t>& pixels, int channels) {
  // Also keeps a step of zero, which would never end, out of the pixel loop.
  if (channels < 3) return;
  // 8-bit input has only 256 levels a channel: the linear values come from a table.
  std::array<float, 256> linear{};
  for (int i = 0; i < 256; ++i) linear[static_cast<size_t>(i)] = ToLinear(static_cast<float>(i) / 255.0f);
  const Matrix& m = MatrixOf(d);
  // An incomplete last pixel is left alone: of 10 bytes at 4 channels, 8 and 9 stay as they are.
  for (size_t p = 0; p + static_cast<size_t>(channels) <= pixels.size(); p += static_cast<size_t>(channels)) {
    const std::array<float, 3> l = Apply(m, {linear[pixels[p]], linear[pixels[p + 1]], linear[pixels[p + 2]]});
    for (int c = 0; c < 3; ++c)
      pixels[p + static_cast<size_t>(c)] =
          static_cast<uint8_t>(std::lround(ToSrgb(l[static_cast<size_t>(c)]) * 255.0f));
  }
}

float DeltaE(eng::Color a, eng::Color b) {
  const std::array<float, 3> la = Lab(a), lb = Lab(b);
  return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                   (la[2] - lb[2]) * (la[2] - lb[2]));
}

}  // namespace testing_support
