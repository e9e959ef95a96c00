#include "content/scenes/BoosterPopup.h"

#include <functional>
#include <string>

#include "content/art/BoosterIcons.h"
#include "content/art/Textures.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/hud/Boosters.h"
#include "game/hud/PressEffect.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/Tags.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;

using ui::kFrame;
using ui::kGold;
using ui::kGreyText;
using ui::kWell;

// Laid out for 16:9 in reference pixels; the popup shrinks the frame on wider screens.
constexpr Vec2 kFrameSize{1500, 820};
constexpr Vec2 kCardSize{360, 340};
constexpr float kCardSpread = 400.0f;  // three cards side by side; the pair of the stations stands at +-200

using ui::Picture;

using ui::Label;

void Pressable(eng::Node& n, eng::Image& face, std::function<void()> onClick) {
  auto& button = n.AddComponent<eng::Button>();
  button.targetGraphic = &face;
  button.pressedColor = {0.7f, 0.7f, 0.7f, 1.0f};
  auto& effect = n.AddComponent<PressEffect>();
  effect.dipScale = 0.92f;
  button.onClick.AddListener([&effect, onClick = std::move(onClick)] {
    effect.Play();
    onClick();
  });
}

// A card: the booster's picture, its caption, and what a video gives (the
// boost and a diamond). Returns the caption.
eng::Text& Card(eng::Node& frame, const char* name, float x, Color face, eng::TexturePtr icon,
                const std::string& caption, std::function<void()> onClick, eng::Node*& out) {
  eng::Node& card = ui::Rect(frame, name, {0.5f, 0.5f}, {x, Boosters::kPairY}, kCardSize);
  eng::Image& back =
      ui::AddImage(card, art::ButtonSprite(static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y), face));
  Pressable(card, back, std::move(onClick));
  ui::AddImage(ui::Rect(card, "Glow", {0.5f, 0.5f}, {0, 78}, {176, 176}), art::Disc(Color::White()), {1, 1, 1, 0.22f})
      .raycastTarget = false;
  Picture(card, "Icon", {0, 78}, {150, 150}, std::move(icon));
  eng::Node& pill = ui::Rect(card, "Video", {0.5f, 0.5f}, {0, -115}, {280, 80});
  ui::AddImage(pill, art::PanelSprite(280, 80, 38, {0.04f, 0.05f, 0.14f, 0.55f}, {1, 1, 1, 0.35f}, 3)).raycastTarget =
      false;
  Picture(pill, "VideoIcon", {-82, 0}, {70, 70}, art::VideoIcon());
  Picture(pill, "DiamondIcon", {28, 0}, {56, 56}, art::DiamondIcon());
  Label(pill, "Plus", {90, 0}, {80, 64}, "+1", 44, Color::White());
  out = &card;
  return Label(card, "Caption", {0, -32}, {350, 64}, caption, 42, Color::White());
}

}  // namespace

Boosters& BuildBoosterPopup(eng::Scene& scene, UIPlay& hud) {
  const bool waitsForPopup = !MatchContext::Of(scene).Settings().startCountdown;
  eng::Node& root = scene.CreateNode("Boosters");
  root.layer = layer::kUI;
  // Above the HUD it holds back, below the pause panel and the result panels.
  root.AddComponent<eng::Canvas>().sortOrder = 5;
  auto& boosters = root.AddComponent<Boosters>();
  // The dim takes every touch: the match under the popup waits for it.
  ui::AddImage(ui::Fill(root, "Dim"), nullptr, {0.02f, 0.03f, 0.08f, 0.5f});
  eng::Node& frame = ui::Rect(root, "Popup", {0.5f, 0.5f}, {0, 0}, kFrameSize);
  ui::AddImage(frame, art::PanelSprite(static_cast<int>(kFrameSize.x), static_cast<int>(kFrameSize.y), 48, kFrame,
                                       {1, 1, 1, 0.4f}, 7))
      .raycastTarget = false;
  boosters.popup = &frame;

  Label(frame, "Title", {0, 340}, {1200, 100}, "BOOSTERS", 90, kGold);
  Label(frame, "Hint", {0, 268}, {1300, 56}, "WATCH A VIDEO FOR ONE BOOST IN THIS MATCH", 38, kGreyText);

  Card(
      frame, "Speed", -kCardSpread, {0.98f, 0.55f, 0.14f, 1}, art::SpeedBoosterIcon(), "SPEED",
      [&boosters] { boosters.Speed(); }, boosters.speed);
  // Its caption outside the fight; the popup writes the fight's own.
  boosters.titleTime = &Card(
      frame, "Time", 0.0f, {0.2f, 0.5f, 0.95f, 1}, art::TimeBoosterIcon(), "+20 SECONDS",
      [&boosters] { boosters.Time(); }, boosters.time);
  Card(
      frame, "Magnet", kCardSpread, {0.6f, 0.3f, 0.88f, 1}, art::MagnetBoosterIcon(), "MAGNET",
      [&boosters] { boosters.Magnet(); }, boosters.magnet);

  eng::Node& close = ui::Rect(frame, "Close", {1.0f, 1.0f}, {-30, -30}, {130, 130});
  eng::Image& cross = ui::AddImage(close, art::CloseIcon());
  Pressable(close, cross, [&boosters] { boosters.Exit(); });
  boosters.close = &close;

  // The countdown runs on under the popup and shows in it; the fight has
  // none and waits for the popup instead.
  eng::Node& slot = ui::Rect(frame, "Countdown", {0.5f, 0.5f}, {0, -312}, {1240, 100});
  ui::AddImage(slot, art::PanelSprite(1240, 100, 44, kWell, {1, 1, 1, 0.18f}, 3)).raycastTarget = false;
  if (waitsForPopup) ui::AddText(slot, "THE FIGHT STARTS WHEN THIS CLOSES", 44, kGold);
  if (eng::Text* countdown = hud.textStartTime) {
    eng::Node& text = countdown->node();
    boosters.countdownHome = text.Parent();
    text.SetParent(&slot, false);
  }
  return boosters;
}

}  // namespace content
