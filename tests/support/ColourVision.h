#pragma once
// How a picture looks to a person with deuteranopia or protanopia: each
// colour goes to linear RGB, through the deficiency's matrix (the Machado
// 2009 simulation at severity 1.0), and back to sRGB. Used by the palette tests and by the
// colour_vision tool, which turns screenshots into their simulated views.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace testing_support {

enum class Deficiency { None, Deuteranopia, Protanopia };
inline constexpr Deficiency kDeficiencies[] = {Deficiency::Deuteranopia, Deficiency::Protanopia};
const char* NameOf(Deficiency d);

// An sRGB colour (0..1, alpha ignored and kept) as the deficiency sees it.
eng::Color Simulate(Deficiency d, eng::Color srgb);
// Every pixel of 8-bit sRGB data with `channels` bytes a pixel (3 or 4; a
// fourth byte is copied as it is).
void SimulatePixels(Deficiency d, std::vector<uint8_t>& pixels, int channels);

// The CIE 1976 colour difference between two sRGB colours (D65): about 2 is
// the smallest a person notices side by side, above 20 reads as another colour.
float DeltaE(eng::Color a, eng::Color b);

}  // namespace testing_support
