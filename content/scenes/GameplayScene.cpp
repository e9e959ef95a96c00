#include "content/scenes/GameplayScene.h"

#include <memory>

#include "content/GameLayers.h"
#include "content/maps/Maps.h"
#include "content/scenes/BoosterPopup.h"
#include "content/scenes/MatchHud.h"
#include "content/scenes/MatchWiring.h"
#include "content/scenes/MiniGames.h"
#include "content/scenes/PadFocusRing.h"
#include "content/scenes/PaintAhead.h"
#include "content/scenes/ResultPanels.h"
#include "content/scenes/SettingPanel.h"
#include "content/templates/GameArt.h"
#include "content/templates/LevelObjects.h"
#include "content/templates/MonsterCast.h"
#include "content/templates/PlayerRig.h"
#include "engine/nav/NavWorld.h"
#include "engine/render/Light.h"
#include "engine/render/RenderWorld.h"
#include "engine/runtime/Engine.h"
#include "game/camera/FollowCamera.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerRenderer.h"
#include "game/director/Mng.h"
#include "game/director/MngLogic.h"
#include "game/hud/Boosters.h"
#include "game/hud/DesktopControls.h"
#include "game/hud/PadControls.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/match/PauseReasons.h"
#include "game/minigames/MiniGameKit.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/results/ClaimReward.h"
#include "game/results/Revive.h"
#include "game/results/Win.h"
#include "game/shell/Setting.h"
#include "game/stage/MngPool.h"

