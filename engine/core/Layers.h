#pragma once
// 32 named layers and masks over them. Names are set once by the game's content.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace eng {

struct LayerMask {
  uint32_t bits = 0;
  static LayerMask All() { return {0xFFFFFFFFu}; }
  static LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? (1u << layer) : 0u}; }
  // Mask of the named layers; unknown names add nothing.
  static LayerMask Named(std::initializer_list<const char*> names);
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
};

class Layers {
 public:
  // Layer index of a name, or -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  static const std::string& LayerToName(int layer);
  // Names a layer (0..31). Layer 0 is "Default" unless renamed.
  static void SetName(int layer, const std::string& name);

 private:
  static std::array<std::string, 32>& Names();
};

}  // namespace eng
