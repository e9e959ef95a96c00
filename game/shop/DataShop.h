#pragma once
// The shop's asset table: every hat, skin and weapon by index, with icons,
// models and prices. Shared with the match scene as MngLogic::dataShop.
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

struct DataShop {
  std::vector<eng::TexturePtr> skinTexture;  // body texture per skin; index 0 is the model's own
  std::vector<eng::TexturePtr> skinIcon;     // shop picture per skin
  std::vector<eng::Template> hatPrefab;      // hat models
  std::vector<eng::TexturePtr> hatIcon;
  std::vector<eng::Template> weaponPrefab;  // weapon models
  std::vector<eng::TexturePtr> weaponSp;    // weapon pictures; their count bounds the rivals' weapon draw
  // Prices by type (0 hat, 1 skin, 2 weapon) and index.
  std::vector<int> hatPrice, skinPrice, weaponPrice;
  // Price kinds by the same index: 0 gold (price 0: free), 1 rewarded ad,
  // 2 lucky wheel, 3 win-reward ladder (the price is the ladder rung).
  std::vector<int> hatPriceKind, skinPriceKind, weaponPriceKind;
};
