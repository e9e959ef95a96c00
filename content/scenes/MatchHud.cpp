#include "content/scenes/MatchHud.h"

#include "content/art/Textures.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerArea.h"
#include "game/home/DataShop.h"
#include "game/hud/EleRank.h"
#include "game/hud/Joystick.h"
#include "game/hud/Tutorial.h"
#include "game/hud/UIPlay.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;

const Color kPanel{0.08f, 0.1f, 0.2f, 0.55f};
const Color kGold{0.96f, 0.89f, 0.07f, 1.0f};

eng::TexturePtr Disc() { return art::Disc(Color::White()); }

void BuildJoystick(eng::Node& hud, UIPlay& play) {
  // changeLocal is a sibling of the stick so both local positions share the HUD's space.
  eng::Node& change = ui::Rect(hud, "JoystickThumb", {0.5f, 0.5f}, {0, 0}, {1, 1});
  eng::Node& stick = ui::Rect(hud, "Joystick", {0.5f, 0.5f}, {0, 0}, {300, 300}, false);
  ui::AddImage(stick, art::JoystickBase(), {1, 1, 1, 0.75f}).raycastTarget = false;
  eng::Node& dir = ui::Rect(stick, "dir", {0.5f, 0.5f}, {0, 0}, {40, 40});
  eng::Node& arrow = ui::Rect(dir, "arrow", {0.5f, 0.5f}, {0, 125}, {44, 44});
  ui::AddImage(arrow, Disc(), {1, 1, 1, 0.6f}).raycastTarget = false;
  eng::Node& knob = ui::Rect(dir, "center", {0.5f, 0.5f}, {0, 0}, {130, 130});
  ui::AddImage(knob, art::JoystickKnob()).raycastTarget = false;
  auto& j = stick.AddComponent<Joystick>();
  j.dir = &dir;
  j.center = &knob;
  j.changeLocal = &change;
  play.joystickLeft = &j;
}

void BuildMembers(eng::Node& hud, UIPlay& play, const DataShop& shop) {
  eng::Node& group = ui::Rect(hud, "Members", {0.5f, 1.0f}, {0, -160}, {1100, 110});
  eng::Node& row = ui::Rect(group, "Row", {0.5f, 0.5f}, {0, 0}, {1100, 110});
  for (int i = 0; i < 10; ++i) {
    eng::Node& slot = ui::Rect(row, "Member" + std::to_string(i), {0.5f, 0.5f}, {(i - 4.5f) * 108.0f, 0}, {96, 96});
    auto& bg = ui::AddImage(slot, Disc(), i == 0 ? Color{0.2f, 0.85f, 0.3f, 1} : Color{0.95f, 0.95f, 1, 1});
    eng::Node& icon = ui::Rect(slot, "Icon", {0.5f, 0.5f}, {0, 0}, {84, 84});
    auto& img = ui::AddImage(icon, shop.skinIcon.empty() ? Disc() : shop.skinIcon[0]);
    bg.raycastTarget = img.raycastTarget = false;
    play.bgMember[static_cast<size_t>(i)] = &bg;
    play.iconMember[static_cast<size_t>(i)] = &img;
  }
  play.spIconMember = shop.skinIcon;
}

