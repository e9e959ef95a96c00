#pragma once
// What each skin looks like: a shirt pattern in two colours, trousers and
// shoes. Shared by the body atlas and the skin's icon so both always agree.
#include "content/art/Canvas.h"

namespace art {

enum class ShirtPattern {
  Band,
  StripesH,
  StripesV,
  Dots,
  Zigzag,
  TwoTone,
  Stars,
  Checks,
  Diagonal,
  Hearts,
  Waves,
  Camo,
  Jersey,
  Bolt,
  Suit,
  Spots,
};

struct SkinStyle {
  ShirtPattern pattern;
  Color a;  // main shirt colour
  Color b;  // pattern colour
  Color pants;
  Color shoes;
};

const SkinStyle& StyleOfSkin(int skin);
// The shirt alone, 128 x 64, tiling across x.
Canvas PaintShirt(int skin);
int ClampSkin(int skin);

}  // namespace art
