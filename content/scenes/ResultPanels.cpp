#include "content/scenes/ResultPanels.h"

#include "content/art/Textures.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/results/Revive.h"
#include "game/results/Win.h"

namespace content {
namespace {

using eng::Color;

const Color kGold{0.96f, 0.89f, 0.07f, 1.0f};

// A canvas above the HUD with the match dimmed behind a rounded frame; the
// backdrop swallows touches so nothing of the match below can be pressed.
eng::Node& PanelCanvas(eng::Scene& scene, const char* name, eng::Node*& popup) {
  eng::Node& root = scene.CreateNode(name, false);
  root.layer = 5;
  root.AddComponent<eng::Canvas>().sortOrder = 10;
  ui::AddImage(ui::Fill(root, "Dim"), nullptr, {0.02f, 0.03f, 0.08f, 0.6f});
  eng::Node& frame = ui::Rect(root, "Popup", {0.5f, 0.5f}, {0, 0}, {900, 560});
  ui::AddImage(frame, art::PanelSprite(900, 560, 40, {0.1f, 0.13f, 0.3f, 0.96f}, {1, 1, 1, 0.35f}, 6));
  popup = &frame;
  return root;
}

eng::Node& TextButton(eng::Node& parent, const char* name, eng::Vec2 pos, const std::string& label, Color face) {
  eng::Node& b = ui::Rect(parent, name, {0.5f, 0.5f}, pos, {420, 130}, false);
  ui::AddImage(b, art::ButtonSprite(420, 130, face));
  b.AddComponent<eng::Button>();
  ui::AddText(ui::Rect(b, "Label", {0.5f, 0.5f}, {0, 6}, {420, 100}), label, 52, Color::White());
  return b;
}

}  // namespace

Win& BuildWinPanel(eng::Scene& scene) {
  eng::Node* popup = nullptr;
  eng::Node& root = PanelCanvas(scene, "Win", popup);
  Win& win = root.AddComponent<Win>();
  win.title = &ui::AddText(ui::Rect(*popup, "Title", {0.5f, 0.5f}, {0, 120}, {860, 200}), "VICTORY", 110, kGold);
  eng::Node& no = TextButton(*popup, "NoThanks", {0, -160}, "NO THANKS", {0.35f, 0.4f, 0.55f, 1});
  no.GetComponent<eng::Button>()->onClick.AddListener([&win] { win.NoThanks(); });
  win.noThanks = &no;
  return win;
}

Revive& BuildRevivePanel(eng::Scene& scene) {
  eng::Node* popup = nullptr;
  eng::Node& root = PanelCanvas(scene, "Revive", popup);
  Revive& revive = root.AddComponent<Revive>();
  revive.popup = popup;
  revive.title = &ui::AddText(ui::Rect(*popup, "Title", {0.5f, 0.5f}, {0, 120}, {860, 200}), "TIME'S UP", 110,
                              {1.0f, 0.35f, 0.3f, 1});
  eng::Node& no = TextButton(*popup, "NoThanks", {0, -160}, "NO THANKS", {0.35f, 0.4f, 0.55f, 1});
  no.GetComponent<eng::Button>()->onClick.AddListener([&revive] { revive.NoThanks(); });
  revive.noThank = &no;
  return revive;
}

}  // namespace content
