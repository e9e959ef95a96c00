/*
 * Builds the match's result screens as separate canvases: victory at sort order 10, revive at 11
 * and the skin reward at 12, so a later one covers an earlier one. Each builder takes an inactive
 * root and a frame from PanelCanvas, puts its logic component on the root and hangs the widgets
 * under the frame. Pointers to the widgets the component works with are stored in it, and button
 * clicks call back into it. BuildResultPanels runs the three builders, then links the reward popup
 * to the victory panel.
 */
#include "content/scenes/ResultPanels.h"

#include <string>

#include "content/art/Textures.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/base/TextUIOverflow.h"
#include "game/match/Tags.h"
#include "game/results/ClaimReward.h"
#include "game/results/Revive.h"
#include "game/results/Win.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;

using ui::kBlueFace;
using ui::kFrame;
using ui::kGold;
using ui::kGreenFace;
using ui::kGreyText;
using ui::kWell;
const Color kInk{0.16f, 0.1f, 0.3f, 1};

// A canvas above the HUD with the match dimmed behind a rounded frame; the
// backdrop swallows touches so nothing of the match below can be pressed.
eng::Node& PanelCanvas(eng::Scene& scene, const char* name, int sortOrder, Vec2 size, eng::Node*& frame) {
  // The root starts inactive, so the caller can add its component and fill in the pointers before
  // anything shows. The root is returned for that component, while `frame` receives the node that
  // holds the visible content.
  eng::Node& root = scene.CreateNode(name, false);
  root.layer = layer::kUI;
  root.AddComponent<eng::Canvas>().sortOrder = sortOrder;
  ui::AddImage(ui::Fill(root, "Dim"), nullptr, {0.02f, 0.03f, 0.08f, 0.62f});
  eng::Node& f = ui::Rect(root, "Popup", {0.5f, 0.5f}, {0, 0}, size);
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  ui::AddImage(f, art::PanelSprite(w, h, 48, kFrame, {1, 1, 1, 0.4f}, 7));
  frame = &f;
  return root;
}

using ui::Picture;

using ui::Label;

// A glossy button; the label and any pictures are its children.
eng::Node& ButtonFace(eng::Node& parent, const char* name, Vec2 pos, Vec2 size, Color face, bool active = true) {
  // The sprite is painted at the rect's own size, so the face is not stretched; a fractional size
  // would be cut to whole pixels.
  eng::Node& b = ui::Rect(parent, name, {0.5f, 0.5f}, pos, size, active);
  ui::AddImage(b, art::ButtonSprite(static_cast<int>(size.x), static_cast<int>(size.y), face));
  b.AddComponent<eng::Button>();
  return b;
}

// A quiet text button for declining, hidden until its panel shows it.
eng::Node& TextButton(eng::Node& parent, const char* name, Vec2 pos, const std::string& label) {
  eng::Node& b = ui::Rect(parent, name, {0.5f, 0.5f}, pos, {420, 90}, false);
  // A faint pill so the touch area reads as a button.
  ui::AddImage(b, art::PanelSprite(420, 90, 45, {1, 1, 1, 0.08f}, {1, 1, 1, 0.3f}, 3));
  b.AddComponent<eng::Button>();
  Label(b, "Label", {0, 2}, {420, 80}, label, 44, kGreyText);
  return b;
}

// The node must already carry a Button, as those from ButtonFace and TextButton do: the lookup is
// used without a null check.
template <class F>
void OnClick(eng::Node& button, F&& f) {
  button.GetComponent<eng::Button>()->onClick.AddListener(std::forward<F>(f));
}

// --- victory ---

