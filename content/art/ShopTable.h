#pragma once
// The shop's asset table filled with the game's own art and prices.
#include "game/shop/DataShop.h"

namespace art {

// Built on first use and kept for the process: 15 hats, 40 skins and 10
// weapons with their icons, textures, models and prices.
const DataShop& ShopTable();

}  // namespace art
