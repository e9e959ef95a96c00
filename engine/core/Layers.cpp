/*
 * Maps layer numbers to names through one table of 32 entries, and builds masks from names by way
 * of that lookup.
 */
#include "engine/core/Layers.h"

namespace eng {

std::array<std::string, 32>& Layers::Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

int Layers::NameToLayer(const std::string& name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < 32; ++i)
    if (n[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < 32 ? Names()[layer] : empty;
}

void Layers::SetName(int layer, const std::string& name) {
  if (layer >= 0 && layer < 32) Names()[layer] = name;
}

LayerMask LayerMask::Named(std::initializer_list<const char*> names) {
  LayerMask m;
  // An unknown name yields -1, which Of turns into no bits. With the default names, "Default" and
  // "UI" give 1 | 32 = 33.
  for (const char* n : names) m = m | Of(Layers::NameToLayer(n));
  return m;
}

}  // namespace eng
