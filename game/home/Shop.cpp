/*
 * Builds three item grids once, on the first enabling, and afterwards only updates their cells.
 * Cells report back through two signals: a request to be selected goes to SelectCell, and a cell
 * being shown goes to Refresh, which reads ownership and equipment again. Selecting changes the
 * highlight, the buttons and, on a tap, the preview. Buying, video grants and equipping go from
 * the button handlers to the shop rules, and Refresh and ShowActions then redraw from the result.
 * indexSelect and shownType_ together name the cell those buttons act on.
 */
#include "game/home/Shop.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/base/ScreenFit.h"
#include "game/characters/PlayerRenderer.h"
#include "game/home/EleShop.h"
#include "game/home/Messenge.h"
#include "game/home/MngHome.h"
#include "game/match/Tags.h"
#include "game/services/MaxController.h"
#include "game/shell/Sounds.h"
#include "game/shop/Purchases.h"

namespace {

void Click() { sound::Play(Sfx::Click); }

void Show(eng::Node* n, bool on) {
  if (n) n->SetActive(on);
}

eng::Node* ParentOf(eng::Text* t) { return t ? t->node().Parent() : nullptr; }

const char* const kTitles[] = {"HATS", "SKINS", "WEAPONS"};

}  // namespace

float Shop::ContentHeight(int count) {
  // Rounds up to whole rows: 7 cells give (7 + 2) / 3 = 3 rows, so 3 * 256 + 8 = 776. A negative
  // count is treated as 0 and leaves just the padding.
  const int rows = (std::max(count, 0) + kColumns - 1) / kColumns;
  return kCellStep * static_cast<float>(rows) + kGridPadding;
}

void Shop::OnEnable() {
  if (!built_) Build();
  if (gold) gold->SetText(std::to_string(prefs::Gold().Get()));
  Show(characterShop, true);
  FitPreview();
}

void Shop::OnDisable() { Show(characterShop, false); }

// Fitted again every frame, so the camera's rect follows the area when the layout or the screen
// size changes.
void Shop::LateUpdate() { FitPreview(); }

void Shop::FitPreview() {
  if (!previewCamera || !previewArea) return;
  const eng::Screen& s = eng::Engine::Current().screen;
  // The sizes are divisors below.
  if (s.width <= 0 || s.height <= 0) return;
  eng::Vec2 c[4];
  previewArea->WorldCorners(c);
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  // The camera wants fractions of the screen, taken from two opposite corners: an area from x 960
  // to 1440 on a 1920 wide screen gives x 0.5 and width 0.25.
  previewCamera->rect = {c[0].x / w, c[0].y / h, (c[2].x - c[0].x) / w, (c[2].y - c[0].y) / h};
}

void Shop::Build() {
  // Set before the early return, so a missing table is reported once and not on every opening.
  built_ = true;
  if (popup) FitToScreen(*popup);
  shop::SetUpEquipped();
  if (!dataShop) {
    eng::Log::Error("the shop has no item table; its grids stay empty");
    return;
  }
  // Sized before the Change calls below, which check their index against these lists. The entries
  // stay null until a model is first needed.
  hatList_.assign(static_cast<size_t>(shop::Count(*dataShop, prefs::kHat)), nullptr);
  weaponList_.assign(static_cast<size_t>(shop::Count(*dataShop, prefs::kWeapon)), nullptr);
  // Built hidden: a cell's first activation (its tab shown) selects the equipped item.
  for (int type = 0; type < 3; ++type)
    if (eng::RectTransform* c = Content(type)) c->node().SetActive(false);
  BuildGrid(prefs::kHat, hatContent, eleHats);
  BuildGrid(prefs::kSkin, skinContent, eleSkins);
  BuildGrid(prefs::kWeapon, weaponContent, eleWeapons);
  if (weaponTab) weaponTab->node().SetActive(true);
  // The preview is dressed for all three types here, because ShowTab below opens just the hats and
  // leaves the other grids hidden.
  const int hat = shop::Equipped(*dataShop, prefs::kHat);
  if (hat >= 0) ChangeHat(hat);
  const int skin = shop::Equipped(*dataShop, prefs::kSkin);
  if (skin >= 0) ChangeSkin(skin);
  const int weapon = shop::Equipped(*dataShop, prefs::kWeapon);
  if (weapon >= 0) ChangeWeapon(weapon);
  // Comes last, since showing the hat grid makes its cells call back into a shop that must already
  // have its lists and signals. No click sounds, as nobody tapped.
  ShowTab(prefs::kHat, false);
}

