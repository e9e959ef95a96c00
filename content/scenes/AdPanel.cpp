#include "content/scenes/AdPanel.h"

#include <string>

#include "content/art/Textures.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/match/Tags.h"
#include "game/services/HouseAds.h"
#include "game/services/MaxController.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;

const Color kGold{0.96f, 0.89f, 0.07f, 1.0f};

using ui::Picture;

// Puts the text on a child node of its own and returns the text component, so a caller can keep a
// pointer to it and change the words later.
eng::Text& Label(eng::Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
                 float fontSize, Color color, eng::TextAnchor align = eng::TextAnchor::MiddleCenter) {
  return ui::AddText(ui::Rect(parent, name, anchor, pos, size), text, fontSize, color, align);
}

// The game advertising itself: the race.
eng::Node& RacePoster(eng::Node& stage) {
  // Positions inside the poster are measured from its centre, and so are those of the other
  // poster. The backing image ignores touches, which leaves them to the panel's full-screen back.
  eng::Node& p = ui::Rect(stage, "RacePoster", {0.5f, 0.5f}, {0, 0}, {1500, 700}, false);
  ui::AddImage(p, art::PanelSprite(1500, 760, 60, {0.98f, 0.55f, 0.14f, 1}, {1, 1, 1, 0.9f}, 10)).raycastTarget = false;
  Label(p, "Headline", {0.5f, 0.5f}, {0, 240}, {1400, 150}, "RACE TO THE FINISH!", 110, Color::White());
  Label(p, "Line", {0.5f, 0.5f}, {0, 140}, {1400, 80}, "Nine rivals. One finish house. Grab every coin.", 50,
        {1, 0.95f, 0.8f, 1});
  for (int i = 0; i < 3; ++i) {
    // Three runners centred on the poster, at x -300, 0 and 300, with skins 3, 10 and 17.
    const float x = (i - 1) * 300.0f;
    Picture(p, "Runner" + std::to_string(i), {x, -60}, {260, 260}, art::SkinIcon(3 + i * 7));
  }
  for (int i = 0; i < 6; ++i)
    Picture(p, "Coin" + std::to_string(i), {-600.0f + i * 240.0f, -250}, {90, 90}, art::CoinIcon());
  return p;
}

// The game advertising itself: the shop's skins.
eng::Node& SkinPoster(eng::Node& stage) {
  eng::Node& p = ui::Rect(stage, "SkinPoster", {0.5f, 0.5f}, {0, 0}, {1500, 700}, false);
  ui::AddImage(p, art::PanelSprite(1500, 760, 60, {0.36f, 0.22f, 0.78f, 1}, {1, 1, 1, 0.9f}, 10)).raycastTarget = false;
  Label(p, "Headline", {0.5f, 0.5f}, {0, 240}, {1400, 150}, "NEW SKINS ARE IN!", 110, kGold);
  Label(p, "Line", {0.5f, 0.5f}, {0, 140}, {1400, 80}, "Win matches to unlock them, one by one.", 50,
        {0.9f, 0.88f, 1, 1});
  for (int i = 0; i < 5; ++i) {
    const float x = (i - 2) * 250.0f;
    Picture(p, "Skin" + std::to_string(i), {x, -50}, {220, 220}, art::SkinIcon(14 + i * 5));
  }
  Label(p, "Call", {0.5f, 0.5f}, {0, -250}, {1400, 90}, "Play now: every victory brings one closer", 54,
        Color::White());
  return p;
}

