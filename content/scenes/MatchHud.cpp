#include "content/scenes/MatchHud.h"

#include "content/art/Textures.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerArea.h"
#include "game/hud/EleRank.h"
#include "game/hud/HudFit.h"
#include "game/hud/Joystick.h"
#include "game/hud/PressEffect.h"
#include "game/hud/Tutorial.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchMode.h"
#include "game/match/Tags.h"
#include "game/shop/DataShop.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;

// Layout in reference pixels of a canvas 1920 wide: its height is 1080 at
// 16:9 and only 864 at 20:9, so everything hangs from the top or the bottom
// edge and the top band (counter, clock, members) stays above 220.
//
// Draw order is tree order, and a change between the UI atlas (small images,
// plain colour) and the glyph atlas (text) costs a draw call: images come
// first, texts after them, and the standings rows carry no images of their own.
// Dark enough that nothing of the world behind reads through: a name tag
// passing behind the countdown band or the clock stays under it.
const Color kPanel{0.06f, 0.08f, 0.2f, 0.92f};
using ui::kGold;
const Color kRim{0.05f, 0.06f, 0.14f, 0.55f};

eng::TexturePtr Disc() { return art::Disc(Color::White()); }

eng::Image& Plain(eng::Node& n, Color c) {
  auto& img = ui::AddImage(n, nullptr, c);
  img.raycastTarget = false;
  return img;
}

eng::Image& Picture(eng::Node& n, eng::TexturePtr sprite, Color c = Color::White()) {
  auto& img = ui::AddImage(n, std::move(sprite), c);
  img.raycastTarget = false;
  img.preserveAspect = true;
  return img;
}

void BuildCounter(eng::Node& hud, UIPlay& play, MatchMode mode) {
  eng::Node& counter = ui::Rect(hud, "ItemCounter", {0.0f, 1.0f}, {190, -75}, {300, 110});
  Plain(counter, kPanel);
  // The batteries' set-up gives the icon its own size (89.9 by 155.47): the
  // holder's scale keeps that inside the counter.
  eng::Node& holder = ui::Rect(counter, "IconHolder", {0.0f, 0.5f}, {58, 0}, {1, 1});
  holder.SetLocalScale({0.8f, 0.8f, 1.0f});
  eng::Node& icon = ui::Rect(holder, "Icon", {0.5f, 0.5f}, {0, 0}, {110, 125});
  play.iconItem = &Picture(icon, art::EggIcon());
  // The race counts the pins stood in the generator; the set-up hides the item icon there.
  const ModeSettings& settings = SettingsOf(mode);
  eng::Node& pin = ui::Rect(holder, "PinIcon", {0.5f, 0.5f}, {0, 0}, {100, 125}, settings.items == ItemKind::Pin);
  Picture(pin, art::PinIcon());
  // The fight counts nothing; the stations show their own row instead.
  counter.SetActive(settings.counterTarget > 0);
}

void BuildFindItems(eng::Node& hud, UIPlay& play) {
  // The stations' row takes the counter's corner; the set-up shows it.
  eng::Node& row = ui::Rect(hud, "FindItems", {0.0f, 1.0f}, {270, -75}, {490, 100}, false);
  Plain(row, kPanel);
  for (int k = 0; k < 5; ++k) {
    eng::Node& slot = ui::Rect(row, "Find" + std::to_string(k), {0.5f, 0.5f}, {(k - 2) * 96.0f, 0}, {86, 86});
    play.iconFindItem.push_back(&Picture(slot, art::StationIcon(k)));
    eng::Node& tick = ui::Rect(slot, "Tick", {0.5f, 0.5f}, {24, -24}, {52, 52}, false);
    Picture(tick, art::CheckIcon());
    play.tickFindItem.push_back(&tick);
  }
}

