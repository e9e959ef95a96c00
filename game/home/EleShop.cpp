/*
 * Fills a shop cell with its item, fits the icon into a fixed box, and paints the lock, tick and
 * colour it is told to show.
 */
#include "game/home/EleShop.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void EleShop::Init(int index, int type, shop::Price price, eng::TexturePtr sprite, bool hotBadge) {
  index_ = index;
  type_ = type;
  price_ = price;
  if (hot) hot->SetActive(hotBadge);
  if (!icon) return;
  icon->sprite = std::move(sprite);
  auto* rect = icon->node().GetComponent<eng::RectTransform>();
  if (!rect || !icon->sprite || icon->sprite->Width() <= 0 || icon->sprite->Height() <= 0) return;
  const float w = static_cast<float>(icon->sprite->Width()), h = static_cast<float>(icon->sprite->Height());
  // Tries full width first: a 200x200 sprite becomes 118.53 square. A 100x200 one would stand
  // 237.06 high, so height rules and it becomes about 77.4 by 154.87.
  const float atWidth = kIconWidth / w * h;
  rect->sizeDelta =
      atWidth < kIconHeight ? eng::Vec2{kIconWidth, atWidth} : eng::Vec2{kIconHeight / h * w, kIconHeight};
}

void EleShop::ShowState(bool owned, bool equipped) {
  if (objLock) objLock->SetActive(!owned);
  if (objCheck) objCheck->SetActive(owned && equipped);
  if (bg) bg->color = owned ? eng::Color::White() : kLocked;
}

bool EleShop::Ticked() const { return objCheck && objCheck->ActiveSelf(); }

void EleShop::OnEnable() {
  // Both are -1 until Init, so an earlier activation stays silent.
  if (index_ >= 0 && type_ >= 0) shown.Emit(*this);
}