namespace content {
namespace {

void BuildEnvironment(eng::Scene& scene) {
  eng::Node& sun = scene.CreateNode("Sun");
  sun.SetLocalEulerAngles({50, -30, 0});
  auto& light = sun.AddComponent<eng::Light>();
  light.color = {1.0f, 0.96f, 0.88f, 1};
  light.intensity = 1.05f;
  auto& world = scene.Module<eng::RenderWorld>();
  world.ambientColor = {0.5f, 0.52f, 0.6f, 1};
  world.fog.color = {0.72f, 0.86f, 1.0f, 1};
  world.fog.start = 70.0f;
  world.fog.end = 320.0f;
}

void BuildMonsters(eng::Scene& scene, MngLogic& logic, MatchMode mode) {
  // The set-up puts each monster of the mode's cast on its patrol; until then they wait off the field.
  const MonsterCast& cast = SettingsOf(mode).monsters;
  logic.tallgrim = &BuildTallgrim(scene, false, cast.tallgrim, {30, 0, -30});
  logic.nimmara = &BuildTallgrim(scene, true, cast.nimmara, {-30, 0, -30});
  logic.skrawk = &BuildSkrawk(scene, cast.skrawk, {-15.9f, 0.0f, -150.0f});
}

}  // namespace

void BuildGameplay(eng::Scene& scene) {
  SetUpLayers();
  const auto* config = std::any_cast<MatchConfig>(&scene.LoadArgs());
  const MatchMode mode = config ? config->mode : kDefaultMode;
  const DataShop& shop = gameart::ShopTable();
  static const LevelArt levelArt = gameart::MakeLevelArt();

  BuildEnvironment(scene);

  eng::Node& root = scene.CreateNode("Mng");
  root.AddComponent<Mng>();
  MngLogic& logic = root.CreateChild("MngLogic").AddComponent<MngLogic>();
  MngUI& mngUi = root.CreateChild("MngUI").AddComponent<MngUI>();
  MngPool& pool = root.CreateChild("MngPool").AddComponent<MngPool>();
  // The context first: the templates below find the spawner through it.
  MatchContext& match = MatchContext::Create(scene);
  match.mode = mode;
  match.pool = &pool;
  match.texEggs = gameart::EggTextures();

  // Each map brings its navmesh (baked once per process) to the scene's path agents.
  pool.bigMap1 = [](eng::Node& n) {
    maps::BuildBigMap1(n);
    eng::NavWorld::Of(n).SetNavMesh(maps::NavMeshOf(n, "BigMap1"));
  };
  pool.bigMap2 = [](eng::Node& n) {
    maps::BuildBigMap2(n);
    eng::NavWorld::Of(n).SetNavMesh(maps::NavMeshOf(n, "BigMap2"));
  };
  pool.bigMap6 = [](eng::Node& n) {
    maps::BuildBigMap6(n);
    eng::NavWorld::Of(n).SetNavMesh(maps::NavMeshOf(n, "BigMap6"));
    // The race's generator pins come with its map; the spawner lists them for the match.
    MatchContext::Of(n).pins = maps::PinsOf(n);
  };
  pool.human = [](eng::Node& n) { BuildRival(n, levelArt); };
  pool.cloud = [](eng::Node& n) { BuildCloud(n, levelArt); };
  pool.block = [](eng::Node& n) { BuildEgg(n, levelArt); };
  pool.feedMachine = [](eng::Node& n) { BuildFeedMachine(n, levelArt); };
  pool.capacitor = [](eng::Node& n) { BuildBattery(n, levelArt); };
  pool.item = [](eng::Node& n) { BuildFindItem(n, levelArt); };
  pool.effCoin = BuildCoinEffect;
  pool.coin = [](eng::Node& n) { BuildCoin(n, levelArt); };
  // Delivered eggs pile up around the item parent, on the centre's platform.
  pool.itemParent = &scene.CreateNode("Items");
  pool.itemParent->SetLocalPosition({0, 0.25f, 0});
  pool.humanParent = &scene.CreateNode("Humans");
  pool.bgParent = &scene.CreateNode("Clouds");
  pool.effectParent = &scene.CreateNode("Effects");
  pool.huvariParent = &scene.CreateNode("Huvari");

  // The rest is built in steps, one a frame under a background load, so the
  // loading bar moves and no frame holds the whole build; an immediate load
  // runs them all at once. What the steps share lives in `parts`.
  auto parts = std::make_shared<MatchParts>();
  parts->mode = mode;
  parts->root = &root;
  parts->logic = &logic;
  parts->pool = &pool;
  parts->ui = &mngUi;
  parts->shop = &shop;
  // The map's meshes and navmesh are the longest part of a first load: they
  // are made in a step of their own, by building the map once on a scene of
  // its own that is thrown away. The set-up then builds the match's map from
  // the process's caches (a millisecond or two) at its usual moment, so the
  // match plays as it always did.
  scene.DeferBuildStep([parts](eng::Scene&) {
    const MngPool& templates = *parts->pool;
    const MatchMap map = SettingsOf(parts->mode).map;
    const eng::Template& build = map == MatchMap::BigMap1   ? templates.bigMap1
                                 : map == MatchMap::BigMap2 ? templates.bigMap2
                                                            : templates.bigMap6;
    eng::Scene scratch("MapCaches");
    MatchContext::Create(scratch).mode = parts->mode;
    scratch.Instantiate(build);
    scratch.Unload();
  });
  scene.DeferBuildStep([parts](eng::Scene& s) {
    const ModeSettings& settings = SettingsOf(parts->mode);
    const eng::Vec2 ground = settings.playerStart.value_or(kPenStart);
    const eng::Vec3 start(ground.x, 1.2f, ground.y);
    PlayerRig rig = BuildPlayerRig(s, start, 180.0f, [](eng::Node& playerRoot, Player& player) {
      player.renderers = gameart::BuildPlayerModel(playerRoot);
    });
    parts->player = rig.player;
    parts->follow = rig.follow;
    parts->look = rig.look;
  });
  scene.DeferBuildStep([parts](eng::Scene& s) {
    BuildMonsters(s, *parts->logic, parts->mode);
    BuildHuvariFriends(*parts->pool->huvariParent, parts->mode, parts->logic->huvariFriends);
  });
  scene.DeferBuildStep([parts](eng::Scene& s) {
    eng::Node& hud = s.CreateNode("HUD");
    parts->hud = &BuildMatchHud(hud, *parts->shop, parts->mode);
    parts->ui->tutorial = &BuildTutorialOverlay(hud);
    // Every match opens with the booster offer over the countdown.
    parts->ui->boosters = &BuildBoosterPopup(s, *parts->hud).node();
    BuildMiniGames(s, *parts->ui);
  });
  scene.DeferBuildStep([parts](eng::Scene& s) {
    parts->pause = &BuildPausePanel(s);
    const ResultPanels panels = BuildResultPanels(s, *parts->shop);
    parts->ui->claimReward = &panels.claimReward->node();
    parts->win = panels.win;
    parts->revive = panels.revive;
    WireMatch(s, *parts);
    parts->root->AddComponent<DesktopControls>();
    parts->root->AddComponent<PadControls>();
    // From the countdown on the controller runs and turns; the booster
    // popup, the panels, a station's puzzle and a HUD put away are its to drive.
    MatchContext& ctx = MatchContext::Of(s);
    MngUI* ui = parts->ui;
    BuildPadFocus(s, [&ctx, ui] {
      return (ui->boosters && ui->boosters->ActiveInHierarchy()) || ctx.state->Phase() == MatchPhase::Ended ||
             ctx.state->Pause().Paused() || !ctx.hud || !ctx.hud->node().ActiveInHierarchy() || minigames::AnyOpen(*ui);
    });
  });
  PaintAheadInSteps(scene);
}

}  // namespace content