void BuildMembers(eng::Node& hud, UIPlay& play, const DataShop& shop) {
  // Under the clock, clear of the counter's corner and of the pause button.
  eng::Node& group = ui::Rect(hud, "Members", {0.5f, 1.0f}, {0, -176}, {920, 84});
  eng::Node& row = ui::Rect(group, "Row", {0.5f, 0.5f}, {0, 0}, {920, 84});
  for (int i = 0; i < 10; ++i) {
    eng::Node& slot = ui::Rect(row, "Member" + std::to_string(i), {0.5f, 0.5f}, {(i - 4.5f) * 92.0f, 0}, {84, 84});
    // The player's disc is ringed as well as coloured; the HUD tints the discs by the palette.
    if (i == 0) Picture(ui::Rect(slot, "SelfRing", {0.5f, 0.5f}, {0, 0}, {92, 92}), art::SelfRing());
    auto& bg = ui::AddImage(slot, Disc(), i == 0 ? Color{0.2f, 0.85f, 0.3f, 1} : Color{0.95f, 0.95f, 1, 1});
    eng::Node& icon = ui::Rect(slot, "Icon", {0.5f, 0.5f}, {0, 0}, {74, 74});
    auto& img = ui::AddImage(icon, shop.skinIcon.empty() ? Disc() : shop.skinIcon[0]);
    bg.raycastTarget = img.raycastTarget = false;
    play.bgMember[static_cast<size_t>(i)] = &bg;
    play.iconMember[static_cast<size_t>(i)] = &img;
  }
  play.spIconMember = shop.skinIcon;
}

// A round button: a dark rim and a white ring around the face, so it stands
// out from bright sky and dark walls alike; pressed, it darkens and dips.
eng::Node& RoundButton(eng::Node& hud, const std::string& name, Vec2 anchor, Vec2 pos, float size, Color face,
                       bool active, std::function<void()> onClick) {
  eng::Node& b = ui::Rect(hud, name, anchor, pos, {size, size}, active);
  ui::AddImage(b, Disc(), kRim);  // the rim takes the touches for the whole disc
  eng::Node& ring = ui::Rect(b, "Ring", {0.5f, 0.5f}, {0, 0}, {size * 0.9f, size * 0.9f});
  Picture(ring, Disc());
  eng::Node& faceNode = ui::Rect(ring, "Face", {0.5f, 0.5f}, {0, 0}, {size * 0.8f, size * 0.8f});
  auto& faceImage = Picture(faceNode, Disc(), face);
  auto& button = b.AddComponent<eng::Button>();
  button.targetGraphic = &faceImage;
  button.pressedColor = {0.6f, 0.6f, 0.6f, 1.0f};
  button.pressedScale = 0.9f;
  auto& effect = b.AddComponent<PressEffect>();
  button.onClick.AddListener([&effect, onClick] {
    effect.Play();
    onClick();
  });
  return b;
}

void Label(eng::Node& button, const std::string& text, float width, float fontSize) {
  eng::Node& n = ui::Rect(button, "Label", {0.5f, 0.5f}, {0, 0}, {width, fontSize * 1.5f});
  ui::AddText(n, text, fontSize, Color::White());
}

void BuildPauseButton(eng::Node& hud, UIPlay& play) {
  eng::Node& b =
      RoundButton(hud, "BtnPause", {1, 1}, {-80, -80}, 112, {0.12f, 0.16f, 0.4f, 1}, true, [&play] { play.Pause(); });
  // Two white bars on the dark face: the pause sign reads on any sky.
  for (int i = 0; i < 2; ++i)
    Plain(ui::Rect(b, "Bar" + std::to_string(i), {0.5f, 0.5f}, {i ? 14.f : -14.f, 0}, {14, 44}), Color::White());
}

void BuildClock(eng::Node& hud, UIPlay& play) {
  // Hidden until the match starts; its backdrop is its own image, right after the
  // other images, so it joins their draw call.
  eng::Node& clock = ui::Rect(hud, "Clock", {0.5f, 1.0f}, {0, -62}, {240, 92}, false);
  Plain(clock, kPanel);
  eng::Node& text = ui::Rect(clock, "Time", {0.5f, 0.5f}, {0, 0}, {240, 92});
  play.textTime = &ui::AddText(text, UIPlay::ClockText(play.timeValue), 68, Color::White());
}

// The standings' window: the rows' local heights run from 72.4 (first slot)
// down to -180.05 (fourth), so the window's pivot sits high enough for the
// four slots to fill it; rows moved below the fourth slot leave it.
constexpr float kMedal = 68.0f;
constexpr float kMedalX = 220.0f - kMedal * 0.5f - 4.0f;  // at the right end of a 440-wide slot
const Color kMedalInk{0.08f, 0.08f, 0.14f, 1};

