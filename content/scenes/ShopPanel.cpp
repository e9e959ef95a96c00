/*
 * Builds the shop's node tree and hands it to one Shop component, which gets raw pointers to the
 * parts it has to drive. BuildShopPanel adds that component before the rest, because the cell
 * template, the tabs and the action buttons capture it by reference. A touch goes from a node's
 * Button through a small lambda to a Shop method, or to EleShop::Select for a grid cell. The
 * character stands outside the canvas, under a scene node of its own, and a second camera draws it
 * by layer.
 */
#include "content/scenes/ShopPanel.h"

#include <string>

#include "content/art/Models.h"
#include "content/art/ShopTable.h"
#include "content/art/Textures.h"
#include "content/scenes/UiKit.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "game/characters/CharacterAnimator.h"
#include "game/home/EleShop.h"
#include "game/home/Shop.h"
#include "game/match/Tags.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;
using ui::Label;
using ui::Picture;

// Centres are offsets from the frame's middle, with y up. The grid spans x -880 to -60 and the
// preview 90 to 730, inside the frame's half width of 900, so check a new size against its
// neighbours.
constexpr Vec2 kFrameSize{1800, 1000};
constexpr Vec2 kCellSize{236, 236};
constexpr Vec2 kGridCentre{-470, -110}, kGridSize{820, 720};
constexpr Vec2 kPreviewCentre{410, 30}, kPreviewSize{640, 600};
constexpr Vec2 kActionCentre{410, -390}, kActionSize{420, 130};
const Color kTabOn{0.98f, 0.62f, 0.16f, 1}, kTabOff{0.3f, 0.36f, 0.62f, 1};
const Color kRedFace{0.9f, 0.3f, 0.28f, 1};
const Color kPurpleFace{0.6f, 0.3f, 0.85f, 1};

// The listener stays on the button, so what the callable captures by reference must live as long
// as the node. The lambdas here capture the Shop on the panel's root, or the cell on the button's
// own node.
template <class F>
eng::Button& Clickable(eng::Node& n, F&& f) {
  auto& b = n.AddComponent<eng::Button>();
  b.onClick.AddListener(std::forward<F>(f));
  return b;
}

// The sprite is drawn for the size passed in, not read from the node, so callers repeat the size
// they gave the rect. Touches pass through unless the caller turns raycastTarget back on, as the
// grid does.
eng::Image& Well(eng::Node& n, Vec2 size, float radius, Color fill = ui::kWell) {
  auto& img = ui::AddImage(
      n, art::PanelSprite(static_cast<int>(size.x), static_cast<int>(size.y), radius, fill, {1, 1, 1, 0.25f}, 3));
  img.raycastTarget = false;
  return img;
}

void SetLayer(eng::Node& n, int layer) {
  n.layer = layer;
  for (size_t i = 0; i < n.ChildCount(); ++i) SetLayer(*n.Child(i), layer);
}

// One cell: background, icon, lock, tick and the "hot" badge.
eng::Template CellTemplate(Shop& shop) {
  // This body runs when a cell is made, not when the panel is built, so it reads spSelectOff from
  // the shop at that moment and needs the shop to be alive.
  return [&shop](eng::Node& root) {
    root.layer = layer::kUI;
    root.AddComponent<eng::RectTransform>().Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, kCellSize);
    EleShop& cell = root.AddComponent<EleShop>();
    cell.bg = &ui::AddImage(root, shop.spSelectOff);
    Clickable(root, [&cell] { cell.Select(true); });
    cell.icon = &Picture(root, "Icon", {0, 6}, {EleShop::kIconWidth, EleShop::kIconHeight}, nullptr);
    // Lock, tick and badge sit in three different corners and can show together: the lock covers x
    // 34 to 110 in a cell that reaches 118 from its centre. A new cell starts with the lock on and
    // the other two off.
    eng::Node& lock = ui::Rect(root, "Lock", {0.5f, 0.5f}, {72, -72}, {76, 76});
    Picture(lock, "Shade", {0, 0}, {76, 76}, art::Disc(Color::White()), {0.05f, 0.05f, 0.12f, 0.6f});
    Picture(lock, "Padlock", {0, 0}, {54, 54}, art::LockIcon());
    cell.objLock = &lock;
    cell.objCheck = &Picture(root, "Check", {72, 72}, {74, 74}, art::CheckIcon()).node();
    cell.objCheck->SetActive(false);
    eng::Node& hot = ui::Rect(root, "Hot", {0.5f, 0.5f}, {-66, 84}, {104, 48}, false);
    ui::AddImage(hot, art::ButtonSprite(104, 48, kRedFace)).raycastTarget = false;
    Label(hot, "Label", {0, 2}, {100, 44}, "HOT", 32, Color::White()).raycastTarget = false;
    cell.hot = &hot;
  };
}

