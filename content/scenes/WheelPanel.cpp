/*
 * Builds the lucky wheel panel and the claim popup, each on its own canvas that starts inactive.
 * Each builder adds the game component to the root first, then creates the parts and stores
 * pointers to them in its fields. Buttons call back into that component through lambdas holding a
 * reference to it. The sector and milestone tables in wheel:: decide what is written on the disc
 * and where the rewards stand along the bar, so the layout here has to agree with them.
 */
#include "content/scenes/WheelPanel.h"

#include <cmath>
#include <string>

#include "content/art/Textures.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/home/HomeClaim.h"
#include "game/home/LuckyWheel.h"
#include "game/match/Tags.h"
#include "game/shop/DataShop.h"
#include "game/shop/Wheel.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;
using ui::Label;
using ui::Picture;

constexpr Vec2 kFrameSize{1800, 1000};
constexpr Vec2 kDiscCentre{-430, -10};
constexpr float kDisc = 780, kLabelRadius = 250;
constexpr Vec2 kButtonsCentre{560, 10};
constexpr Vec2 kBarCentre{440, -330};
const Color kPurpleFace{0.6f, 0.3f, 0.85f, 1};
const Color kInk{0.12f, 0.1f, 0.25f, 1};

// The callable is kept by the button. Those in this file hold a reference to the component on the
// panel's root, which stands above the buttons in the same tree.
template <class F>
eng::Button& Clickable(eng::Node& n, F&& f) {
  auto& b = n.AddComponent<eng::Button>();
  b.onClick.AddListener(std::forward<F>(f));
  return b;
}

eng::Image& Well(eng::Node& n, Vec2 size, float radius, Color fill = ui::kWell) {
  auto& img = ui::AddImage(
      n, art::PanelSprite(static_cast<int>(size.x), static_cast<int>(size.y), radius, fill, {1, 1, 1, 0.25f}, 3));
  img.raycastTarget = false;
  return img;
}

// The root is created inactive, so a panel can be filled with parts before anything of it shows.
eng::Node& Canvas(eng::Scene& scene, const char* name, int order) {
  eng::Node& root = scene.CreateNode(name, false);
  root.layer = layer::kUI;
  root.AddComponent<eng::Canvas>().sortOrder = order;
  return root;
}

// Sector k spans 45k..45k+45 degrees clockwise from the top of the disc
// picture; the pointer at the top then names the sector the angle selects.
Vec2 SectorPoint(int k, float radius) {
  // The extra 22.5 degrees aim at the sector's middle. Sine gives x and cosine gives y because the
  // angle runs clockwise from the top: at radius 250, sector 0 lands at about (96, 231) and sector
  // 2 at about (231, -96).
  const float a = (45.0f * static_cast<float>(k) + 22.5f) * 3.14159265f / 180.0f;
  return {std::sin(a) * radius, std::cos(a) * radius};
}

void BuildDisc(eng::Node& frame, LuckyWheel& wheel, const DataShop& shop) {
  eng::Node& holder = ui::Rect(frame, "Wheel", {0.5f, 0.5f}, kDiscCentre, {kDisc, kDisc});
  Picture(holder, "Shadow", {10, -14}, {kDisc, kDisc}, art::Disc(Color::White()), {0, 0, 0, 0.3f});
  eng::Node& disc = ui::Rect(holder, "Spin", {0.5f, 0.5f}, {0, 0}, {kDisc, kDisc});
  ui::AddImage(disc, art::WheelFace()).raycastTarget = false;
  wheel.spin = &disc;
  // Maps a sector to its slot in wheel.gem, with -1 where it has none. A sector without a hat must
  // have a real slot here, because the value is cast to size_t and used as an index unchecked.
  static constexpr int kGemOfSector[wheel::kSectors] = {4, -1, 3, -1, 2, -1, 1, 0};
  for (int k = 0; k < wheel::kSectors; ++k) {
    const wheel::Sector& s = wheel::Sectors()[static_cast<size_t>(k)];
    const Vec2 at = SectorPoint(k, kLabelRadius);
    // One upright group per sector: its icon over its figure.
    eng::Node& group = ui::Rect(disc, "Sector" + std::to_string(k), {0.5f, 0.5f}, at, {170, 150});
    // Pushed in sector order, so text[k] belongs to sector k. The groups are children of the disc
    // and travel round with it.
    wheel.text.push_back(&group);
    if (s.hat < 0) {
      wheel.gem[static_cast<size_t>(kGemOfSector[k])] =
          &Picture(group, "Gold", {0, 30}, {76, 76}, art::CoinIcon()).node();
      Label(group, "Text", {0, -34}, {160, 60}, std::to_string(s.gold), 48, kInk).raycastTarget = false;
    } else {
      const auto p = static_cast<size_t>(LuckyWheel::HatPicture(s.hat));
      // A hat number beyond the icon list gives an empty picture instead of a read past the end.
      const eng::TexturePtr icon =
          static_cast<size_t>(s.hat) < shop.hatIcon.size() ? shop.hatIcon[static_cast<size_t>(s.hat)] : nullptr;
      wheel.hat[p] = &Picture(group, "Hat", {0, 0}, {130, 130}, icon).node();
      // A hat sector also carries a coin and a gold figure, laid out as in the gold sectors but
      // hidden. The wheel can then turn the prize from hat to gold by switching nodes, with
      // nothing to rebuild.
      wheel.gemHat[p] = &Picture(group, "Gold", {0, 30}, {76, 76}, art::CoinIcon()).node();
      eng::Text& label = Label(group, "Text", {0, -34}, {160, 60}, std::to_string(s.gold), 48, Color::White());
      label.raycastTarget = false;
      wheel.textHat[p] = &label.node();
      wheel.gemHat[p]->SetActive(false);
      wheel.textHat[p]->SetActive(false);
    }
  }
  // The pointer over the top of the disc.
  Picture(holder, "Pointer", {0, kDisc * 0.5f + 10}, {110, 110}, art::PointerIcon())
      .node()
      .SetLocalEulerAngles({0, 0, 0});
}