void Shop::BuildGrid(int type, eng::RectTransform* content, std::vector<EleShop*>& cells) {
  cells.clear();
  if (!content || !eleShopPrefab) return;
  const int count = shop::Count(*dataShop, type);
  for (int i = 0; i < count; ++i) {
    eng::Node& n = content->node().Instantiate(eleShopPrefab, "Cell" + std::to_string(i));
    EleShop* cell = n.GetComponent<EleShop>();
    if (!cell) {
      eng::Log::Error("the shop's cell template has no EleShop; the grid stops at " + std::to_string(i));
      n.Destroy();
      break;
    }
    const auto at = static_cast<size_t>(i);
    eng::TexturePtr sprite = type == prefs::kHat    ? dataShop->hatIcon[at]
                             : type == prefs::kSkin ? dataShop->skinIcon[at]
                                                    : dataShop->weaponSp[at];
    cell->Init(i, type, shop::PriceOf(*dataShop, type, i), sprite, type == prefs::kSkin && i >= 1 && i <= 3);
    const bool owned = shop::Owned(*dataShop, type, i);
    cell->ShowState(owned, owned && shop::Equipped(*dataShop, type) == i);
    // Fills left to right, then down, with the middle column at x 0. Cell 4 is column 1 of row 1:
    // x = -256 + 256 = 0, y = -136 - 256 = -392.
    n.SetLocalPosition({-kCellStep + kCellStep * static_cast<float>(i % kColumns),
                        -kFirstRow - kCellStep * static_cast<float>(i / kColumns), 0.0f});
    cell->selectAsked.Connect(this, [this](EleShop& c, bool isClick) { SelectCell(c, isClick); });
    cell->shown.Connect(this, [this](EleShop& c) { Refresh(c); });
    cells.push_back(cell);
  }
  content->SetSizeWithCurrentAnchors(1, ContentHeight(count));
}

eng::RectTransform* Shop::Content(int type) const {
  switch (type) {
    case prefs::kHat:
      return hatContent;
    case prefs::kSkin:
      return skinContent;
    case prefs::kWeapon:
      return weaponContent;
    default:
      return nullptr;
  }
}

const std::vector<EleShop*>& Shop::Cells(int type) const {
  // Static because the method returns a reference, which has to outlive the call.
  static const std::vector<EleShop*> none;
  switch (type) {
    case prefs::kHat:
      return eleHats;
    case prefs::kSkin:
      return eleSkins;
    case prefs::kWeapon:
      return eleWeapons;
    default:
      return none;
  }
}

EleShop* Shop::Cell(int type, int index) const {
  const auto& cells = Cells(type);
  // Index -1, meaning no selection, and an unknown type, whose list is empty, both end in nullptr.
  return index >= 0 && static_cast<size_t>(index) < cells.size() ? cells[static_cast<size_t>(index)] : nullptr;
}

EleShop* Shop::Selected() const {
  if (shownType_ < 0) return nullptr;
  return Cell(shownType_, indexSelect[static_cast<size_t>(shownType_)]);
}

// --- tabs ---

void Shop::Hat() { ShowTab(prefs::kHat, true); }
void Shop::Skin() { ShowTab(prefs::kSkin, true); }
void Shop::Weapon() { ShowTab(prefs::kWeapon, true); }

void Shop::ShowTab(int type, bool click) {
  if (click) Click();
  // Set before any grid is switched on: the cells shown by that call Refresh, which compares their
  // type with this one.
  shownType_ = type;
  eng::Image* tabs[] = {hatTab, skinTab, weaponTab};
  for (int t = 0; t < 3; ++t) {
    if (tabs[t]) tabs[t]->sprite = t == type ? spTabOn : spTabOff;
    // Hidden first, so the cells shown next refresh against this tab.
    if (t != type)
      if (eng::RectTransform* c = Content(t)) c->node().SetActive(false);
  }
  if (title) title->SetText(kTitles[type]);
  if (eng::RectTransform* c = Content(type)) {
    if (scroll) scroll->SetContent(c);
    c->node().SetActive(true);
  }
  // A new tab opens at its first row, with the actions of its own selection.
  if (scroll) scroll->SetNormalizedPosition({0.0f, 1.0f});
  ShowActions();
}

// --- cells ---