eng::Node& StandingsWindow(eng::Node& panel, const std::string& name) {
  eng::Node& n = panel.CreateChild(name);
  n.layer = layer::kUI;
  constexpr float kHeight = 340.0f, kPivot = 0.65f;
  n.AddComponent<eng::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, kPivot}, {0, (kPivot - 0.5f) * kHeight},
                                           {450, kHeight});
  return n;
}

void BuildStandings(eng::Node& hud, UIPlay& play) {
  // Scaled to keep the panel high on a 20:9 screen, where the stick is shown below it.
  eng::Node& panel = ui::Rect(hud, "Standings", {0.0f, 1.0f}, {215, -294}, {460, 350}, false);
  panel.SetLocalScale({0.85f, 0.85f, 1.0f});
  Plain(panel, kPanel);
  eng::Node& slots = StandingsWindow(panel, "Slots");
  for (int s = 0; s < 4; ++s)
    Plain(ui::Rect(slots, "Slot" + std::to_string(s), {0.5f, 0.5f}, {0, 0}, {440, 76}), {0.12f, 0.14f, 0.3f, 0.85f})
        .node()
        .SetLocalPosition({0, EleRank::SlotY(s), 0});
  // Places 1 to 3 always take the first three slots, so the podium's medals
  // stand in the slots (images, with the other images) and their numbers in
  // a layer of their own among the texts.
  eng::Node& numbers = StandingsWindow(panel, "MedalNumbers");
  for (int s = 0; s < 3; ++s) {
    eng::Node& medal = ui::Rect(slots, "Medal" + std::to_string(s), {0.5f, 0.5f}, {0, 0}, {kMedal, kMedal});
    medal.SetLocalPosition({kMedalX, EleRank::SlotY(s), 0});
    play.podiumMarks[static_cast<size_t>(s)] =
        &Picture(medal, art::PodiumMedal(s), EleRank::ColourOf(ColourPalette::Standard, s, false));
    eng::Node& number = ui::Rect(numbers, "Number" + std::to_string(s), {0.5f, 0.5f}, {0, 0}, {kMedal, kMedal * 0.6f});
    number.SetLocalPosition({kMedalX, EleRank::SlotY(s) - kMedal * 14.0f / 128.0f, 0});
    ui::AddText(number, std::to_string(s + 1), 34, kMedalInk);
  }
  eng::Node& rows = StandingsWindow(panel, "Rows");
  rows.AddComponent<eng::Mask>();
  for (int i = 0; i < 10; ++i) {
    eng::Node& row = ui::Rect(rows, "Row" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {440, 76});
    // Laid out as the first sort would leave them: the player's row covers the fourth slot.
    row.SetLocalPosition({0, EleRank::SlotY(i == 9 ? 3 : i), 0});
    eng::Node& rankNode = ui::Rect(row, "Rank", {0.0f, 0.5f}, {76, 0}, {100, 70});
    // Clear of the medals at the slots' right end; a long name shrinks to stay on its line.
    eng::Node& nameNode = ui::Rect(row, "Name", {0.0f, 0.5f}, {248, 0}, {250, 70});
    const Color c = EleRank::ColourOf(ColourPalette::Standard, i == 9 ? 3 : i, i == 9);
    auto& er = row.AddComponent<EleRank>();
    er.rank = &ui::AddText(rankNode, EleRank::RankText(i), 44, c);
    er.name = &ui::AddText(nameNode, "", 40, c, eng::TextAnchor::MiddleLeft);
    er.name->wrap = false;
    er.name->bestFit = true;
    er.name->minSize = 24;
    er.name->maxSize = 40;
    if (i == 9) {
      // The player's own row points at itself: it reads as theirs without its colour.
      eng::Node& markNode = ui::Rect(row, "Self", {0.0f, 0.5f}, {18, 0}, {30, 70});
      er.mark = &ui::AddText(markNode, "\u25B6", 32, c);
    }
    er.isPlayer = i == 9;
    er.indexRank = i;
    play.eleRanks[static_cast<size_t>(i)] = &er;
  }
}