// Anchor and pivot both lie on the view's top edge, so a content given a height grows downward and
// its first row stays at the top. Until then its height is zero.
eng::RectTransform& GridContent(eng::Node& view, const std::string& name) {
  eng::Node& n = view.CreateChild(name);
  n.layer = layer::kUI;
  auto& rect = n.AddComponent<eng::RectTransform>();
  // As wide as the view, so the columns stand round its middle; the shop sets the height.
  rect.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  return rect;
}

// Reads spTabOff while building, so that sprite must exist first. The returned image is what the
// shop keeps for the tab. Tabs are 250 wide and placed 270 apart, which leaves gaps of 20.
eng::Image& Tab(eng::Node& frame, const char* name, float x, const char* label, Shop& shop, void (Shop::*open)()) {
  eng::Node& tab = ui::Rect(frame, name, {0.5f, 0.5f}, {x, 330}, {250, 100});
  eng::Image& img = ui::AddImage(tab, shop.spTabOff);
  eng::Text& t = Label(tab, "Label", {0, 4}, {226, 80}, label, 44, Color::White());
  t.raycastTarget = false;
  t.bestFit = true;
  t.minSize = 24;
  t.maxSize = 44;
  Clickable(tab, [&shop, open] { (shop.*open)(); });
  return img;
}

// An action button under the preview; all of them share the place, one shows.
eng::Node& Action(eng::Node& frame, const char* name, Color face, eng::TexturePtr icon, const char* label) {
  // Starts inactive, so no action is offered before the shop has chosen one.
  eng::Node& b = ui::Rect(frame, name, {0.5f, 0.5f}, kActionCentre, kActionSize, false);
  ui::AddImage(b, art::ButtonSprite(static_cast<int>(kActionSize.x), static_cast<int>(kActionSize.y), face));
  if (icon) Picture(b, "Icon", {-145, 4}, {86, 86}, std::move(icon));
  // Beside an icon there is room for a price or a short word at a smaller size.
  const float size = icon ? 44.0f : 54.0f;
  eng::Text& t =
      Label(b, "Label", {icon ? 48.0f : 0.0f, 4}, {icon ? 290.0f : 400.0f, 100}, label, size, Color::White());
  t.raycastTarget = false;
  return b;
}

void BuildActions(eng::Node& frame, Shop& shop) {
  eng::Node& buy = Action(frame, "Gold", ui::kGreenFace, art::CoinIcon(), "0");
  // Looks the text up by the child name that Action gives it, so the two names must change
  // together. The shop receives this text, not the button node as with the other actions.
  shop.priceUnlockGold = buy.Find("Label")->GetComponent<eng::Text>();
  Clickable(buy, [&shop] { shop.UnlockGold(); });
  shop.unlockAds = &Action(frame, "Video", ui::kBlueFace, art::VideoIcon(), "FREE");
  Clickable(*shop.unlockAds, [&shop] { shop.UnlockAds(); });
  shop.spin = &Action(frame, "Spin", kPurpleFace, art::WheelFace(), "SPIN");
  Clickable(*shop.spin, [&shop] { shop.Spin(); });
  shop.eqiup = &Action(frame, "Equip", ui::kGreenFace, nullptr, "EQUIP");
  Clickable(*shop.eqiup, [&shop] { shop.Eqiup(); });
  // Markers: no button behind them.
  shop.eqiupped = &Action(frame, "Equipped", {0.36f, 0.38f, 0.46f, 1}, nullptr, "EQUIPPED");
  shop.winReward = &Action(frame, "WinReward", {0.8f, 0.55f, 0.1f, 1}, art::StarIcon(), "WIN MATCHES");
}

