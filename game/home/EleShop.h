#pragma once
// One cell of the shop's grids: an item's icon on a background whose sprite
// shows the selection and whose colour shows the lock, the lock overlay, the
// equipped tick and the "hot" badge. The cell only shows; what a tap means is
// the panel's to decide, through its signals.
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/render/Texture.h"
#include "game/shop/Purchases.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

class EleShop : public eng::Component {
 public:
  eng::Image* bg = nullptr;
  eng::Image* icon = nullptr;
  eng::Node* objLock = nullptr;
  eng::Node* objCheck = nullptr;
  eng::Node* hot = nullptr;

  // The box the icon is fitted into, keeping its aspect (reference pixels).
  static constexpr float kIconWidth = 118.53f, kIconHeight = 154.87f;
  static constexpr eng::Color kLocked{0.6f, 0.6f, 0.6f, 1.0f};

  // Asks the panel to select this cell; isClick: a tap (the click plays and
  // the item is previewed), false: the cell selecting itself.
  eng::Signal<EleShop&, bool> selectAsked;
  // Every activation after Init: the panel brings the cell up to date with
  // the store (purchases and equips made elsewhere).
  eng::Signal<EleShop&> shown;

  void Init(int index, int type, shop::Price price, eng::TexturePtr sprite, bool hotBadge);
  void Select(bool isClick) { selectAsked.Emit(*this, isClick); }
  // Unlocked (white, no lock) or locked (grey); the tick on an equipped item.
  void ShowState(bool owned, bool equipped);
  bool Ticked() const;
  void OnEnable() override;

  int Index() const { return index_; }
  int Type() const { return type_; }
  shop::Price Price() const { return price_; }
  // True until the cell's first activation after Init has been handled.
  bool FirstShow() const { return !shownOnce_; }
  void MarkShown() { shownOnce_ = true; }

 private:
  int index_ = -1;
  int type_ = -1;
  shop::Price price_;
  bool shownOnce_ = false;
};