void BuildLadder(eng::Node& frame, Win& win) {
  // The skin being earned shows whole as a dark shadow that its colours fill up from the bottom.
  eng::Node& block = ui::Rect(frame, "Progress", {0.5f, 0.5f}, {0, 190}, {860, 190});
  ui::AddImage(block, art::PanelSprite(860, 190, 36, kWell, {1, 1, 1, 0.18f}, 4)).raycastTarget = false;
  Picture(block, "Halo", {-300, 0}, {178, 178}, art::Disc(Color::White()), {1, 1, 1, 0.12f});
  // Shadow and icon share one sprite, place and size, and the icon is added second so that it
  // covers the shadow exactly. Moving or resizing one without the other would break the fill
  // effect.
  win.shadowReward = &Picture(block, "Shadow", {-300, 0}, {160, 160}, art::SkinIcon(0), {0.2f, 0.22f, 0.36f, 1});
  eng::Image& icon = Picture(block, "Icon", {-300, 0}, {160, 160}, art::SkinIcon(0));
  icon.type = eng::Image::Type::Filled;
  icon.fillMethod = eng::Image::FillMethod::Vertical;
  icon.fillOrigin = eng::Image::kOriginBottom;
  // At 0 nothing of the coloured icon is drawn and the whole shadow shows. At 0.5 the lower 80 of
  // its 160 units would be in colour.
  icon.fillAmount = 0.0f;
  win.iconReward = &icon;
  Label(block, "Caption", {90, 38}, {560, 70}, "NEW SKIN PROGRESS", 46, Color::White());
  win.percentReward = &Label(block, "Percent", {90, -40}, {560, 80}, "0%", 70, kGold);
}

void BuildEarnings(eng::Node& frame, Win& win) {
  eng::Node& row = ui::Rect(frame, "Earned", {0.5f, 0.5f}, {0, 35}, {860, 110});
  Picture(row, "CoinIcon", {-260, 0}, {96, 96}, art::CoinIcon());
  // Left alignment keeps the figure beside its coin however many digits it has: the box spans -210
  // to 50, and the coin ends at -212.
  win.textGold = &Label(row, "Gold", {-80, 0}, {260, 100}, "600", 84, kGold, eng::TextAnchor::MiddleLeft);
  Picture(row, "DiamondIcon", {200, 0}, {92, 92}, art::DiamondIcon());
  Label(row, "Plus", {282, 0}, {60, 100}, "+", 70, Color::White());
  // Its scene text is the grant (outside the race, and what the race grants).
  win.textDiamond =
      &Label(row, "Diamond", {360, 0}, {100, 100}, "1", 84, {0.55f, 0.9f, 1.0f, 1}, eng::TextAnchor::MiddleLeft);
}

void BuildStrip(eng::Node& frame, Win& win) {
  // The arrow rides at y -61.2 in this node's space, over the strip.
  eng::Node& wheel = ui::Rect(frame, "Wheel", {0.5f, 0.5f}, {0, -40}, {900, 260});
  eng::Node& strip = ui::Rect(wheel, "Strip", {0.5f, 0.5f}, {0, -150}, {822, 96});
  ui::AddImage(strip, art::MultiplierBar(822, 96)).raycastTarget = false;
  // Zone centres from left to right, about 165 apart on the 822 wide strip. The 150 wide markers
  // leave a gap: the middle one ends at 75 and the next begins at 90.
  const float centres[5] = {-329.5f, -165.0f, 0.0f, 165.0f, 329.5f};
  const char* labels[5] = {"x2", "x3", "x4", "x5", "x2"};
  for (int k = 0; k < 5; ++k) {
    eng::Node& marker = ui::Rect(strip, "Zone" + std::to_string(k), {0.5f, 0.5f}, {centres[k], 0}, {150, 90});
    ui::AddText(marker, labels[k], 56, Color::White());
    // Index k counts zones from the left, so the centres, the labels and this array must keep the
    // same order.
    win.lvRewardGold[static_cast<size_t>(k)] = &marker;
  }
  // The start position uses Win's own constants, so the picture and the sweep agree on where the
  // arrow travels. The strip's top edge is at -150 + 48 = -102, and the arrow, 84 high at -61.2,
  // reaches down to -103.2, just touching it.
  eng::Node& arrow = ui::Rect(wheel, "Arrow", {0.5f, 0.5f}, {-Win::kSweepEnd, Win::kArrowY}, {84, 84});
  ui::AddImage(arrow, art::PointerIcon()).raycastTarget = false;
  win.arrowWheel = &arrow;
}