// The turning character and what shows it: a light and a camera that draws
// into the panel's preview rect, all under one root the panel switches on.
void BuildPreview(eng::Scene& scene, Shop& shop) {
  eng::Node& root = scene.CreateNode("ShopPreview", false);
  root.layer = layer::kShopPreview;
  shop.characterShop = &root;
  eng::Node& turn = root.CreateChild("Character");
  shop.characterRenderer = &turn;
  art::CharacterModel model = art::BuildCharacterModel(turn, "Renderer");
  // Must follow the building of the model: SetLayer reaches just the nodes that exist now, and the
  // preview camera draws nothing outside this layer.
  SetLayer(turn, layer::kShopPreview);
  shop.skineds = model.body;
  shop.headCharacter = model.hatBone;
  shop.handCharacter = model.weaponHand;
  shop.previewAnimator = &MakeCharacterAnimator(*model.root, model.rig);

  eng::Node& sun = root.CreateChild("Light");
  sun.SetLocalEulerAngles({35, 25, 0});
  auto& light = sun.AddComponent<eng::Light>();
  light.color = {1.0f, 0.97f, 0.9f, 1};
  light.intensity = 1.0f;
  // This belongs to the scene's RenderWorld, not to the preview root, so switching the root off
  // does not undo it.
  scene.Module<eng::RenderWorld>().ambientColor = {0.55f, 0.56f, 0.64f, 1};

  eng::Node& lens = root.CreateChild("Camera");
  // The character stands at the root's origin and the camera 5.8 in front of it. A tilt of 2
  // degrees drops the line of sight by about 0.2 over that distance, from 1.15 to roughly 0.95.
  lens.SetLocalPosition({0, 1.15f, -5.8f});
  lens.SetLocalEulerAngles({2, 0, 0});
  auto& cam = lens.AddComponent<eng::Camera>();
  cam.fieldOfView = 30.0f;
  // Clearing depth alone keeps the panel already drawn beneath, so the preview's blue well becomes
  // the backdrop, while depth left by earlier cameras can't hide the character.
  cam.clearFlags = eng::CameraClear::DepthOnly;
  cam.cullingMask = eng::LayerMask::Of(layer::kShopPreview);
  cam.isMain = false;
  cam.canvasOrder = kShopPreviewOrder;
  shop.previewCamera = &cam;
}

}  // namespace

