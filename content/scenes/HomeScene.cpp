/*
 * Builds the home scene: the manager root, a canvas with its backdrop, and the panels on and
 * around it. BuildHome creates the root and canvas at once and defers the rest as three steps that
 * must run in order, because each one reads pointers the step before it stored in MngHome. Each
 * panel builder lays out nodes, adds the panel's component and fills in that component's pointers
 * to its texts, buttons and images. Clicks are wired to call methods on those components, so this
 * code holds layout and wiring, while behaviour lives in the components.
 */
#include "content/scenes/HomeScene.h"

#include <array>
#include <string>

#include "content/art/HomeArt.h"
#include "content/art/Textures.h"
#include "content/scenes/MatchWiring.h"
#include "content/scenes/PadFocusRing.h"
#include "content/scenes/PaintAhead.h"
#include "content/scenes/SettingPanel.h"
#include "content/scenes/ShopPanel.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/WheelPanel.h"
#include "content/templates/GameArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "game/home/Home.h"
#include "game/home/HomeBack.h"
#include "game/home/HomeClaim.h"
#include "game/home/LuckyWheel.h"
#include "game/home/Messenge.h"
#include "game/home/MngHome.h"
#include "game/home/ModeUI.h"
#include "game/home/Profile.h"
#include "game/home/Shop.h"
#include "game/match/Tags.h"
#include "game/shell/Setting.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;

const Color kInk{0.1f, 0.12f, 0.26f, 1};
// UiKit has its own kWell and kGold, which other screens use. The ones here are separate
// constants, so a change there does not reach this screen.
const Color kWell{0.04f, 0.06f, 0.16f, 0.55f};
using ui::kFrame;
using ui::kGreenFace;
const Color kGold{1.0f, 0.86f, 0.2f, 1};
const Color kRedFace{0.9f, 0.3f, 0.28f, 1};
const Color kLockedTint{0.36f, 0.37f, 0.44f, 1};

// The position in kModes is the mode's index: BuildCard looks up its title and colour by it and
// passes the same number to ModeUI and the mode's picture. Reordering the entries would put titles
// on the wrong modes.
struct ModeLook {
  const char* title;
  Color face;
};
// Modes 2 and 3 are the green and the orange card the unlock messages name.
const std::array<ModeLook, 5> kModes{{{"EGG HUNT", {0.2f, 0.5f, 0.95f, 1}},
                                      {"BATTLE", {0.88f, 0.24f, 0.3f, 1}},
                                      {"BATTERIES", {0.16f, 0.66f, 0.3f, 1}},
                                      {"STATIONS", {1.0f, 0.56f, 0.1f, 1}},
                                      {"RACE", {0.55f, 0.3f, 0.86f, 1}}}};

constexpr Vec2 kCardSize{290, 560};
constexpr float kCardGap = 28;
// The strip sits this far below the middle on a 16:9 screen (the home screen
// puts it kStripAboveSettings over the settings button, which is this low).
// Wider screens scale it down by the fit factor (0.8 at 20:9): 100 keeps the
// 140-high button clear of the bottom edge there.
constexpr float kSettingsY = 100;

// Positions are offsets from the anchor to the centre of the rectangle. From a top right anchor
// {1, 1} both must be negative to stay on the screen.
eng::Node& Anchored(eng::Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, bool active = true) {
  return ui::Rect(parent, name, anchor, pos, size, active);
}

using ui::Picture;

using ui::Label;

// A label whose text shrinks (down to minSize) rather than run out of its box:
// counts grow with play ("Lose:1000", a four-digit diamond count).
eng::Text& FittedLabel(eng::Node& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text,
                       float fontSize, float minSize, Color color,
                       eng::TextAnchor align = eng::TextAnchor::MiddleCenter) {
  eng::Text& t = Label(parent, name, pos, size, text, fontSize, color, align);
  // The largest size equals the requested one, so a short text keeps its normal look and fitting
  // can only shrink it.
  t.bestFit = true;
  t.minSize = minSize;
  t.maxSize = fontSize;
  return t;
}

// Draws the panel behind a group but does not size the node, so `size` must match the size the
// node was made with. Its image takes no touches, so a well on a mode card leaves the press to the
// card's own button.
eng::Image& Well(eng::Node& n, Vec2 size, float radius, Color fill = kWell) {
  auto& img = ui::AddImage(
      n, art::PanelSprite(static_cast<int>(size.x), static_cast<int>(size.y), radius, fill, {1, 1, 1, 0.25f}, 3));
  img.raycastTarget = false;
  return img;
}