void Shop::SelectCell(EleShop& cell, bool isClick) {
  if (isClick) Click();
  const auto type = static_cast<size_t>(cell.Type());
  // A negative type turns into a huge unsigned value and is rejected too. Tapping the cell already
  // selected stops here, after its click sound.
  if (type >= indexSelect.size() || indexSelect[type] == cell.Index()) return;
  if (EleShop* before = Cell(cell.Type(), indexSelect[type]); before && before->bg) before->bg->sprite = spSelectOff;
  if (cell.bg) cell.bg->sprite = spSelectOn;
  indexSelect[type] = cell.Index();
  if (static_cast<int>(type) == shownType_) ShowActions();
  // A silent selection leaves the preview alone; it marks the equipped item, which Refresh or
  // Build puts on the character.
  if (!isClick) return;
  switch (cell.Type()) {
    case prefs::kHat:
      ChangeHat(cell.Index());
      break;
    case prefs::kSkin:
      ChangeSkin(cell.Index());
      break;
    default:
      ChangeWeapon(cell.Index());
      break;
  }
}

void Shop::Refresh(EleShop& cell) {
  if (!dataShop) return;
  // Read before MarkShown, just as Ticked is read before ShowState: both calls update the state
  // being asked about.
  const bool first = cell.FirstShow();
  cell.MarkShown();
  const bool owned = shop::Owned(*dataShop, cell.Type(), cell.Index());
  const bool equipped = shop::Equipped(*dataShop, cell.Type()) == cell.Index();
  const bool wasTicked = cell.Ticked();
  cell.ShowState(owned, equipped);
  // An item equipped elsewhere (a wheel prize) since the cell last showed goes on the preview.
  if (owned && equipped && !wasTicked) {
    switch (cell.Type()) {
      case prefs::kHat:
        ChangeHat(cell.Index());
        break;
      case prefs::kSkin:
        ChangeSkin(cell.Index());
        break;
      default:
        ChangeWeapon(cell.Index());
        break;
    }
  }
  // On its first showing the equipped cell selects itself, which gives the tab a selection to act
  // on. Later showings don't, so the player's own choice stays.
  if (first && equipped) cell.Select(false);
  if (indexSelect[static_cast<size_t>(cell.Type())] == cell.Index() && cell.Type() == shownType_) ShowActions();
}

void Shop::ShowActions() {
  EleShop* cell = Selected();
  // One action drives all six objects, so at most one is visible, and None hides them all. Gold
  // can only come from an existing cell, which is why its price may be read below.
  shop::Action action = shop::Action::None;
  if (cell && dataShop) action = shop::ActionFor(*dataShop, cell->Type(), cell->Index());
  Show(ParentOf(priceUnlockGold), action == shop::Action::Gold);
  if (action == shop::Action::Gold && priceUnlockGold) priceUnlockGold->SetText(std::to_string(cell->Price().price));
  Show(unlockAds, action == shop::Action::Video);
  Show(spin, action == shop::Action::Wheel);
  Show(winReward, action == shop::Action::WinReward);
  Show(eqiup, action == shop::Action::Equip);
  Show(eqiupped, action == shop::Action::Equipped);
}

// --- actions ---

void Shop::UnlockGold() {
  Click();
  EleShop* cell = Selected();
  if (!cell || !dataShop) return;
  const shop::Result r = shop::BuyWithGold(*dataShop, cell->Type(), cell->Index());
  if (r == shop::Result::NotEnoughGold) {
    if (MngHome::ins && MngHome::ins->messenge) MngHome::ins->messenge->Init(kNotEnoughGold);
    return;
  }
  if (r != shop::Result::Done) {
    eng::Log::Info(std::string("shop: no purchase: ") + shop::NameOf(r));
    return;
  }
  Refresh(*cell);
  ShowActions();
  // The gold text still holds the old balance here; the pulse replaces it at its peak.
  PulseGold();
}

void Shop::UnlockAds() {
  Click();
  EleShop* cell = Selected();
  // Asks the rules again before starting a video, so an item that no longer offers one starts
  // none.
  if (!cell || !dataShop || shop::ActionFor(*dataShop, cell->Type(), cell->Index()) != shop::Action::Video) return;
  const int type = cell->Type(), index = cell->Index();
  // The grant comes once the video has played to its end, perhaps after the
  // player switched tabs: it names its item, and the buttons follow the store.
  ads::ShowRewardedAd(*this, [this, type, index] {
    const shop::Result r = shop::GrantForVideo(*dataShop, type, index);
    if (r != shop::Result::Done) {
      eng::Log::Info(std::string("shop: the video's reward was not granted: ") + shop::NameOf(r));
      return;
    }
    // Refreshes the item the video was for, while ShowActions follows whatever is selected by now.
    if (EleShop* c = Cell(type, index)) Refresh(*c);
    ShowActions();
  });
}