// The free button and the ads button share one place, and the free one starts visible, so whoever
// shows one must hide the other. The countdown box sits 170 higher, which leaves a gap of 20 above
// them.
void BuildButtons(eng::Node& frame, LuckyWheel& wheel) {
  eng::Node& well = ui::Rect(frame, "FreeTime", {0.5f, 0.5f}, {kButtonsCentre.x, kButtonsCentre.y + 170}, {440, 150});
  Well(well, {440, 150}, 30);
  wheel.textFreeSpin = &Label(well, "Text", {0, 0}, {420, 140}, wheel::CountdownText(0), 52, Color::White());
  wheel.textFreeSpin->raycastTarget = false;

  eng::Node& free = ui::Rect(frame, "FreeSpin", {0.5f, 0.5f}, kButtonsCentre, {440, 150});
  ui::AddImage(free, art::ButtonSprite(440, 150, ui::kGreenFace));
  Label(free, "Label", {0, 6}, {400, 120}, "FREE SPIN", 64, Color::White());
  Clickable(free, [&wheel] { wheel.FreeSpin(); });
  wheel.freeSpinBtn = &free;

  eng::Node& ads = ui::Rect(frame, "AdsSpin", {0.5f, 0.5f}, kButtonsCentre, {440, 150}, false);
  ui::AddImage(ads, art::ButtonSprite(440, 150, kPurpleFace));
  Picture(ads, "Video", {-150, 6}, {90, 90}, art::VideoIcon());
  Label(ads, "Label", {10, 6}, {220, 110}, "SPIN", 64, Color::White());
  Picture(ads, "Diamond", {150, 6}, {64, 64}, art::DiamondIcon());
  Label(ads, "Plus", {150, -44}, {120, 40}, "+1", 34, Color::White());
  Clickable(ads, [&wheel] { wheel.AdsSpin(); });
  wheel.adsSpinBtn = &ads;
}

