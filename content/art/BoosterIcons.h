#pragma once
// The booster popup's three pictures, 128 x 128 on transparent, outlined like
// the other icons: a lightning bolt (speed), a stopwatch (time) and a
// horseshoe magnet (magnet).
#include "engine/render/Texture.h"

namespace art {

eng::TexturePtr SpeedBoosterIcon();
eng::TexturePtr TimeBoosterIcon();
eng::TexturePtr MagnetBoosterIcon();

}  // namespace art