// The callbacks passed in capture their component by reference. That holds as long as the
// component sits on the button's own node or on one above it, as it does throughout this screen.
template <class F>
eng::Button& Clickable(eng::Node& n, F&& f) {
  auto& b = n.AddComponent<eng::Button>();
  b.onClick.AddListener(std::forward<F>(f));
  return b;
}

eng::Node& RoundButton(eng::Node& parent, const char* name, Vec2 anchor, Vec2 pos, eng::TexturePtr icon,
                       const char* label, Color face) {
  // The button starts switched off and has no click action yet; BuildCorners stores it in Home and
  // adds the action.
  eng::Node& b = Anchored(parent, name, anchor, pos, {140, 140}, false);
  ui::AddImage(b, art::ButtonSprite(140, 140, face));
  Picture(b, "Icon", {0, 12}, {92, 92}, std::move(icon));
  FittedLabel(b, "Label", {0, -48}, {128, 36}, label, 26, 16, Color::White());
  return b;
}

// --- the home screen ---

void BuildPriceBadge(eng::Node& card, ModeUI& mode) {
  // Same place and size as the card's figures, so the price covers the spot where wins and losses
  // would stand.
  eng::Node& badge = ui::Rect(card, "Price", {0.5f, 0.5f}, {0, -180}, {240, 140});
  Well(badge, {240, 140}, 28);
  Picture(badge, "Diamond", {-66, 24}, {64, 64}, art::DiamondIcon());
  // The markup colours only the first number; the price after the slash stays white.
  mode.diamondText = &FittedLabel(badge, "Count", {28, 24}, {150, 70}, "<color=#FFFF00>0</color>/5", 50, 24,
                                  Color::White(), eng::TextAnchor::MiddleLeft);
  eng::Node& bar = ui::Rect(badge, "Bar", {0.5f, 0.5f}, {0, -36}, {196, 30});
  ui::AddImage(bar, art::BarFrame(196, 30)).raycastTarget = false;
  // The fill is 184 by 20 inside a 196 by 30 frame, which leaves a rim of 6 at each end and 5
  // above and below. Filled with an amount of 0, the bar starts empty.
  eng::Node& fill = ui::Rect(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {184, 20});
  eng::Image& progress = ui::AddImage(fill, art::BarFill(184, 20, {0.3f, 0.85f, 1.0f, 1}));
  progress.raycastTarget = false;
  progress.type = eng::Image::Type::Filled;
  progress.fillMethod = eng::Image::FillMethod::Horizontal;
  progress.fillAmount = 0.0f;
  mode.diamondProgess = &progress;
}

ModeUI& BuildCard(eng::Node& strip, int index, float x) {
  // The lookup is unchecked, so `index` must be 0 to 4. BuildHomePanel's loop keeps to that range;
  // a sixth card needs a sixth entry in kModes first.
  const ModeLook& look = kModes[static_cast<size_t>(index)];
  // Modes 0 and 1 are built open. The others start with a darkened picture, a price badge and a
  // padlock.
  const bool alwaysOpen = index <= 1;
  eng::Node& card = ui::Rect(strip, "Mode" + std::to_string(index), {0.5f, 0.5f}, {x, 0}, kCardSize);
  ui::AddImage(card, art::CardFace(static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y), look.face));
  ModeUI& mode = card.AddComponent<ModeUI>();
  mode.index = index;
  Clickable(card, [&mode] { mode.Play(); });

  Label(card, "Title", {0, 224}, {262, 70}, look.title, 40, Color::White());
  mode.icon =
      &Picture(card, "Icon", {0, 30}, {200, 200}, art::ModeArt(index), alwaysOpen ? Color::White() : kLockedTint);

  eng::Node& figures = ui::Rect(card, "Figures", {0.5f, 0.5f}, {0, -180}, {240, 140});
  Well(figures, {240, 140}, 28);
  mode.winText = &FittedLabel(figures, "Win", {0, 30}, {224, 60}, "Win:0", 46, 22, {0.6f, 1.0f, 0.55f, 1});
  mode.loseText = &FittedLabel(figures, "Lose", {0, -32}, {224, 60}, "Lose:0", 46, 22, {1.0f, 0.72f, 0.7f, 1});
  // An open card leaves here without diamondText, diamondProgess and lockObj being set, so code
  // that goes through all the cards cannot count on them.
  if (alwaysOpen) return mode;

  // A locked card shows its price in place of the figures; the card shows
  // the figures (and drops the lock) once its mode is open.
  mode.winText->node().SetActive(false);
  mode.loseText->node().SetActive(false);
  BuildPriceBadge(card, mode);
  // Covers the icon exactly, at the same position and size. Shade and padlock hang under this one
  // node, so switching off lockObj removes both.
  eng::Node& lock = ui::Rect(card, "Lock", {0.5f, 0.5f}, {0, 30}, {200, 200});
  Picture(lock, "Shade", {0, 0}, {170, 170}, art::Disc(Color::White()), {0.05f, 0.05f, 0.12f, 0.55f});
  Picture(lock, "Padlock", {0, 0}, {120, 120}, art::LockIcon());
  mode.lockObj = &lock;
  return mode;
}