void BuildBar(eng::Node& frame, LuckyWheel& wheel, const DataShop& shop) {
  eng::Node& bar = ui::Rect(frame, "RewardBar", {0.5f, 0.5f}, kBarCentre, {700, 300});
  // The bar runs from -340 to 107.4 within its node. Slots are placed by wheel::MarkerX, so these
  // two numbers must match its scale or the rewards drift away from the fill.
  const float width = 447.4f, left = -340.0f;
  eng::Node& back = ui::Rect(bar, "Back", {0.5f, 0.5f}, {left + width * 0.5f, -78}, {width + 24, 48});
  ui::AddImage(back, art::BarFrame(static_cast<int>(width) + 24, 48)).raycastTarget = false;
  eng::Node& fillNode = ui::Rect(bar, "Fill", {0.5f, 0.5f}, {left + width * 0.5f, -78}, {width, 32});
  eng::Image& fill = ui::AddImage(fillNode, art::BarFill(static_cast<int>(width), 32, {1.0f, 0.78f, 0.15f, 1}));
  fill.raycastTarget = false;
  // A filled image shows the share given by fillAmount, from 0 to 1, so progress needs no change
  // to the rect. It starts empty.
  fill.type = eng::Image::Type::Filled;
  fill.fillMethod = eng::Image::FillMethod::Horizontal;
  fill.fillAmount = 0;
  wheel.fillAccumulate = &fill;

  // In milestone order, since m indexes this array as well as wheel::Milestones: hat 3, then skins
  // 4 and 1. A list too short for its index gives an empty picture.
  const eng::TexturePtr sprites[3] = {shop.hatIcon.size() > 3 ? shop.hatIcon[3] : nullptr,
                                      shop.skinIcon.size() > 4 ? shop.skinIcon[4] : nullptr,
                                      shop.skinIcon.size() > 1 ? shop.skinIcon[1] : nullptr};
  for (int m = 0; m < 3; ++m) {
    const int count = wheel::Milestones()[static_cast<size_t>(m)].count;
    const float x = wheel::MarkerX(count);
    eng::Node& slot = ui::Rect(bar, "Milestone" + std::to_string(m), {0.5f, 0.5f}, {x, 30}, {104, 104});
    Well(slot, {104, 104}, 26, {0.95f, 0.96f, 1.0f, 0.95f});
    eng::Image& icon = Picture(slot, "Icon", {0, 0}, {92, 92}, sprites[m]);
    // Picture lets touches through, but this icon is itself the button and has to catch them.
    icon.raycastTarget = true;
    wheel.iconReward[static_cast<size_t>(m)] = &icon;
    // The index is captured by value because m is gone once the loop ends, long before a click.
    Clickable(icon.node(), [&wheel, m] { wheel.ClaimReward(m); });
    eng::Node& tick = Picture(slot, "Tick", {34, -34}, {56, 56}, art::CheckIcon()).node();
    tick.SetActive(false);
    wheel.objCheckReward[static_cast<size_t>(m)] = &tick;
    Label(slot, "Count", {0, -70}, {80, 36}, std::to_string(count), 30, ui::kGold).raycastTarget = false;
  }
  // The number 20 is written out in both the position and the text, so a change to that milestone
  // has to be repeated here.
  eng::Text& note =
      Label(bar, "Note", {wheel::MarkerX(20) + 60, 136}, {360, 50}, "Reach 20 for a new skin!", 32, Color::White());
  note.raycastTarget = false;
  wheel.textNoteTibo = &note.node();

  // Starts at the bar's left end, in step with the empty fill and the count of 0.
  eng::Node& marker = ui::Rect(bar, "Marker", {0.5f, 0.5f}, {left, -78}, {70, 70});
  ui::AddImage(marker, art::Disc(Color::White()), {0.2f, 0.5f, 0.95f, 1}).raycastTarget = false;
  wheel.textFillCur = &Label(marker, "Count", {0, 0}, {66, 60}, "0", 38, Color::White());
  wheel.textFillCur->raycastTarget = false;
}

void BuildDancer(eng::Node& frame, LuckyWheel& wheel) {
  eng::Node& stage = ui::Rect(frame, "Character", {0.5f, 0.5f}, {160, 90}, {340, 420});
  wheel.characterWheel = &stage;
  Picture(stage, "Floor", {0, -170}, {260, 60}, art::Disc(Color::White()), {0, 0, 0, 0.25f});
  eng::Node& holder = ui::Rect(stage, "Renderer", {0.5f, 0.5f}, {0, -170}, {10, 10});
  wheel.rendererHuvari = &holder;
  // The position in characterWheelRenderer is not the skin number: index 1 holds skin 2 and index
  // 3 holds skin 5. The dancers start hidden.
  for (int s : {0, 2, 3, 5}) {
    eng::Node& dancer = ui::Rect(holder, "Dancer" + std::to_string(s), {0.5f, 0.5f}, {0, 0}, {10, 10}, false);
    Picture(dancer, "Body", {0, 160}, {320, 320}, art::SkinIcon(s)).raycastTarget = false;
    wheel.characterWheelRenderer.push_back(&dancer);
  }
  // Two bare nodes that mark positions. This one is at the top edge of the 320 high body picture,
  // whose lower edge rests on the holder. The other is at the same x, 200 above it in the frame.
  wheel.topHuvari = &ui::Rect(holder, "Top", {0.5f, 0.5f}, {0, 320}, {4, 4});
  wheel.top = &ui::Rect(frame, "Top", {0.5f, 0.5f}, {160, 440}, {4, 4});
}

}  // namespace