// In frame units the strip ends at -40 - 150 - 48 = -238 and the claim button begins at -245. That
// button ends at -375, the decline button covers -383 to -473, and the frame ends at -505, so
// there is little room to enlarge any of them.
void BuildClaim(eng::Node& frame, Win& win) {
  // Claim and no-thanks stand clear of the strip above and of the panel's border below.
  eng::Node& claim = ButtonFace(frame, "Claim", {0, -310}, {640, 130}, kGreenFace);
  Picture(claim, "Video", {-258, 6}, {92, 92}, art::VideoIcon());
  Label(claim, "Label", {-105, 6}, {200, 100}, "CLAIM", 58, Color::White());
  Picture(claim, "Coin", {52, 6}, {64, 64}, art::CoinIcon());
  // Widens with the figure: its left edge stays put, beside the coin.
  eng::Node& amount = ui::Rect(claim, "Amount", {0.5f, 0.5f}, {92, 6}, {160, 100});
  // Replaces the centred pivot with one on the left edge. Centred at 92, the 160 wide box would
  // begin at 12 and lie over the coin, which covers 20 to 84; now it begins at 92 and grows to the
  // right.
  amount.GetComponent<eng::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {92, 6}, {160, 100});
  auto& text = ui::AddText(amount, "1200", 58, kGold, eng::TextAnchor::MiddleLeft);
  auto& fit = amount.AddComponent<TextUIOverflow>();
  fit.text = &text;
  // The panel is given the fitting component rather than the bare text, so the width can follow
  // the figure.
  win.textGoldReward = &fit;
  // `win` is a reference, so the capture refers to the component itself and stays valid after this
  // function returns. The component sits on the root above the button, so both belong to the same
  // canvas.
  OnClick(claim, [&win] { win.ClaimReward(); });
  eng::Node& no = TextButton(frame, "NoThanks", {0, -428}, "NO THANKS");
  OnClick(no, [&win] { win.NoThanks(); });
  win.noThanks = &no;
}

Win& BuildWinPanel(eng::Scene& scene) {
  eng::Node* frame = nullptr;
  eng::Node& root = PanelCanvas(scene, "Win", 10, {1200, 1010}, frame);
  Win& win = root.AddComponent<Win>();
  win.popup = frame;
  // A gold ribbon behind the headline; the race writes its place under the word in red.
  eng::Node& ribbon = ui::Rect(*frame, "Ribbon", {0.5f, 0.5f}, {0, 395}, {780, 180});
  ui::AddImage(ribbon, art::ButtonSprite(780, 180, {1.0f, 0.8f, 0.16f, 1})).raycastTarget = false;
  win.title = &Label(*frame, "Title", {0, 400}, {1100, 190}, "<size=116>VICTORY</size>", 70, kInk);
  // Size 70 is meant for the second line, as the tag raises just the headline word to 116. Spacing
  // below 1 draws the two lines together so they fit the ribbon.
  win.title->lineSpacing = 0.85f;
  BuildLadder(*frame, win);
  BuildEarnings(*frame, win);
  BuildStrip(*frame, win);
  BuildClaim(*frame, win);
  return win;
}

// --- revive and defeat ---