// A balance pill at the top right; a long figure shrinks to stay inside.
eng::Text& Balance(eng::Node& panel, const char* name, float x, eng::TexturePtr icon, Color color) {
  // The two pills must not meet: with a width of 340, gold at -580 spans -750 to -410 and diamond
  // at -210 spans -380 to -40, measured from the right edge. That leaves 30 between them, so
  // widening one means moving the other.
  eng::Node& pill = Anchored(panel, name, {1, 1}, {x, -74}, {340, 96});
  Well(pill, {340, 96}, 48);
  Picture(pill, "Icon", {-126, 0}, {84, 84}, std::move(icon));
  eng::Text& amount = Label(pill, "Amount", {34, 0}, {236, 80}, "0", 52, color, eng::TextAnchor::MiddleLeft);
  amount.bestFit = true;
  amount.minSize = 24;
  amount.maxSize = 52;
  return amount;
}

void BuildTopBar(eng::Node& panel, Home& home) {
  eng::Node& player = Anchored(panel, "Player", {0, 1}, {260, -74}, {460, 104});
  Well(player, {460, 104}, 52);
  Picture(player, "Avatar", {-178, 0}, {92, 92}, art::SkinIcon(0));
  // The name starts empty, as the balances below start at 0; Home receives pointers to all three
  // texts.
  eng::Text& name = Label(player, "Name", {52, 0}, {330, 80}, "", 46, Color::White(), eng::TextAnchor::MiddleLeft);
  name.bestFit = true;  // a long name shrinks to stay in its pill
  name.minSize = 22;
  name.maxSize = 46;
  home.nicknameText = &name;

  home.goldText = &Balance(panel, "Gold", -580, art::CoinIcon(), kGold);
  home.diamondText = &Balance(panel, "Diamond", -210, art::DiamondIcon(), {0.55f, 0.9f, 1.0f, 1});
}

// Each corner holds two buttons 140 wide, centred 110 and 270 from its side of the screen, which
// leaves 20 between them and 40 to the edge. The button must be stored in Home before Clickable
// uses it, since the call reads it back from there.
void BuildCorners(eng::Node& panel, Home& home) {
  // Shown by the home screen only when their panels are part of the scene.
  home.settingBtn =
      &RoundButton(panel, "Setting", {0, 0}, {110, kSettingsY}, art::SettingsIcon(), "SETTINGS", {0.3f, 0.4f, 0.7f, 1});
  Clickable(*home.settingBtn, [&home] { home.Setting(); });
  home.removeAdsBtn =
      &RoundButton(panel, "RemoveAds", {0, 0}, {270, kSettingsY}, art::VideoIcon(), "NO ADS", {0.9f, 0.3f, 0.3f, 1});
  Clickable(*home.removeAdsBtn, [&home] { home.NoAds(); });
  home.shopBtn =
      &RoundButton(panel, "Shop", {1, 0}, {-110, kSettingsY}, art::CoinIcon(), "SHOP", {0.95f, 0.6f, 0.15f, 1});
  Clickable(*home.shopBtn, [&home] { home.Shop(); });
  home.dancingWheelBtn =
      &RoundButton(panel, "LuckyWheel", {1, 0}, {-270, kSettingsY}, art::WheelFace(), "SPIN", {0.6f, 0.3f, 0.85f, 1});
  Clickable(*home.dancingWheelBtn, [&home] { home.LuckyWheel(); });
}

