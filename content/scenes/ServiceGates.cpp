/*
 * Sets up the services that live for the whole process: reminders, analytics with its remote
 * settings, and the no-connection panel. Each builder first checks a static member of its service
 * and returns if one is already there, so building another scene adds no second copy. Otherwise it
 * prepares what the service needs, such as the icon file, the settings sources or the panel's
 * widgets, before the service's node goes active.
 */
#include "content/scenes/ServiceGates.h"

#include <filesystem>

#include "content/art/Textures.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/platform/PngFile.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/match/Tags.h"
#include "game/services/FirebaseController.h"
#include "game/services/LostConnect.h"
#include "game/services/NotiController.h"
#include "game/services/RemoteSettings.h"

namespace content {
namespace {

using eng::Color;

// Above every screen of the game, the advert panel included.
constexpr int kGateSortOrder = 950;

// The notification service shows the game's icon: a runner, written once into the user data folder.
void WriteIcon(eng::Engine& engine) {
  // Without a user data folder there is nowhere to keep the file, so no icon is set.
  if (engine.userDir().empty()) return;
  const std::string path = (std::filesystem::path(engine.userDir()) / "icon.png").string();
  std::error_code ec;
  // The error code form does not throw; a failed check counts as a missing file and leads to a new
  // write. An existing file is kept as it is, so changed art does not reach a folder that already
  // has an icon.
  if (!std::filesystem::exists(path, ec)) {
    std::string why;
    if (!eng::privatefiles::Prepare(path, why)) {
      eng::Log::Error("notification icon not written: " + why);
      return;
    }
    const eng::TexturePtr icon = art::SkinIcon(3);
    if (!eng::WritePngFile(path, icon->Pixels(), icon->Width(), icon->Height())) return;
  }
  // Reached when the file was already there or has just been written; both failures above return
  // first.
  engine.notifications().SetIcon(path);
}

}  // namespace

void BuildNotifications(eng::Scene& scene) {
  if (NotiController::ins) return;  // a copy would destroy itself anyway
  WriteIcon(eng::Engine::Current());
  eng::Node& root = scene.CreateNode("NotiController", false);
  // The table is assigned while the node is still inactive, so the controller has its data when it
  // is switched on.
  root.AddComponent<NotiController>().data = LoadNotiTable();
  root.SetActive(true);
}

void BuildAnalytics(eng::Scene& scene, const std::string& overrideFile) {
  if (FirebaseController::ins) return;
  eng::Engine& engine = eng::Engine::Current();
  remote::RemoteSettings& settings = remote::Current();
  // Once the settings have been fetched, their sources are left alone.
  if (!settings.fetched()) {
    settings.Reset();
    const std::filesystem::path shipped = std::filesystem::path(engine.resources.dataDir) / "remote_config.json";
    settings.AddSource(std::make_unique<remote::FileSource>(shipped.string()));
    if (!engine.userDir().empty()) {
      const std::string cache = (std::filesystem::path(engine.userDir()) / "remote_config.json").string();
      settings.AddSource(std::make_unique<remote::FileSource>(cache));
      // The same path is read as a source and named as the cache, so a copy saved in one run is
      // found by the next.
      settings.SetCachePath(cache);
    }
    // Added last so that it wins: a value of 10 shipped, 20 cached and 5 here ends as 5.
    if (!overrideFile.empty()) settings.AddSource(std::make_unique<remote::FileSource>(overrideFile));
  }
  // Created after the sources are in place, because this controller starts the fetch.
  scene.CreateNode("FirebaseController").AddComponent<FirebaseController>();
}

void BuildConnectivityGate(eng::Scene& scene) {
  if (LostConnect::isBegin) return;
  eng::Node& root = scene.CreateNode("LostConnect", false);
  root.layer = layer::kUI;
  // At 950 the panel still lies under the controller's focus ring at 1000, so the ring stays
  // visible on its button.
  root.AddComponent<eng::Canvas>().sortOrder = kGateSortOrder;
  LostConnect& gate = root.AddComponent<LostConnect>();

  // The dim takes every touch, so nothing under the panel can be played.
  eng::Node& panel = ui::Fill(root, "Lost");
  ui::AddImage(panel, nullptr, {0.02f, 0.03f, 0.08f, 0.8f});
  eng::Node& frame = ui::Rect(panel, "Popup", {0.5f, 0.5f}, {0, 0}, {1120, 700});
  ui::AddImage(frame, art::PanelSprite(1120, 700, 48, ui::kFrame, {1, 1, 1, 0.4f}, 7));
  ui::Label(frame, "Title", {0, 245}, {1040, 100}, "NO CONNECTION", 76, ui::kGold);
  eng::Text& body =
      ui::Label(frame, "Message", {0, 95}, {980, 170},
                "Huvari Rush needs a network to play. Check your Wi-Fi or cable, then try again.", 46, Color::White());
  body.wrap = true;

  eng::Node& button = ui::Rect(frame, "Connect", {0.5f, 0.5f}, {0, -75}, {640, 130});
  ui::AddImage(button, art::ButtonSprite(640, 130, ui::kGreenFace));
  ui::Label(button, "Label", {0, 6}, {600, 100}, "NETWORK SETTINGS", 48, Color::White());
  button.AddComponent<eng::Button>().onClick.AddListener([&gate] { gate.Connect(); });

  eng::Text& hint = ui::Label(frame, "Hint", {0, -240}, {1000, 120}, "", 34, ui::kGreyText);
  hint.wrap = true;

  // The gate sits on the root and not on this panel, so hiding the panel leaves the gate itself
  // active.
  gate.lost = &panel;
  gate.frame = &frame;
  gate.hint = &hint;
  // The panel is hidden before the root goes active; the other way round, it would be up and
  // taking touches with no connection lost.
  panel.SetActive(false);
  root.SetActive(true);
}

}  // namespace content