void BuildStandings(eng::Node& hud, UIPlay& play) {
  // Rows slide inside a masked window of four slots; rivals below third slide out.
  eng::Node& panel = ui::Rect(hud, "Standings", {0.0f, 1.0f}, {250, -400}, {460, 360}, false);
  ui::AddImage(panel, art::PanelSprite(460, 360, 24, {0.08f, 0.1f, 0.2f, 0.6f}, {1, 1, 1, 0.25f}, 4)).raycastTarget =
      false;
  eng::Node& rows = ui::Rect(panel, "Rows", {0.5f, 0.5f}, {0, 0}, {460, 350});
  rows.AddComponent<eng::Mask>();
  static const Color podium[3] = {{1, 1, 0, 1}, {1, 0, 0.72f, 1}, {0, 1, 1, 1}};
  for (int i = 0; i < 10; ++i) {
    // Laid out as the first sort would leave them: the player's row covers the fourth slot.
    const int slot = i == 9 ? 3 : i;
    // Anchored high in the window: the slots run from 72.4 down to -180.05.
    eng::Node& row = ui::Rect(rows, "Row" + std::to_string(i), {0.5f, 0.63f}, {0, EleRank::SlotY(slot)}, {440, 80});
    // Opaque rows: the player's, drawn last, covers the rival sharing its slot.
    ui::AddImage(row, art::PanelSprite(440, 76, 18, {0.12f, 0.14f, 0.3f, 1}, {1, 1, 1, 0.15f}, 3)).raycastTarget =
        false;
    eng::Node& rankNode = ui::Rect(row, "Rank", {0.0f, 0.5f}, {60, 0}, {110, 70});
    eng::Node& nameNode = ui::Rect(row, "Name", {0.0f, 0.5f}, {270, 0}, {300, 70});
    const Color c = i == 9 ? Color{0, 1, 0, 1} : i < 3 ? podium[i] : Color::White();
    auto& er = row.AddComponent<EleRank>();
    er.rank = &ui::AddText(rankNode, EleRank::RankText(i), 44, c);
    er.name = &ui::AddText(nameNode, "", 40, c, eng::TextAnchor::MiddleLeft);
    er.isPlayer = i == 9;
    er.indexRank = i;
    play.eleRanks[static_cast<size_t>(i)] = &er;
  }
}

void BuildCounters(eng::Node& hud, UIPlay& play, MatchMode m) {
  const int mode = IndexOf(m);
  eng::Node& counter = ui::Rect(hud, "ItemCounter", {0.0f, 1.0f}, {200, -90}, {340, 120});
  ui::AddImage(counter, nullptr, kPanel).raycastTarget = false;
  eng::Node& icon = ui::Rect(counter, "Icon", {0.0f, 0.5f}, {70, 0}, {90, 110});
  play.iconItem = &ui::AddImage(icon, art::EggIcon());
  play.iconItem->preserveAspect = true;
  play.iconItem->raycastTarget = false;
  eng::Node& text = ui::Rect(counter, "Count", {0.0f, 0.5f}, {220, 0}, {200, 90});
  // Eggs count to 13, the race's pins to 9; the fight and the stations count nothing here.
  play.textItemCount =
      &ui::AddText(text, mode == 4 ? "0<color=#FF0000>/9</color>" : "0<color=#FF0000>/13</color>", 64, Color::White());
  if (mode == 1 || mode == 3) counter.SetActive(mode == 3);
  if (mode == 3) text.SetActive(false);

  eng::Node& findRow = ui::Rect(hud, "FindItems", {0.0f, 1.0f}, {330, -90}, {600, 120}, false);
  for (int k = 0; k < 5; ++k) {
    eng::Node& slot = ui::Rect(findRow, "Find" + std::to_string(k), {0.5f, 0.5f}, {(k - 2) * 115.0f, 0}, {100, 100});
    auto& img = ui::AddImage(slot, art::StationIcon(k));
    img.raycastTarget = false;
    play.iconFindItem.push_back(&img);
    eng::Node& tick = ui::Rect(slot, "Tick", {0.5f, 0.5f}, {22, -22}, {56, 56}, false);
    ui::AddImage(tick, art::CheckIcon()).raycastTarget = false;
    play.tickFindItem.push_back(&tick);
  }
}

void BuildClock(eng::Node& hud, UIPlay& play) {
  eng::Node& clock = ui::Rect(hud, "Clock", {0.5f, 1.0f}, {0, -60}, {260, 90}, false);
  ui::AddImage(clock, nullptr, kPanel).raycastTarget = false;
  eng::Node& text = ui::Rect(clock, "Time", {0.5f, 0.5f}, {0, 0}, {260, 90});
  play.textTime = &ui::AddText(text, "00:35", 66, Color::White());

  eng::Node& band = ui::Rect(hud, "StartBand", {0.5f, 0.5f}, {0, 260}, {1500, 120});
  ui::AddImage(band, nullptr, kPanel).raycastTarget = false;
  play.bgTimeStart = &band;
  eng::Node& start = ui::Rect(band, "StartText", {0.5f, 0.5f}, {0, 0}, {1500, 120});
  play.textStartTime = &ui::AddText(start, "", 60, Color::White());
}