Home& BuildHomePanel(eng::Node& canvas) {
  eng::Node& panel = ui::Fill(canvas, "HomePanel");
  Home& home = panel.AddComponent<Home>();

  // The whole screen takes drags for the strip, so a thumb can scroll from anywhere.
  eng::Node& view = ui::Fill(panel, "Strip");
  // The image is invisible and is there only to give the view a surface that touches can hit.
  ui::AddImage(view, nullptr, Color::Clear());
  auto& scroll = view.AddComponent<eng::ScrollView>();
  scroll.horizontal = true;
  scroll.vertical = false;
  eng::Node& track = view.CreateChild("Track");
  track.layer = layer::kUI;
  auto& trackRect = track.AddComponent<eng::RectTransform>();
  // Anchored to the middle across and to both edges in height: the track is 1920 wide and as tall
  // as the view. It is what the scroll view moves, and the card strip rides on it.
  trackRect.Set({0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {1920, 0});
  scroll.content = &trackRect;
  home.scroll = &scroll;

  // Five cards and four gaps give 5 * 290 + 4 * 28 = 1562, which fits in the 1920 track. The first
  // card's centre is at -781 + 145 = -636 and each next one is 318 further right, so the third
  // lands on 0 and the row is centred. The count 5 also stands in the loop and in the size of
  // kModes, and all of them must change together.
  const float width = 5 * kCardSize.x + 4 * kCardGap;
  eng::Node& strip = ui::Rect(track, "ContentMode", {0.5f, 0.5f}, {0, -144}, {width, kCardSize.y});
  home.contentMode = &strip;
  for (int i = 0; i < 5; ++i) {
    const float x = -width * 0.5f + kCardSize.x * 0.5f + static_cast<float>(i) * (kCardSize.x + kCardGap);
    // Cards are added in index order, so modeUIs[i] is the card of mode i.
    home.modeUIs.push_back(&BuildCard(strip, i, x));
  }

  eng::Node& title = Anchored(panel, "Title", {0.5f, 1}, {0, -210}, {1200, 150});
  home.title = &title;
  // The shadow is made before the white text so that it lies behind it, 6 to the right and 8 down.
  eng::Text& shadow = Label(title, "Shadow", {6, -8}, {1200, 150}, "HUVARI RUSH", 128, {0.05f, 0.1f, 0.3f, 0.55f});
  shadow.raycastTarget = false;
  Label(title, "Text", {0, 0}, {1200, 150}, "HUVARI RUSH", 128, Color::White());

  BuildTopBar(panel, home);
  BuildCorners(panel, home);
  return home;
}

// --- the nickname panel ---

Profile& BuildProfilePanel(eng::Node& canvas) {
  eng::Node& root = ui::Fill(canvas, "ProfilePanel");
  // The panel starts closed, and it is switched off before Profile is added, so the component does
  // not join an active node while its popup and input field are still unset.
  root.SetActive(false);
  ui::AddImage(root, nullptr, {0.02f, 0.04f, 0.12f, 0.55f});
  Profile& profile = root.AddComponent<Profile>();
  eng::Node& frame = ui::Rect(root, "Popup", {0.5f, 0.5f}, {0, 20}, {1040, 640});
  ui::AddImage(frame, art::PanelSprite(1040, 640, 48, kFrame, {1, 1, 1, 0.4f}, 7));
  profile.popup = &frame;
  Picture(frame, "Avatar", {0, 250}, {190, 190}, art::SkinIcon(0));
  Label(frame, "Title", {0, 110}, {960, 90}, "WHAT'S YOUR NAME?", 64, Color::White());

  eng::Node& field = ui::Rect(frame, "Nickname", {0.5f, 0.5f}, {0, -20}, {700, 120});
  ui::AddImage(field, art::PanelSprite(700, 120, 30, {0.97f, 0.97f, 1.0f, 1}, {0.3f, 0.5f, 1.0f, 1}, 5));
  auto& input = field.AddComponent<eng::InputField>();
  eng::Node& textNode = ui::Fill(field, "Text");
  // The node fills the field, so a width of -60 means 60 narrower than the field: 640 of its 700,
  // with a margin of 30 at each side.
  textNode.GetComponent<eng::RectTransform>()->sizeDelta = {-60, 0};
  input.textComponent = &ui::AddText(textNode, "", 60, kInk, eng::TextAnchor::MiddleCenter);
  eng::Node& hintNode = ui::Fill(field, "Placeholder");
  input.placeholder = &ui::AddText(hintNode, "Type a name", 56, {0.55f, 0.57f, 0.65f, 1});
  profile.nickname = &input;
  // The number comes from Profile's own limit, so the hint stays right when that constant changes.
  Label(frame, "Hint", {0, -115}, {960, 50},
        "Up to " + std::to_string(Profile::kMaxNicknameLength) + " letters: rivals will see it above your head", 34,
        {0.75f, 0.78f, 0.9f, 1});

  eng::Node& ok = ui::Rect(frame, "Confirm", {0.5f, 0.5f}, {0, -230}, {380, 130});
  ui::AddImage(ok, art::ButtonSprite(380, 130, kGreenFace));
  Label(ok, "Label", {0, 6}, {360, 100}, "OK", 64, Color::White());
  Clickable(ok, [&profile] { profile.Confirm(); });
  return profile;
}

// --- the message popup ---

Messenge& BuildMessenge(eng::Scene& scene) {
  eng::Node& root = scene.CreateNode("Messenge", false);
  root.layer = layer::kUI;
  // Higher than the advert banner's canvas, which sorts at 10, so the popup and its dim cover the
  // banner too.
  root.AddComponent<eng::Canvas>().sortOrder = 20;
  ui::AddImage(ui::Fill(root, "Dim"), nullptr, {0.02f, 0.03f, 0.08f, 0.62f});
  Messenge& messenge = root.AddComponent<Messenge>();
  eng::Node& frame = ui::Rect(root, "Popup", {0.5f, 0.5f}, {0, 0}, {1040, 520});
  ui::AddImage(frame, art::PanelSprite(1040, 520, 48, kFrame, {1, 1, 1, 0.4f}, 7));
  messenge.popup = &frame;
  eng::Text& text = Label(frame, "Content", {0, 70}, {940, 260}, "", 60, Color::White());
  // The content is set at run time and may be a whole sentence, so it breaks into lines within the
  // 940 width.
  text.wrap = true;
  messenge.contentText = &text;

  eng::Node& yes = ui::Rect(frame, "Yes", {0.5f, 0.5f}, {0, -150}, {300, 130});
  ui::AddImage(yes, art::ButtonSprite(300, 130, kGreenFace));
  Picture(yes, "Tick", {0, 6}, {96, 96}, art::CheckIcon());
  Clickable(yes, [&messenge] { messenge.Yes(); });
  messenge.yes = &yes;
  // As built, the popup shows a single Yes in the middle. No waits hidden at kButtonSpread to the
  // left, for messages that need two answers.
  eng::Node& no = ui::Rect(frame, "No", {0.5f, 0.5f}, {-Messenge::kButtonSpread, -150}, {300, 130}, false);
  ui::AddImage(no, art::ButtonSprite(300, 130, kRedFace));
  Picture(no, "Cross", {0, 6}, {84, 84}, art::CloseIcon());
  Clickable(no, [&messenge] { messenge.No(); });
  messenge.no = &no;
  return messenge;
}

}  // namespace

