#pragma once
// The shop panel of the home scene: three tabs of hats, skins and weapons in
// grids of cells, a character beside them that turns to show the selected
// items, the gold balance and one action for the selection of the tab on show
// (buy for gold, unlock for a video, the lucky wheel, the win-reward marker,
// equip, equipped). What the store holds and every change to it is the shop
// rules' (game/shop/Purchases.h); the panel shows and asks.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"

namespace eng {
class Animator;
class Camera;
class Image;
class MeshRenderer;
class RectTransform;
class ScrollView;
class Text;
}  // namespace eng
class EleShop;
struct DataShop;

class Shop : public eng::Component {
 public:
  eng::Node* popup = nullptr;  // the frame, fitted to the screen
  eng::RectTransform* hatContent = nullptr;
  eng::RectTransform* skinContent = nullptr;
  eng::RectTransform* weaponContent = nullptr;
  eng::ScrollView* scroll = nullptr;
  eng::Template eleShopPrefab;  // builds one cell (an EleShop on its root)
  eng::Image* hatTab = nullptr;
  eng::Image* skinTab = nullptr;
  eng::Image* weaponTab = nullptr;
  eng::Text* title = nullptr;
  eng::Node* headCharacter = nullptr;  // hats are attached here on the preview character
  eng::Node* handCharacter = nullptr;  // weapons here
  eng::Node* unlockAds = nullptr;
  eng::Text* priceUnlockGold = nullptr;  // its parent is the gold button
  eng::Node* eqiup = nullptr;
  eng::Node* eqiupped = nullptr;
  eng::Node* spin = nullptr;
  eng::Node* winReward = nullptr;
  eng::TexturePtr spTabOn, spTabOff, spSelectOn, spSelectOff;
  eng::Text* gold = nullptr;
  // Per type, the selected cell's index in that tab; -1: none.
  std::array<int, 3> indexSelect{-1, -1, -1};
  eng::Node* characterShop = nullptr;        // the preview: character, light and camera; on while the panel is
  eng::Node* characterRenderer = nullptr;    // turned by the preview spin
  eng::Animator* previewAnimator = nullptr;  // holds a weapon as the match does
  std::vector<eng::MeshRenderer*> skineds;   // the preview character's body meshes
  // Draws the preview among the canvases, into the rect of `previewArea`.
  eng::Camera* previewCamera = nullptr;
  eng::RectTransform* previewArea = nullptr;
  eng::Node* home = nullptr;  // the home screen the close button goes back to
  const DataShop* dataShop = nullptr;
  std::vector<EleShop*> eleHats, eleSkins, eleWeapons;  // by item index, once built

  // The spin button: the shop closes and whoever listens opens the lucky
  // wheel. Without a listener (no wheel in this build) the shop stays.
  eng::Signal<> wheelAsked;

  static constexpr float kCellStep = 256.0f;   // columns and rows apart
  static constexpr float kFirstRow = 136.0f;   // below the container's top
  static constexpr float kGridPadding = 8.0f;  // under the last row
  static constexpr int kColumns = 3;
  static constexpr float kSpinFrom = 150.0f, kSpinTo = 510.0f, kSpinSeconds = 1.0f;
  static constexpr float kPulseScale = 1.2f, kPulseUp = 0.25f, kPulseDown = 0.1f;
  static constexpr const char* kNotEnoughGold = "Not enough gold";
  // A grid of `count` cells: whole rows, the last partial one included.
  static float ContentHeight(int count);

  void OnEnable() override;  // the first time: the grids; every time: the balance and the preview on
  void OnDisable() override;
  void LateUpdate() override;

  void Hat();
  void Skin();
  void Weapon();
  void Exit();  // back to the home screen: the close button and the back key
  void Spin();
  // The action buttons; each acts on the selection of the tab on show.
  void UnlockGold();
  void UnlockAds();
  void Eqiup();

  void ChangeHat(int index);  // -1: no hat
  void ChangeSkin(int index);
  void ChangeWeapon(int index);

  int ShownType() const { return shownType_; }
  // The selected cell of the tab on show; nullptr when it has none.
  EleShop* Selected() const;
  const std::vector<EleShop*>& Cells(int type) const;
  // Selects `cell` in its tab (the cells' selectAsked lands here).
  void SelectCell(EleShop& cell, bool isClick);

 private:
  void Build();
  void BuildGrid(int type, eng::RectTransform* content, std::vector<EleShop*>& cells);
  void ShowTab(int type, bool click);
  void ShowActions();
  void Refresh(EleShop& cell);
  void PulseGold();
  void StartSpin();
  void FitPreview();
  EleShop* Cell(int type, int index) const;
  eng::RectTransform* Content(int type) const;
  std::vector<eng::Node*> hatList_, weaponList_;  // preview models by index, made on first use
  bool built_ = false;
  int shownType_ = -1;
  eng::TweenRef spin_;
};
