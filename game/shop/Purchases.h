#pragma once
// What the shop's items cost and how they are had, and every change the shop
// makes to the store: a purchase, a video's grant and an equip. Each change is
// one store batch, so a killed game keeps all of it or none of it. The panel
// only shows what these say.
#include <string>

#include "game/shop/DataShop.h"

namespace shop {

// Price kinds.
enum Kind { kGold = 0, kVideo = 1, kWheel = 2, kWinReward = 3 };

struct Price {
  int price = 0;  // gold for kGold; the ladder's rung for kWinReward
  int kind = kGold;
};

// What a selected cell offers.
enum class Action {
  Gold,       // buy for its price
  Video,      // unlock for a rewarded video
  Wheel,      // go to the lucky wheel
  WinReward,  // earned on the victory panel's ladder, not yet
  Equip,
  Equipped,
  None,  // a price kind the game does not know: nothing to do
};
const char* NameOf(Action a);

// Items of a type (0 hat, 1 skin, 2 weapon): its icons, bounded by the rows of
// its price table and, for hats and weapons, by its models.
int Count(const DataShop& data, int type);
// The price entry; an index outside the table reads as a free gold item.
Price PriceOf(const DataShop& data, int type, int index);
bool Free(Price p);  // a gold price of 0
// Owned: a free item, or "Buy_" + type + "_" + index holds 1.
bool Owned(const DataShop& data, int type, int index);
// The equipped index of "Use_" + type, read with the shop's default (-1: none).
// A stored index outside the table logs one line and reads as the type's
// default (no hat, skin 0, weapon 0); the stored value is kept.
int Equipped(const DataShop& data, int type);
// The action a selected cell shows. A ladder item whose rung is below
// "WinRewardLv" has been passed and is offered for a video instead.
Action ActionFor(const DataShop& data, int type, int index);

// The first visit: a skin and a weapon are always equipped (hats may be none).
void SetUpEquipped();

enum class Result { Done, NotEnoughGold, AlreadyOwned, NotForSale, NotOwned, NoSuchItem };
const char* NameOf(Result r);

// Takes the price from "Gold" and writes "Buy_" in one batch; the item is not
// equipped. Only a gold item that is not owned yet, with gold enough.
Result BuyWithGold(const DataShop& data, int type, int index);
// A rewarded video's grant: "Buy_" and one diamond in one batch. Only an item
// the video offer applies to (ActionFor gives Video) and only once.
Result GrantForVideo(const DataShop& data, int type, int index);
// Writes "Use_" + type; only an owned item.
Result Equip(const DataShop& data, int type, int index);

}  // namespace shop
