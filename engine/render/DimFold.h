#pragma once
// Full-screen dims folded away. A dim is a plain-colour quad over the whole
// window (the shade under a popup): blended, it shades every pixel of the
// screen once more, the most costly layer of a frame on a fill-bound GPU.
// Blending a colour D at alpha a maps every colour under it by
// x -> x * (1 - a) + D * a, and that map commutes with alpha blending (an
// affine combination of colours), so the same picture comes from applying it
// to the 3D view as it is upscaled (a pass drawn anyway) and to the colour of
// every UI triangle drawn under the dim, and leaving the quad out.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"

namespace eng {

// x -> x * scale + offset on red, green and blue.
struct ColorMap {
  Vec3 scale{1.0f};
  Vec3 offset{0.0f};
  // The map of a quad of colour `dim` blended over everything.
  static ColorMap Dim(Color dim);
  // This map, then `after`.
  ColorMap Then(const ColorMap& after) const;
  Color Apply(Color c) const;
  bool IsIdentity() const;
};

struct DimFold {
  // A folded quad: the six vertices from `firstVertex` of `uis[list]`, left out.
  struct Cut {
    size_t list, firstVertex;
  };
  std::vector<Cut> cuts;  // in drawing order
  // after[i]: the dims from cuts[i] on, composed; after[cuts.size()] is the identity.
  std::vector<ColorMap> after;
  // What the 3D view (or the cleared frame) takes: every folded dim.
  const ColorMap& World() const { return after.front(); }
  // The map of what is drawn at `vertex` of `uis[list]`: the folded dims drawn after it.
  const ColorMap& At(size_t list, size_t vertex) const;
};

// Finds the dims of `uis` over a w x h window. Only lists below `foldableLists`
// take part: a 3D camera drawn among the lists lies under the lists from its
// place on, and its picture cannot be mapped.
DimFold FoldDims(const std::vector<const UiDrawList*>& uis, int w, int h, size_t foldableLists);

}  // namespace eng
