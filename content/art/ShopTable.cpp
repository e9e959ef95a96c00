/*
 * Fills the shop's data table by joining art looked up by index with the price lists written here.
 * Hats, skins and weapons are each stored as parallel lists, so one index must mean the same item
 * in its icon, model or texture, price and kind. The table is built once, on the first request,
 * and then shared.
 */
#include "content/art/ShopTable.h"

#include "content/art/Models.h"
#include "content/art/Textures.h"

namespace art {

namespace {

struct Price {
  int price, kind;
};

// Kinds: 0 gold, 1 rewarded ad, 2 lucky wheel, 3 win-reward ladder (price = rung).
// The wheel pays hats 3, 12, 13, 14 and skins 1 and 4; the victory panel's
// ladder pays skins 14, 27, 35, 21 and 28 at rungs 2 to 6.
constexpr Price kHatPrices[kHatCount] = {
    {200, 0}, {500, 0},  {3000, 0}, {0, 2},    {800, 0}, {0, 1}, {1000, 0}, {1500, 0},
    {0, 1},   {1200, 0}, {0, 1},    {2000, 0}, {0, 2},   {0, 2}, {0, 2},
};

// Position is the skin's index, so inserting an entry shifts the price of all later ones. Too few
// entries would still compile, leaving the rest at {0, 0}: gold, at no cost.
constexpr Price kSkinPrices[kSkinCount] = {
    {0, 0},    {0, 2},    {500, 0},  {800, 0},  {0, 2},    {300, 0},  {0, 1},    {600, 0}, {1000, 0}, {0, 1},
    {700, 0},  {1200, 0}, {0, 1},    {1500, 0}, {2, 3},    {400, 0},  {900, 0},  {0, 1},   {1800, 0}, {1100, 0},
    {0, 1},    {5, 3},    {1300, 0}, {2000, 0}, {0, 1},    {1600, 0}, {2200, 0}, {3, 3},   {6, 3},    {0, 1},
    {2500, 0}, {1400, 0}, {0, 1},    {2800, 0}, {1700, 0}, {4, 3},    {3000, 0}, {0, 1},   {2400, 0}, {3500, 0},
};

constexpr Price kWeaponPrices[kWeaponCount] = {
    {0, 0}, {500, 0}, {300, 0}, {800, 0}, {1200, 0}, {0, 1}, {1500, 0}, {0, 1}, {3000, 0}, {2000, 0},
};

// Splits a table into the two lists, keeping its order. N is deduced, so one function serves all
// three lengths.
template <size_t N>
void Fill(const Price (&table)[N], std::vector<int>& price, std::vector<int>& kind) {
  for (const Price& p : table) {
    price.push_back(p.price);
    kind.push_back(p.kind);
  }
}

DataShop Build() {
  DataShop d;
  for (int i = 0; i < kHatCount; ++i) {
    d.hatIcon.push_back(HatIcon(i));
    d.hatPrefab.push_back(HatTemplate(i));
  }
  for (int i = 0; i < kSkinCount; ++i) {
    d.skinTexture.push_back(SkinTexture(i));
    d.skinIcon.push_back(SkinIcon(i));
  }
  for (int i = 0; i < kWeaponCount; ++i) {
    d.weaponSp.push_back(WeaponIcon(i));
    d.weaponPrefab.push_back(WeaponTemplate(i));
  }
  Fill(kHatPrices, d.hatPrice, d.hatPriceKind);
  Fill(kSkinPrices, d.skinPrice, d.skinPriceKind);
  Fill(kWeaponPrices, d.weaponPrice, d.weaponPriceKind);
  return d;
}

}  // namespace

// The static local runs Build on the first call only; later calls return the same object.
const DataShop& ShopTable() {
  static const DataShop table = Build();
  return table;
}

}  // namespace art
