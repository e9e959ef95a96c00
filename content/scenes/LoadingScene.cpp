/*
 * Builds the loading screen's node tree and starts the managers that live on after it. One
 * ServiceSettings object serves the whole process: the program has to set it before BuildLoading
 * runs, because BuildLoading calls BuildKeptManagers without settings and so picks up the stored
 * ones through the default argument. The managers come first, then the sky, the ground and a
 * centred layout, and last the Loading component is given the parts it works on.
 */
#include "content/scenes/LoadingScene.h"

#include "content/art/Textures.h"
#include "content/scenes/AdPanel.h"
#include "content/scenes/ConsentDialog.h"
#include "content/scenes/ServiceGates.h"
#include "content/scenes/SoundBank.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Canvas.h"
#include "game/match/Tags.h"
#include "game/shell/FrameRateManager.h"
#include "game/shell/Loading.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;

const Color kSky{0.16f, 0.52f, 0.86f, 1.0f};
const Color kDeep{0.09f, 0.3f, 0.62f, 1.0f};
const Color kGold{0.98f, 0.8f, 0.2f, 1.0f};

using ui::Picture;

// A few of the game's runners and its eggs under the title.
void Cast(eng::Node& layout) {
  const int skins[] = {3, 11, 19, 27, 35};
  for (int i = 0; i < 5; ++i) {
    // Centred on zero: i = 0 gives x = -460, i = 2 gives 0 and i = 4 gives 460.
    const float x = (static_cast<float>(i) - 2.0f) * 230.0f;
    const float y = (i % 2 == 0) ? -10.0f : 20.0f;
    Picture(layout, "Runner" + std::to_string(i), {x, y}, {200, 200}, art::SkinIcon(skins[i]));
  }
  for (int i = 0; i < 4; ++i) {
    const float x = (static_cast<float>(i) - 1.5f) * 520.0f;
    Picture(layout, "Egg" + std::to_string(i), {x, -170}, {80, 80}, art::EggIcon());
  }
}

}  // namespace

void BuildFrameRateManager(eng::Scene& scene) { scene.CreateNode("FrameRateManager").AddComponent<FrameRateManager>(); }

namespace {
// A function-local static is constructed on the first call, so it is ready whatever the
// initialisation order of other files.
ServiceSettings& Settings() {
  static ServiceSettings settings;
  return settings;
}
}  // namespace

// Replaces the whole struct, not single fields; managers already built are not built again.
void SetServiceSettings(const ServiceSettings& settings) { Settings() = settings; }
const ServiceSettings& CurrentServiceSettings() { return Settings(); }

void BuildKeptManagers(eng::Scene& scene, const ServiceSettings& settings) {
  BuildSoundManager(scene);
  // Before the adverts: their network starts only with the player's answer.
  if (settings.consentFlow) BuildConsentFlow(scene, settings.consent);
  BuildAdController(scene, settings.noAds, settings.adsFill);
  BuildAnalytics(scene, settings.remoteConfig);
  BuildNotifications(scene);
  BuildConnectivityGate(scene);
}

void BuildLoading(eng::Scene& scene) {
  // The process-wide managers start here; each keeps itself across scene loads.
  BuildFrameRateManager(scene);
  BuildKeptManagers(scene);

  eng::Node& root = scene.CreateNode("Loading");
  root.layer = layer::kUI;
  root.AddComponent<eng::Canvas>().sortOrder = 100;
  // The sky fills any screen; the layout on it is drawn for 16:9 and shrinks to fit.
  ui::AddImage(ui::Fill(root, "Sky"), nullptr, kSky).raycastTarget = false;
  ui::AddImage(ui::Fill(root, "Ground", {0, 0}, {1, 0.22f}), nullptr, kDeep).raycastTarget = false;
  eng::Node& layout = ui::Rect(root, "Bg", {0.5f, 0.5f}, {0, 0}, {1920, 1080});

  ui::AddText(ui::Rect(layout, "Title", {0.5f, 0.5f}, {0, 300}, {1600, 200}), "Huvari Rush", 150, Color::White());
  ui::AddText(ui::Rect(layout, "Tagline", {0.5f, 0.5f}, {0, 185}, {1600, 80}), "Grab it, carry it, run!", 54,
              {1.0f, 0.95f, 0.75f, 1.0f});
  Cast(layout);

  eng::Node& bar = ui::Rect(layout, "Bar", {0.5f, 0.5f}, {0, -300}, {1200, 56});
  ui::AddImage(bar, art::BarFrame(1200, 56)).raycastTarget = false;
  // Leaves 6 pixels of the frame visible on each side: (1200 - 1188) / 2 across and (56 - 44) / 2
  // down.
  eng::Node& fillNode = ui::Rect(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {1188, 44});
  eng::Image& fill = ui::AddImage(fillNode, art::BarFill(1188, 44, kGold));
  fill.type = eng::Image::Type::Filled;
  fill.fillMethod = eng::Image::FillMethod::Horizontal;
  fill.fillOrigin = eng::Image::kOriginLeft;
  fill.fillAmount = 0.0f;
  fill.raycastTarget = false;
  eng::Text& text =
      ui::AddText(ui::Rect(layout, "Text", {0.5f, 0.5f}, {0, -380}, {1200, 90}), "Loading...0%", 64, Color::White());

  // Loading holds plain pointers into the tree under its own node. Its bg is the layout, not the
  // root, so the sky and the ground stay outside it.
  Loading& loading = root.AddComponent<Loading>();
  loading.text = &text;
  loading.fill = &fill;
  loading.bg = &layout;
}

}  // namespace content
