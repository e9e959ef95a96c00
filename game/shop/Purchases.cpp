/*
 * Decides what each shop item offers and carries out the changes a cell can ask for. Count bounds
 * a type's indexes, and PriceOf, Owned and the three buying, granting and equipping calls test
 * against it before they touch a table. ActionFor puts ownership ahead of price, and GrantForVideo
 * asks it again, so a grant follows the same rule as the offer. The state lives in the prefs
 * store: gold, diamonds, a Buy key per item and a Use key per type.
 */
#include "game/shop/Purchases.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/base/PrefKeys.h"

namespace shop {
namespace {

template <class T>
int Size(const std::vector<T>& v) {
  return static_cast<int>(v.size());
}

bool InRange(const DataShop& data, int type, int index) { return index >= 0 && index < Count(data, type); }

int DefaultOf(int type) { return type == prefs::kHat ? -1 : 0; }

const char* TypeName(int type) {
  switch (type) {
    case prefs::kHat:
      return "hat";
    case prefs::kSkin:
      return "skin";
    default:
      return "weapon";
  }
}

}  // namespace

const char* NameOf(Action a) {
  switch (a) {
    case Action::Gold:
      return "gold";
    case Action::Video:
      return "video";
    case Action::Wheel:
      return "wheel";
    case Action::WinReward:
      return "win reward";
    case Action::Equip:
      return "equip";
    case Action::Equipped:
      return "equipped";
    case Action::None:
      break;
  }
  return "none";
}

const char* NameOf(Result r) {
  switch (r) {
    case Result::Done:
      return "done";
    case Result::NotEnoughGold:
      return "not enough gold";
    case Result::AlreadyOwned:
      return "already owned";
    case Result::NotForSale:
      return "not for sale that way";
    case Result::NotOwned:
      return "not owned";
    case Result::NoSuchItem:
      break;
  }
  return "no such item";
}

// The shortest of the type's tables sets the count, so an index below it is valid in each of them:
// 5 hat icons with 4 hat prices count as 4 hats. An unknown type counts 0, which makes InRange
// refuse it.
int Count(const DataShop& data, int type) {
  switch (type) {
    case prefs::kHat:
      return std::min({Size(data.hatIcon), Size(data.hatPrefab), Size(data.hatPrice), Size(data.hatPriceKind)});
    case prefs::kSkin:
      return std::min({Size(data.skinIcon), Size(data.skinTexture), Size(data.skinPrice), Size(data.skinPriceKind)});
    case prefs::kWeapon:
      return std::min(
          {Size(data.weaponSp), Size(data.weaponPrefab), Size(data.weaponPrice), Size(data.weaponPriceKind)});
    default:
      return 0;
  }
}

Price PriceOf(const DataShop& data, int type, int index) {
  if (!InRange(data, type, index)) return {};
  const auto i = static_cast<size_t>(index);
  switch (type) {
    case prefs::kHat:
      return {data.hatPrice[i], data.hatPriceKind[i]};
    case prefs::kSkin:
      return {data.skinPrice[i], data.skinPriceKind[i]};
    default:
      return {data.weaponPrice[i], data.weaponPriceKind[i]};
  }
}

bool Free(Price p) { return p.kind == kGold && p.price == 0; }

bool Owned(const DataShop& data, int type, int index) {
  if (!InRange(data, type, index)) return false;
  return Free(PriceOf(data, type, index)) || prefs::Buy(type, index).Get() == 1;
}

int Equipped(const DataShop& data, int type) {
  const int stored = prefs::Use(type, -1).Get();
  if (stored == -1 || InRange(data, type, stored)) return stored;
  // For skins and weapons, min(0, count - 1) gives 0 while the table has rows and -1 when it is
  // empty, so the fallback never names a missing item.
  const int fallback = type == prefs::kHat ? -1 : std::min(0, Count(data, type) - 1);
  eng::Log::Error(std::string("the saved ") + TypeName(type) + " " + std::to_string(stored) + " is not in the shop (" +
                  std::to_string(Count(data, type)) + " of them); the shop shows " +
                  (fallback < 0 ? std::string("none") : std::to_string(fallback)) + " instead");
  return fallback;
}

Action ActionFor(const DataShop& data, int type, int index) {
  // An index outside the table is not owned and reads as a gold item, so it ends as Gold here;
  // BuyWithGold then refuses it with NoSuchItem.
  if (Owned(data, type, index)) return Equipped(data, type) == index ? Action::Equipped : Action::Equip;
  const Price p = PriceOf(data, type, index);
  switch (p.kind) {
    case kGold:
      return Action::Gold;
    case kVideo:
      return Action::Video;
    case kWheel:
      return Action::Wheel;
    case kWinReward:
      // The rung must be strictly below the saved level: at level 3, rung 2 gives Video while rung
      // 3 still gives WinReward.
      return p.price < prefs::WinRewardLv().Get() ? Action::Video : Action::WinReward;
    default:
      return Action::None;
  }
}

void SetUpEquipped() {
  prefs::Batch batch;
  for (int type : {prefs::kSkin, prefs::kWeapon}) {
    const prefs::IntKey use = prefs::Use(type, -1);
    // Only the unset value -1 is replaced, so a later call leaves an earlier choice alone.
    if (use.Get() == -1) use.Set(DefaultOf(type));
  }
}

Result BuyWithGold(const DataShop& data, int type, int index) {
  if (!InRange(data, type, index)) return Result::NoSuchItem;
  if (Owned(data, type, index)) return Result::AlreadyOwned;
  const Price p = PriceOf(data, type, index);
  if (p.kind != kGold) return Result::NotForSale;
  if (prefs::Gold().Get() < p.price) return Result::NotEnoughGold;
  // The refusals come before the batch, so it holds just the two writes: 500 gold and a price of
  // 300 leave 200 gold and the Buy key at 1.
  prefs::Batch batch;
  prefs::Gold().Add(-p.price);
  prefs::Buy(type, index).Set(1);
  return Result::Done;
}

Result GrantForVideo(const DataShop& data, int type, int index) {
  if (!InRange(data, type, index)) return Result::NoSuchItem;
  if (Owned(data, type, index)) return Result::AlreadyOwned;
  // Lets through video items and ladder items whose rung has been passed.
  if (ActionFor(data, type, index) != Action::Video) return Result::NotForSale;
  prefs::Batch batch;
  prefs::Buy(type, index).Set(1);
  prefs::Diamond().Add(1);
  return Result::Done;
}

Result Equip(const DataShop& data, int type, int index) {
  if (!InRange(data, type, index)) return Result::NoSuchItem;
  // A free item passes without a Buy key.
  if (!Owned(data, type, index)) return Result::NotOwned;
  prefs::Use(type, -1).Set(index);
  return Result::Done;
}

}  // namespace shop