void BuildHome(eng::Scene& scene) {
  // The root first: the panels find it when they wake.
  eng::Node& root = scene.CreateNode("MngHome");
  MngHome& mng = root.AddComponent<MngHome>();
  root.AddComponent<HomeBack>();
  // Set before any step is deferred, because the last step dereferences it to build the wheel.
  mng.dataShop = &gameart::ShopTable();

  eng::Node& canvas = scene.CreateNode("HomeCanvas");
  canvas.layer = layer::kUI;
  canvas.AddComponent<eng::Canvas>();
  ui::AddImage(ui::Fill(canvas, "Backdrop"), art::HomeBackdrop()).raycastTarget = false;
  // The panels are built in steps, one a frame under a background load, so
  // the loading bar moves; an immediate load runs them at once.
  scene.DeferBuildStep([m = &mng, c = &canvas](eng::Scene&) { m->home = &BuildHomePanel(*c); });
  // Needs the first step's result: it dereferences m->home straight away, and the settings and
  // shop panels are both given the home node.
  scene.DeferBuildStep([m = &mng, c = &canvas](eng::Scene& s) {
    Home& home = *m->home;
    Profile& profile = BuildProfilePanel(*c);
    home.profile = &profile;
    m->profile = &profile;
    Setting& setting = BuildSettingPanel(*c, false);
    setting.home = &home.node();
    m->setting = &setting;
    m->messenge = &BuildMessenge(s);
    Messenge* messenge = m->messenge;
    // When the settings panel refuses a nickname, the reason it sends becomes the text of the
    // message popup. The popup therefore has to exist before this connection is made.
    setting.nicknameRefused.Connect(messenge, [messenge](const std::string& why) { messenge->Init(why); });
    m->shop = &BuildShopPanel(s, home.node());
    HoldTimeUnderAdverts(s, m->node());
  });
  // Runs last because it uses the home panel from the first step and the shop from the second.
  scene.DeferBuildStep([m = &mng](eng::Scene& s) {
    LuckyWheel& wheel = BuildWheelPanel(s, m->home->node(), *m->dataShop);
    m->luckyWheel = &wheel;
    m->claimReward = &BuildHomeClaim(s);
    // The shop's spin button: the shop has closed itself, the wheel opens.
    m->shop->wheelAsked.Connect(&wheel, [&wheel] { wheel.node().SetActive(true); });
    BuildPadFocus(s);
  });
  PaintAheadInSteps(scene);
}

}  // namespace content
