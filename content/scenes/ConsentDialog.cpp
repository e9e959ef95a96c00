/*
 * Builds the consent component on a node of its own, with a full-screen modal panel below it
 * holding two tick rows and two wide buttons. The root is created switched off, the panel is laid
 * out, the component is given its preset and its pointers to the panel, box and ticks, and only
 * then is the root switched on. Each press plays its effect and click sound, then calls a method
 * of the component, so no choice is stored or decided here.
 */
#include "content/scenes/ConsentDialog.h"

#include <string>

#include "content/art/Textures.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/hud/PressEffect.h"
#include "game/match/Tags.h"
#include "game/shell/Sounds.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;
using ui::Label;

// The listener keeps its own copy of the callable, so callers may pass a temporary lambda. It
// holds the press effect by reference, which works because effect and button sit on the same node.
template <class F>
void Pressable(eng::Node& n, F&& onClick) {
  auto& button = n.AddComponent<eng::Button>();
  button.pressedColor = {0.7f, 0.7f, 0.7f, 1.0f};
  auto& effect = n.AddComponent<PressEffect>();
  button.onClick.AddListener([&effect, f = std::forward<F>(onClick)] {
    effect.Play();
    sound::Play(Sfx::Click);
    f();
  });
}

// One choice: a box that shows its tick while on, and what it allows.
template <class F>
eng::Node& Choice(eng::Node& box, const char* name, float y, const char* title, const char* line, F&& onClick) {
  eng::Node& row = ui::Rect(box, name, {0.5f, 0.5f}, {0, y}, {1200, 150});
  ui::AddImage(row, art::PanelSprite(1200, 150, 30, ui::kWell, {1, 1, 1, 0.25f}, 4));
  Pressable(row, std::forward<F>(onClick));
  eng::Node& check = ui::Rect(row, "Box", {0.0f, 0.5f}, {95, 0}, {100, 100});
  // The box and tick images take no touches, so a press on them reaches the row, which carries the
  // button.
  ui::AddImage(check, art::PanelSprite(100, 100, 20, {0.97f, 0.97f, 1, 1}, {0.55f, 0.6f, 0.9f, 1}, 5)).raycastTarget =
      false;
  eng::Node& mark = ui::Rect(check, "Tick", {0.5f, 0.5f}, {0, 0}, {84, 84});
  ui::AddImage(mark, art::CheckIcon()).raycastTarget = false;
  Label(row, "Title", {60, 30}, {960, 64}, title, 48, Color::White(), eng::TextAnchor::MiddleLeft);
  Label(row, "Line", {60, -32}, {960, 54}, line, 32, ui::kGreyText, eng::TextAnchor::MiddleLeft);
  // The caller gets the tick, not the row: the flow keeps it as the mark for this choice.
  return mark;
}

template <class F>
void Wide(eng::Node& box, const char* name, Vec2 pos, Color face, const char* text, F&& onClick) {
  const Vec2 size{500, 140};
  eng::Node& b = ui::Rect(box, name, {0.5f, 0.5f}, pos, size);
  ui::AddImage(b, art::ButtonSprite(static_cast<int>(size.x), static_cast<int>(size.y), face));
  Pressable(b, std::forward<F>(onClick));
  Label(b, "Label", {0, 6}, {480, 110}, text, 60, Color::White());
}

}  // namespace

void BuildConsentFlow(eng::Scene& scene, UMPManager::Preset preset) {
  if (UMPManager::Instance) return;  // a copy would destroy itself anyway
  eng::Node& root = scene.CreateNode("UMPManager", false);
  // The panel has its own switch and is still off after the root goes on at the end, so building
  // the flow does not open the dialog.
  eng::Node& panel = root.CreateChild("ConsentPanel", false);
  panel.layer = layer::kUI;
  // Above everything, the adverts and the start-up splash included.
  panel.AddComponent<eng::Canvas>().sortOrder = 900;
  // The dim takes every touch: nothing under the dialog can be pressed.
  ui::AddImage(ui::Fill(panel, "Dim"), nullptr, {0.02f, 0.03f, 0.08f, 0.8f});
  const Vec2 size{1400, 900};
  eng::Node& box = ui::Rect(panel, "Popup", {0.5f, 0.5f}, {0, 0}, size);
  ui::AddImage(box, art::PanelSprite(1400, 900, 48, ui::kFrame, {1, 1, 1, 0.4f}, 7));
  Label(box, "Title", {0, 350}, {1200, 110}, "YOUR PRIVACY", 84, ui::kGold);
  Label(box, "Text", {0, 225}, {1250, 130},
        "Huvari Rush is free to play because it shows adverts.\n"
        "Choose what the game may use; you can change it later in Settings.",
        34, Color::White());

  auto& flow = root.AddComponent<UMPManager>();
  flow.preset = preset;
  flow.panel = &panel;
  flow.box = &box;
  flow.analyticsMark = &Choice(box, "Analytics", 60, "Analytics", "Count how the game is played, to make it better",
                               [&flow] { flow.ToggleAnalytics(); });
  flow.adsMark =
      &Choice(box, "PersonalisedAds", -110, "Personalised adverts",
              "Adverts picked for you; without it they are general ones", [&flow] { flow.TogglePersonalisedAds(); });
  // At 500 wide and centred 300 either side of the middle, the buttons leave a gap of 100 between
  // them.
  Wide(box, "Decline", {-300, -320}, {0.36f, 0.38f, 0.46f, 1}, "DECLINE", [&flow] { flow.Decline(); });
  Wide(box, "Accept", {300, -320}, ui::kGreenFace, "ACCEPT", [&flow] { flow.Accept(); });
  root.SetActive(true);
}

}  // namespace content
