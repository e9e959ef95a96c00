// Simulated colour-blind views of a screenshot: writes how the picture looks
// with deuteranopia and with protanopia, beside it or under a given prefix.
//   colour_vision SHOT.png [OUT_PREFIX]
// writes OUT_PREFIX-deuteranopia.png and OUT_PREFIX-protanopia.png (the
// prefix defaults to SHOT without ".png"). Exit status 0 when both are
// written, 1 when the picture cannot be read or a view cannot be written, 2
// on wrong arguments.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/PngFile.h"
#include "support/ColourVision.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: colour_vision SHOT.png [OUT_PREFIX]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || std::string(argv[1]).empty()) return Usage();
  const std::string in = argv[1];
  std::string prefix = argc == 3 ? argv[2] : in;
  if (argc == 2 && prefix.size() > 4 && prefix.compare(prefix.size() - 4, 4, ".png") == 0)
    prefix.resize(prefix.size() - 4);
  if (prefix.empty()) return Usage();

  int width = 0, height = 0, channels = 0;
  unsigned char* data = stbi_load(in.c_str(), &width, &height, &channels, 4);
  if (!data) {
    std::fprintf(stderr, "%s: cannot read the picture (%s)\n", in.c_str(), stbi_failure_reason());
    return 1;
  }
  const size_t row = static_cast<size_t>(width) * 4;
  // The writer takes rows bottom first, as GL reads them.
  std::vector<uint8_t> source(static_cast<size_t>(height) * row);
  for (int y = 0; y < height; ++y)
    std::copy(data + static_cast<size_t>(y) * row, data + static_cast<size_t>(y + 1) * row,
              source.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row));
  stbi_image_free(data);

  for (testing_support::Deficiency d : testing_support::kDeficiencies) {
    std::vector<uint8_t> view = source;
    testing_support::SimulatePixels(d, view, 4);
    const std::string out = prefix + "-" + testing_support::NameOf(d) + ".png";
    if (!eng::WritePngFile(out, view, width, height)) {
      std::fprintf(stderr, "%s: cannot write the %s view\n", out.c_str(), testing_support::NameOf(d));
      return 1;
    }
    std::printf("%s\n", out.c_str());
  }
  return 0;
}