void BuildPanel(eng::Node& root, HouseAds& ads) {
  eng::Node& panel = root.CreateChild("AdPanel", false);
  panel.layer = layer::kUI;
  // Below the start-up splash only.
  panel.AddComponent<eng::Canvas>().sortOrder = 800;
  // Opaque and touch-taking: nothing of the game shows or can be pressed.
  ui::AddImage(ui::Fill(panel, "Back"), nullptr, {0.04f, 0.05f, 0.1f, 1});
  // Laid out for 16:9; the advert shrinks it on wider screens, as the panels do.
  eng::Node& stage = ui::Rect(panel, "Stage", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
  ads.stage = &stage;
  ads.posters = {{"RacePoster", &RacePoster(stage)}, {"SkinPoster", &SkinPoster(stage)}};
  // A tap on the picture is the advert's click (what it does is the inventory's).
  for (auto& [name, poster] : ads.posters)
    poster->AddComponent<eng::Button>().onClick.AddListener(
        [&ads] { ads.Click(ads.ShowingRewarded() ? AdFormat::Rewarded : AdFormat::Interstitial); });

  eng::Node& top = ui::Rect(panel, "TopBar", {0.5f, 1.0f}, {0, -70}, {1920, 140});
  ads.label = &Label(top, "Kind", {0.0f, 0.5f}, {260, 0}, {460, 90}, "ADVERT", 44, {0.7f, 0.74f, 0.85f, 1});
  ads.countdown = &Label(top, "Countdown", {1.0f, 0.5f}, {-420, 0}, {460, 100}, "", 56, Color::White());

  eng::Node& close = ui::Rect(top, "Close", {1.0f, 0.5f}, {-100, 0}, {110, 110}, false);
  ui::AddImage(close, art::CloseIcon());
  close.AddComponent<eng::Button>().onClick.AddListener([&ads] { ads.Close(); });
  ads.closeButton = &close;

  eng::Node& bar = ui::Rect(panel, "Bar", {0.5f, 0.0f}, {0, 70}, {1500, 36});
  ui::AddImage(bar, art::BarFrame(1500, 36)).raycastTarget = false;
  eng::Node& fill = ui::Rect(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {1492, 28});
  eng::Image& played = ui::AddImage(fill, art::BarFill(1492, 28, {0.98f, 0.8f, 0.2f, 1}));
  played.type = eng::Image::Type::Filled;
  played.fillMethod = eng::Image::FillMethod::Horizontal;
  played.fillOrigin = eng::Image::kOriginLeft;
  played.fillAmount = 0.0f;
  played.raycastTarget = false;
  ads.progress = &played;
  ads.panel = &panel;
}

// The banner: a strip at the bottom centre of the screen, under every panel.
void BuildBanner(eng::Node& root, HouseAds& ads) {
  // The canvas stays on (the strip comes and goes): a canvas that appears
  // first in the middle of a drag would take over the routing of that touch.
  eng::Node& canvas = root.CreateChild("Banner");
  canvas.layer = layer::kUI;
  // Above the home screen's own canvas, below its popups (a panel hides it).
  canvas.AddComponent<eng::Canvas>().sortOrder = 10;
  eng::Node& strip = ui::Rect(canvas, "Strip", {0.5f, 0.0f}, {0, 50}, {1000, 100}, false);
  ui::AddImage(strip, art::PanelSprite(1000, 100, 14, {1, 1, 1, 1}, {0.75f, 0.78f, 0.86f, 1}, 4));
  strip.AddComponent<eng::Button>().onClick.AddListener([&ads] { ads.Click(AdFormat::Banner); });
  eng::Node& tag = ui::Rect(strip, "Tag", {0.0f, 0.5f}, {55, 0}, {70, 46});
  ui::AddImage(tag, art::PanelSprite(70, 46, 10, {0.98f, 0.8f, 0.2f, 1}, {0.85f, 0.65f, 0.1f, 1}, 3)).raycastTarget =
      false;
  Label(tag, "Text", {0.5f, 0.5f}, {0, 1}, {70, 46}, "AD", 30, {0.12f, 0.1f, 0.22f, 1});
  ads.bannerText = &Label(strip, "Line", {0.5f, 0.5f}, {45, 0}, {860, 90}, "", 30, {0.12f, 0.1f, 0.22f, 1});
  ads.banner = &strip;
}

}  // namespace

void BuildAdController(eng::Scene& scene, bool noAds, float fillRate) {
  if (MaxController::ins) return;  // a copy would destroy itself anyway
  // Wired while switched off: in a running scene (the persistent one) a
  // component wakes as it is added, and the controller must find its network.
  eng::Node& root = scene.CreateNode("MaxController", false);
  auto& ads = root.AddComponent<HouseAds>();
  BuildPanel(root, ads);
  BuildBanner(root, ads);
  ads.fillRate = fillRate;
  auto& controller = root.AddComponent<MaxController>();
  controller.provider = &ads;
  controller.no_ads = noAds;
  root.SetActive(true);
}

}  // namespace content