eng::Node& RoundButton(eng::Node& hud, const std::string& name, Vec2 anchor, Vec2 pos, float size, Color c,
                       const std::string& label, bool active) {
  eng::Node& b = ui::Rect(hud, name, anchor, pos, {size, size}, active);
  ui::AddImage(b, Disc(), c);
  b.AddComponent<eng::Button>();
  eng::Node& text = ui::Rect(b, "Label", {0.5f, 0.5f}, {0, 0}, {size, size * 0.5f});
  ui::AddText(text, label, size * 0.2f, Color::White());
  return b;
}

}  // namespace

UIPlay& BuildMatchHud(eng::Node& hud, const DataShop& shop, MatchMode mode) {
  hud.layer = 5;
  hud.AddComponent<eng::Canvas>();
  auto& play = hud.AddComponent<UIPlay>();

  // The two invisible halves first, so every button drawn later lies above them.
  eng::Node& left = ui::Fill(hud, "LeftArea", {0, 0}, {0.5f, 1});
  auto& leftArea = left.AddComponent<eng::PointerArea>();
  leftArea.onDown.AddListener([&play](const eng::PointerEvent&) { play.LeftDown(); });
  leftArea.onUp.AddListener([&play](const eng::PointerEvent&) { play.LeftUp(); });
  eng::Node& right = ui::Fill(hud, "RightArea", {0.5f, 0}, {1, 1});
  auto& rightArea = right.AddComponent<eng::PointerArea>();
  rightArea.onDown.AddListener([&play](const eng::PointerEvent&) { play.RightDown(); });
  rightArea.onUp.AddListener([&play](const eng::PointerEvent&) { play.RightUp(); });

  play.spDie = art::DeadIcon();
  play.spFood = art::FoodTexture();
  play.spCapacitor = art::BatteryIcon();
  play.spPin = art::PinIcon();
  BuildJoystick(hud, play);
  BuildMembers(hud, play, shop);
  BuildStandings(hud, play);
  BuildCounters(hud, play, mode);
  BuildClock(hud, play);
  play.btnHide = &RoundButton(hud, "BtnHide", {1, 0}, {-190, 190}, 200, {0.35f, 0.55f, 0.95f, 1}, "HIDE",
                              mode != MatchMode::Fight);
  play.btnAttack = &RoundButton(hud, "BtnAttack", {1, 0}, {-190, 190}, 220, {0.95f, 0.3f, 0.25f, 1}, "ATTACK",
                                mode == MatchMode::Fight);
  RoundButton(hud, "BtnPause", {1, 1}, {-90, -90}, 110, {1, 1, 1, 0.85f}, "II", true);
  return play;
}

Tutorial& BuildTutorialOverlay(eng::Node& hud) {
  eng::Node& overlay = ui::Fill(hud, "Tutorial");
  overlay.SetActive(false);
  auto& tut = overlay.AddComponent<Tutorial>();
  eng::Node& l = ui::Rect(overlay, "TutLeft", {0.25f, 0.35f}, {0, 0}, {520, 160});
  ui::AddImage(l, nullptr, kPanel).raycastTarget = false;
  ui::AddText(ui::Rect(l, "Text", {0.5f, 0.5f}, {0, 0}, {520, 160}), "HOLD AND DRAG\nTO RUN", 48, kGold);
  eng::Node& r = ui::Rect(overlay, "TutRight", {0.75f, 0.35f}, {0, 0}, {520, 160});
  ui::AddImage(r, nullptr, kPanel).raycastTarget = false;
  ui::AddText(ui::Rect(r, "Text", {0.5f, 0.5f}, {0, 0}, {520, 160}), "SWIPE TO\nLOOK AROUND", 48, kGold);
  tut.tutLeft = &l;
  tut.tutRight = &r;
  return tut;
}

}  // namespace content