void BuildCounterText(eng::Node& hud, UIPlay& play, MatchMode mode) {
  // Over the counter's backdrop, among the texts; shown with the counter.
  eng::Node& text = ui::Rect(hud, "ItemCount", {0.0f, 1.0f}, {232, -75}, {200, 90});
  const int target = SettingsOf(mode).counterTarget;
  play.textItemCount = &ui::AddText(text, CounterText(0, target), 60, Color::White());
  text.SetActive(target > 0);
}

void BuildActionButtons(eng::Node& hud, UIPlay& play, MatchMode mode) {
  // Who strikes has no use for hiding. Hiding lasts while the button is held,
  // which the HUD follows from the button's pressed state, not from its click.
  const bool strikes = SettingsOf(mode).weapons;
  play.btnHide = &RoundButton(hud, "BtnHide", {1, 0}, {-170, 170}, 190, {0.3f, 0.52f, 0.95f, 1}, !strikes, [] {});
  Label(*play.btnHide, "HIDE", 150, 40);
  play.btnAttack = &RoundButton(hud, "BtnAttack", {1, 0}, {-170, 170}, 210, {0.92f, 0.26f, 0.22f, 1}, strikes,
                                [&play] { play.Attack(); });
  Label(*play.btnAttack, "ATTACK", 160, 32);
}

void BuildJoystick(eng::Node& hud, UIPlay& play) {
  // changeLocal is a sibling of the stick so both local positions share the frame's space.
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

void BuildCountdown(eng::Node& hud, UIPlay& play) {
  // Below the member icons at every aspect.
  eng::Node& band = ui::Rect(hud, "StartBand", {0.5f, 1.0f}, {0, -300}, {1500, 110});
  Plain(band, kPanel);
  play.bgTimeStart = &band;
  eng::Node& start = ui::Rect(band, "StartText", {0.5f, 0.5f}, {0, 0}, {1500, 110});
  play.textStartTime = &ui::AddText(start, UIPlay::CountdownText(play.startTimeValue), 54, Color::White());
}

}  // namespace

UIPlay& BuildMatchHud(eng::Node& hud, const DataShop& shop, MatchMode mode) {
  hud.layer = layer::kUI;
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
  // Everything but the touch halves hangs in a frame that shrinks on screens
  // wider than 20:9.
  eng::Node& frame = ui::Fill(hud, "Frame");
  frame.AddComponent<HudFit>();
  // Images first (one draw call between them) ...
  BuildCounter(frame, play, mode);
  BuildFindItems(frame, play);
  BuildMembers(frame, play, shop);
  BuildPauseButton(frame, play);
  BuildClock(frame, play);
  // ... then the texts, the standings' plain backdrop leading them.
  BuildStandings(frame, play);
  BuildCounterText(frame, play, mode);
  BuildActionButtons(frame, play, mode);
  BuildCountdown(frame, play);
  // Over everything the thumb may be near: the stick.
  BuildJoystick(frame, play);
  return play;
}

Tutorial& BuildTutorialOverlay(eng::Node& hud) {
  // In the HUD's frame, so the hints shrink with what they point at.
  eng::Node* frame = hud.Find("Frame");
  eng::Node& overlay = ui::Fill(frame ? *frame : hud, "Tutorial");
  overlay.SetActive(false);
  auto& tut = overlay.AddComponent<Tutorial>();
  // Low on each half, where the thumbs go, clear of the standings and the action button.
  eng::Node& l = ui::Rect(overlay, "TutLeft", {0.25f, 0.4f}, {0, 0}, {480, 150});
  Plain(l, kPanel);
  eng::Node& r = ui::Rect(overlay, "TutRight", {0.7f, 0.4f}, {0, 0}, {480, 150});
  Plain(r, kPanel);
  ui::AddText(ui::Rect(l, "Text", {0.5f, 0.5f}, {0, 0}, {480, 150}), "HOLD AND DRAG\nTO RUN", 46, kGold);
  ui::AddText(ui::Rect(r, "Text", {0.5f, 0.5f}, {0, 0}, {480, 150}), "SWIPE TO\nLOOK AROUND", 46, kGold);
  tut.tutLeft = &l;
  tut.tutRight = &r;
  return tut;
}

}  // namespace content