// The wheel keeps the addresses of home and shop, so both must outlive the panel. The component
// has to exist before the Build helpers run, since they write into it.
LuckyWheel& BuildWheelPanel(eng::Scene& scene, eng::Node& home, const DataShop& shop) {
  eng::Node& root = Canvas(scene, "LuckyWheel", kWheelCanvasOrder);
  ui::AddImage(ui::Fill(root, "Dim"), nullptr, {0.02f, 0.03f, 0.1f, 0.5f});
  LuckyWheel& wheel = root.AddComponent<LuckyWheel>();
  wheel.home = &home;
  wheel.dataShop = &shop;
  eng::Node& frame = ui::Rect(root, "Popup", {0.5f, 0.5f}, {0, 0}, kFrameSize);
  ui::AddImage(frame, art::PanelSprite(static_cast<int>(kFrameSize.x), static_cast<int>(kFrameSize.y), 48, ui::kFrame,
                                       {1, 1, 1, 0.4f}, 7));
  wheel.popup = &frame;
  Label(frame, "Title", {560, 420}, {600, 100}, "LUCKY WHEEL", 76, ui::kGold).raycastTarget = false;

  BuildDisc(frame, wheel, shop);
  BuildDancer(frame, wheel);
  BuildButtons(frame, wheel);
  BuildBar(frame, wheel, shop);

  eng::Node& gold = ui::Rect(frame, "Gold", {0.5f, 0.5f}, {560, 330}, {340, 90});
  Well(gold, {340, 90}, 45);
  Picture(gold, "Icon", {-126, 0}, {76, 76}, art::CoinIcon());
  wheel.textGold = &Label(gold, "Amount", {34, 0}, {236, 76}, "0", 50, ui::kGold, eng::TextAnchor::MiddleLeft);
  wheel.textGold->bestFit = true;
  wheel.textGold->minSize = 24;
  wheel.textGold->maxSize = 50;

  eng::Node& back = ui::Rect(frame, "Back", {0.5f, 0.5f}, {-820, 420}, {120, 120});
  ui::AddImage(back, art::ButtonSprite(120, 120, {0.9f, 0.3f, 0.28f, 1}));
  Picture(back, "Cross", {0, 4}, {76, 76}, art::CloseIcon());
  Clickable(back, [&wheel] { wheel.Back(); });
  wheel.exit = &back;

  // The coins wait hidden at the frame's centre, and effGold gives the wheel access to them. They
  // are made after the other parts of the frame.
  for (int j = 0; j < 5; ++j) {
    eng::Node& coin = Picture(frame, "Coin" + std::to_string(j), {0, 0}, {80, 80}, art::CoinIcon()).node();
    coin.SetActive(false);
    wheel.effGold.push_back(&coin);
  }
  return wheel;
}

HomeClaim& BuildHomeClaim(eng::Scene& scene) {
  eng::Node& root = Canvas(scene, "HomeClaim", kHomeClaimOrder);
  ui::AddImage(ui::Fill(root, "Dim"), nullptr, {0.02f, 0.03f, 0.08f, 0.7f});
  HomeClaim& claim = root.AddComponent<HomeClaim>();
  eng::Node& frame = ui::Rect(root, "Popup", {0.5f, 0.5f}, {0, 0}, {900, 860});
  ui::AddImage(frame, art::PanelSprite(900, 860, 48, ui::kFrame, {1, 1, 1, 0.4f}, 7));
  claim.popup = &frame;
  claim.title = &Label(frame, "Title", {0, 330}, {820, 140}, "NEW HAT!", 100, ui::kGold);
  Picture(frame, "Rays", {0, 40}, {520, 520}, art::StarIcon(), {1, 1, 1, 0.35f});
  Picture(frame, "Glow", {0, 40}, {330, 330}, art::Disc(Color::White()), {1, 0.95f, 0.6f, 0.25f});
  eng::Node& icon = ui::Rect(frame, "Icon", {0.5f, 0.5f}, {0, 40}, {300, 300});
  // Has no sprite yet; the reward's picture must be set before the popup is shown.
  claim.iconReward = &ui::AddImage(icon, nullptr);
  claim.iconReward->raycastTarget = false;
  // Repeats the icon's y from its rect above, so move the two together. The rays and the glow are
  // centred on the same height.
  claim.restY = 40;
  eng::Node& take = ui::Rect(frame, "ClaimIt", {0.5f, 0.5f}, {0, -270}, {520, 140});
  ui::AddImage(take, art::ButtonSprite(520, 140, ui::kGreenFace));
  Label(take, "Label", {0, 6}, {480, 100}, "CLAIM", 60, Color::White());
  Clickable(take, [&claim] { claim.Claim(); });
  claim.claimIt = &take;
  return claim;
}

}  // namespace content