Shop& BuildShopPanel(eng::Scene& scene, eng::Node& home) {
  eng::Node& root = scene.CreateNode("Shop", false);
  root.layer = layer::kUI;
  root.AddComponent<eng::Canvas>().sortOrder = kShopCanvasOrder;
  ui::AddImage(ui::Fill(root, "Dim"), nullptr, {0.02f, 0.03f, 0.1f, 0.45f});
  Shop& shop = root.AddComponent<Shop>();
  shop.home = &home;
  shop.dataShop = &art::ShopTable();
  // The sprites come before the frame because Tab reads spTabOff at once. Their literal sizes
  // repeat the tab rect and kCellSize, so change them together.
  shop.spTabOn = art::ButtonSprite(250, 100, kTabOn);
  shop.spTabOff = art::ButtonSprite(250, 100, kTabOff);
  shop.spSelectOff = art::PanelSprite(236, 236, 30, {0.93f, 0.95f, 1.0f, 1}, {0.55f, 0.62f, 0.85f, 1}, 4);
  // Same outer size as the unselected sprite, with a border of 10 in place of 4, so swapping the
  // two leaves the cell's size alone.
  shop.spSelectOn = art::PanelSprite(236, 236, 30, {1.0f, 0.97f, 0.82f, 1}, {1.0f, 0.72f, 0.1f, 1}, 10);
  shop.eleShopPrefab = CellTemplate(shop);

  eng::Node& frame = ui::Rect(root, "Popup", {0.5f, 0.5f}, {0, 0}, kFrameSize);
  ui::AddImage(frame, art::PanelSprite(static_cast<int>(kFrameSize.x), static_cast<int>(kFrameSize.y), 48, ui::kFrame,
                                       {1, 1, 1, 0.4f}, 7));
  shop.popup = &frame;
  shop.title = &Label(frame, "Title", {-470, 440}, {700, 90}, "HATS", 72, ui::kGold);
  shop.hatTab = &Tab(frame, "HatTab", -740, "HATS", shop, &Shop::Hat);
  shop.skinTab = &Tab(frame, "SkinTab", -470, "SKINS", shop, &Shop::Skin);
  shop.weaponTab = &Tab(frame, "WeaponTab", -200, "WEAPONS", shop, &Shop::Weapon);
  shop.weaponTab->node().SetActive(false);  // the shop shows it when it first opens

  eng::Node& view = ui::Rect(frame, "Grid", {0.5f, 0.5f}, kGridCentre, kGridSize);
  Well(view, kGridSize, 30);
  view.GetComponent<eng::Image>()->raycastTarget = true;  // drags anywhere in the grid scroll it
  view.AddComponent<eng::Mask>();
  auto& scroll = view.AddComponent<eng::ScrollView>();
  scroll.vertical = true;
  scroll.horizontal = false;
  shop.scroll = &scroll;
  // The three lists lie on top of each other in one view, and the scroll view moves whichever one
  // its content points to. It starts on the hats, in line with the title's first text.
  shop.hatContent = &GridContent(view, "Hats");
  shop.skinContent = &GridContent(view, "Skins");
  shop.weaponContent = &GridContent(view, "Weapons");
  scroll.content = shop.hatContent;

  eng::Node& preview = ui::Rect(frame, "Preview", {0.5f, 0.5f}, kPreviewCentre, kPreviewSize);
  Well(preview, kPreviewSize, 36, {0.55f, 0.72f, 0.95f, 1});
  // BuildPreview gives its camera no viewport, so the shop needs this rect to know where on the
  // screen the character belongs.
  shop.previewArea = preview.GetComponent<eng::RectTransform>();

  eng::Node& pill = ui::Rect(frame, "Gold", {0.5f, 0.5f}, {330, 425}, {360, 96});
  Well(pill, {360, 96}, 48);
  Picture(pill, "Icon", {-130, 0}, {80, 80}, art::CoinIcon());
  eng::Node& amount = ui::Rect(pill, "Amount", {0.5f, 0.5f}, {34, 0}, {250, 80});
  // Left aligned so the figure starts beside the coin: the box begins at 34 - 125 = -91 and the
  // coin ends at -130 + 40 = -90. Best fit shrinks long sums down to size 24.
  shop.gold = &ui::AddText(amount, "0", 52, ui::kGold, eng::TextAnchor::MiddleLeft);
  shop.gold->bestFit = true;
  shop.gold->minSize = 24;
  shop.gold->maxSize = 52;

  eng::Node& close = ui::Rect(frame, "Close", {0.5f, 0.5f}, {810, 425}, {120, 120});
  ui::AddImage(close, art::ButtonSprite(120, 120, kRedFace));
  Picture(close, "Cross", {0, 4}, {70, 70}, art::CloseIcon());
  Clickable(close, [&shop] { shop.Exit(); });

  BuildActions(frame, shop);
  BuildPreview(scene, shop);
  return shop;
}

}  // namespace content