void Shop::Eqiup() {
  Click();
  EleShop* cell = Selected();
  if (!cell || !dataShop) return;
  // Must be read before Equip changes it, or the cell losing its tick could not be found.
  const int before = shop::Equipped(*dataShop, cell->Type());
  const shop::Result r = shop::Equip(*dataShop, cell->Type(), cell->Index());
  if (r != shop::Result::Done) {
    eng::Log::Info(std::string("shop: not equipped: ") + shop::NameOf(r));
    return;
  }
  if (EleShop* old = Cell(cell->Type(), before)) Refresh(*old);
  Refresh(*cell);
  ShowActions();
}

void Shop::PulseGold() {
  if (!gold) return;
  eng::Node& n = gold->node();
  // A purchase during the last pulse starts over from where that one stands.
  eng::Tweens::Kill(n);
  eng::Text* text = gold;
  // Grows to 1.2 in 0.25 seconds, swaps in the balance read at that moment, then shrinks back in
  // 0.1.
  eng::Tweens::Scale(n, kPulseScale, kPulseUp)->SetEase(eng::Ease::Linear)->OnComplete([&n, text] {
    eng::Tweens::Scale(n, 1.0f, kPulseDown)->SetEase(eng::Ease::Linear);
    text->SetText(std::to_string(prefs::Gold().Get()));
  });
}

// --- leaving ---

void Shop::Exit() {
  Click();
  // Disabling the panel also switches the preview off, through OnDisable.
  node().SetActive(false);
  Show(home, true);
}

void Shop::Spin() {
  Click();
  // Checked before closing, as otherwise the player would be left with neither shop nor wheel.
  if (wheelAsked.ListenerCount() == 0) {
    eng::Log::Info("shop: the lucky wheel is not part of this build");
    return;
  }
  node().SetActive(false);
  wheelAsked.Emit();
}

// --- preview ---

void Shop::ChangeHat(int index) {
  // Hiding every hat first is what makes -1 work as bare-headed, and keeps two hats from showing
  // together.
  for (eng::Node* n : hatList_) Show(n, false);
  if (dataShop && index >= 0 && static_cast<size_t>(index) < hatList_.size()) {
    // A reference into the list, so a model attached below is kept and merely switched on the next
    // time.
    eng::Node*& kept = hatList_[static_cast<size_t>(index)];
    if (!kept)
      kept = looks::Attach(dataShop->hatPrefab[static_cast<size_t>(index)], headCharacter, layer::kShopPreview);
    Show(kept, true);
  } else if (index >= 0) {
    eng::Log::Error("shop: hat " + std::to_string(index) + " is not in the table; the preview shows none");
  }
  StartSpin();
}

void Shop::ChangeSkin(int index) {
  if (dataShop) looks::SetSkin(skineds, *dataShop, index);
  StartSpin();
}

void Shop::ChangeWeapon(int index) {
  // Runs before the range check, so a bad index leaves the hand empty. Unlike hats, -1 is logged
  // as an error here, and a weapon change starts no spin.
  for (eng::Node* n : weaponList_) Show(n, false);
  if (!dataShop || index < 0 || static_cast<size_t>(index) >= weaponList_.size()) {
    eng::Log::Error("shop: weapon " + std::to_string(index) + " is not in the table; the preview holds none");
    return;
  }
  eng::Node*& kept = weaponList_[static_cast<size_t>(index)];
  if (!kept)
    kept = looks::Attach(dataShop->weaponPrefab[static_cast<size_t>(index)], handCharacter, layer::kShopPreview);
  Show(kept, true);
  // Weapon 0 is the one index that clears the animator's "sword" flag.
  if (previewAnimator) previewAnimator->SetBool("sword", index != 0);
}

void Shop::StartSpin() {
  if (!characterRenderer) return;
  // Two running tweens would both set the yaw, so the old one ends first and the turn restarts at
  // 150. From 150 to 510 is one full turn of 360 degrees, ending on the facing it began with.
  if (spin_) spin_->Kill();
  eng::Node* turned = characterRenderer;
  spin_ = eng::Tweens::Float(kSpinFrom, kSpinTo, kSpinSeconds,
                             [turned](float yaw) {
                               turned->SetLocalEulerAngles({0.0f, yaw, 0.0f});
                             })
              ->SetEase(eng::Ease::Linear)
              ->SetTarget(characterRenderer);
}