Revive& BuildRevivePanel(eng::Scene& scene) {
  eng::Node* frame = nullptr;
  eng::Node& root = PanelCanvas(scene, "Revive", 11, {1100, 760}, frame);
  Revive& revive = root.AddComponent<Revive>();
  revive.popup = frame;
  revive.title = &Label(*frame, "Title", {0, 250}, {1000, 180}, "TIME'S UP!", 116, {1.0f, 0.38f, 0.3f, 1});

  // This button and GetDiamond below have the same place and size and both start hidden. They are
  // alternatives: showing both at once would stack them, and the upper one would take the touches.
  eng::Node& more = ButtonFace(*frame, "ReviveBtn", {0, 10}, {440, 230}, kGreenFace, false);
  Picture(more, "Video", {-150, 50}, {84, 84}, art::VideoIcon());
  Label(more, "Label", {30, 50}, {300, 90}, "REVIVE", 60, Color::White());
  Label(more, "Bonus", {0, -45}, {400, 80}, "+20 SECONDS", 48, kGold);
  OnClick(more, [&revive] { revive.ReviveBtn(); });
  revive.revive = &more;

  eng::Node& gem = ButtonFace(*frame, "GetDiamond", {0, 10}, {440, 230}, kBlueFace, false);
  Picture(gem, "Video", {-150, 50}, {84, 84}, art::VideoIcon());
  Label(gem, "Label", {30, 50}, {300, 90}, "GET", 60, Color::White());
  Picture(gem, "Diamond", {-40, -45}, {70, 70}, art::DiamondIcon());
  Label(gem, "Bonus", {40, -45}, {120, 80}, "+1", 52, Color::White());
  OnClick(gem, [&revive] { revive.GetDiamond(); });
  revive.getDiamond = &gem;

  // Starts hidden like the two offers, so the panel has to show it before the player can decline.
  eng::Node& no = TextButton(*frame, "NoThanks", {0, -250}, "NO THANKS");
  OnClick(no, [&revive] { revive.NoThanks(); });
  revive.noThank = &no;
  return revive;
}

// --- reward claim ---

ClaimReward& BuildClaimPopup(eng::Scene& scene, const DataShop& shop) {
  eng::Node* frame = nullptr;
  // Above the victory panel it opens over.
  eng::Node& root = PanelCanvas(scene, "ClaimReward", 12, {900, 860}, frame);
  ClaimReward& claim = root.AddComponent<ClaimReward>();
  claim.popup = frame;
  // Keeps the address, not a copy, so the shop data must outlive the popup.
  claim.dataShop = &shop;
  Label(*frame, "Title", {0, 330}, {820, 140}, "NEW SKIN!", 100, kGold);
  Picture(*frame, "Rays", {0, 60}, {520, 520}, art::StarIcon(), {1, 1, 1, 0.35f});
  Picture(*frame, "Glow", {0, 60}, {330, 330}, art::Disc(Color::White()), {1, 0.95f, 0.6f, 0.25f});
  eng::Node& holder = ui::Rect(*frame, "Holder", {0.5f, 0.5f}, {0, 52}, {300, 300});
  eng::Node& icon = ui::Rect(holder, "Icon", {0.5f, 0.5f}, {0, 8}, {267, 267});
  claim.iconReward = &ui::AddImage(icon, art::SkinIcon(0));
  claim.iconReward->raycastTarget = false;

  // GetIt, marked with a video picture, and the plain ClaimIt share one spot and both start
  // hidden, so one of them at a time should be shown.
  eng::Node& get = ButtonFace(*frame, "GetIt", {0, -240}, {520, 140}, kGreenFace, false);
  Picture(get, "Video", {-160, 6}, {90, 90}, art::VideoIcon());
  Label(get, "Label", {40, 6}, {320, 100}, "GET IT", 60, Color::White());
  OnClick(get, [&claim] { claim.GetIt(); });
  claim.getIt = &get;

  eng::Node& take = ButtonFace(*frame, "ClaimIt", {0, -240}, {520, 140}, kGreenFace, false);
  Label(take, "Label", {0, 6}, {480, 100}, "CLAIM", 60, Color::White());
  OnClick(take, [&claim] { claim.Claim(); });
  claim.claimIt = &take;

  eng::Node& lose = TextButton(*frame, "LoseIt", {0, -365}, "NO, THANKS");
  OnClick(lose, [&claim] { claim.LoseIt(); });
  claim.loseIt = &lose;
  return claim;
}

}  // namespace

ResultPanels BuildResultPanels(eng::Scene& scene, const DataShop& shop) {
  ResultPanels panels;
  panels.win = &BuildWinPanel(scene);
  panels.revive = &BuildRevivePanel(scene);
  panels.claimReward = &BuildClaimPopup(scene, shop);
  // Possible only once both panels exist, hence after the builders. The victory panel reaches the
  // popup through this pointer.
  panels.win->claimReward = panels.claimReward;
  return panels;
}

}  // namespace content
