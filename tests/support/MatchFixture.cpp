/*
 * Builds a match scene in code and loads it at once. The constructor registers a scene builder
 * that creates the managers, fills the pool with artless templates, adds either the real or the
 * bare player, HUD and result panels, and finally hands all the pieces to the game's own wiring.
 * The builder writes the fixture's pointers as it goes, so they are usable once the constructor
 * returns. BareMatch is the smaller alternative without any of this, and SkinOf and NameOf read
 * what a spawned rival shows.
 */
#include "support/MatchFixture.h"

#include "content/GameLayers.h"
#include "content/scenes/MatchHud.h"
#include "content/scenes/MatchWiring.h"
#include "content/scenes/ResultPanels.h"
#include "content/scenes/SettingPanel.h"
#include "content/scenes/SoundBank.h"
#include "content/templates/PlayerRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Human.h"
#include "game/characters/Nickname.h"
#include "game/characters/Player.h"
#include "game/director/MatchProgress.h"
#include "game/director/Mng.h"
#include "game/director/MngLogic.h"
#include "game/hud/EleRank.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/objectives/Block.h"
#include "game/objectives/Capacitor.h"
#include "game/objectives/Center.h"
#include "game/objectives/Coin.h"
#include "game/objectives/EffectPar.h"
#include "game/objectives/Item.h"
#include "game/results/ClaimReward.h"
#include "game/results/Revive.h"
#include "game/results/Win.h"
#include "game/stage/MngPool.h"
#include "game/stage/ZenMontain.h"

namespace testing_support {

// The scene builder captures `this`, so the fixture must stay at the same address while the scene
// can still be loaded. Another load of "MatchFixture" would run the builder again and point the
// members at the new nodes.
MatchFixture::MatchFixture(Harness& h, int mode, int skins, bool controls, MatchFixtureExtras extras) {
  // Each skin is a texture object of its own, so tests can tell skins apart by comparing the
  // pointers SkinOf returns. Their size is irrelevant to that.
  for (int i = 0; i < skins; ++i) shop.skinTexture.push_back(std::make_shared<eng::Texture>(2, 2));
  for (int i = 0; i < skins; ++i) shop.skinIcon.push_back(std::make_shared<eng::Texture>(2, 2));
  h.engine().scenes.Register("MatchFixture", [this, controls, mode, extras](eng::Scene& s) {
    content::SetUpLayers();
    match = &MatchContext::Create(s);
    // An index that names no mode falls back on kDefaultMode.
    match->mode = ModeFromIndex(mode).value_or(kDefaultMode);
    eng::Node& root = s.CreateNode("Mng");
    root.AddComponent<Mng>();
    logic = &root.CreateChild("Logic").AddComponent<MngLogic>();
    logic->setUpOnStart = extras.setUpOnStart;
    pool = &root.CreateChild("Pool").AddComponent<MngPool>();
    auto& mngUi = root.CreateChild("UI").AddComponent<MngUI>();
    match->pool = pool;

    // The gate flag is copied into the template because the pool keeps the template after this
    // builder has returned, when `extras` and other locals must not be referred to.
    auto map = [gate = extras.gate](eng::Node& n) {
      auto& zen = n.AddComponent<ZenMontain>();
      if (gate) zen.doorCheckPoint = &n.CreateChild("Gate");
      for (int i = 0; i < 10; ++i) n.CreateChild("Child" + std::to_string(i));
      // A centre with the race's generator slots, as every delivery map has.
      eng::Node& c = n.CreateChild("Center");
      zen.center = &c.AddComponent<Center>();
      eng::Node& g = c.CreateChild("Generator");
      zen.center->generator = &g.AddComponent<Generator>();
      for (int i = 0; i < 9; ++i) {
        eng::Node& slot = g.CreateChild("Slot" + std::to_string(i));
        // The nine slots stand in a row one unit apart, at x = 0 to 8 and a height of 8, so no two
        // share a position.
        slot.SetLocalPosition({static_cast<float>(i), 8.0f, 0.0f});
        zen.center->generator->batterySlots.push_back(&slot);
      }
    };
    // Two maps share this template. The one below it stays an empty node without a ZenMontain, so
    // it has neither a centre nor a gate.
    pool->bigMap1 = map;
    pool->bigMap6 = map;
    pool->bigMap2 = [](eng::Node&) {};
    // A rival has just enough parts to be inspected: a body mesh first in `skineds`, which SkinOf
    // reads, and a tag with a text, which NameOf reads. The material is made anew for each rival,
    // so dressing one does not change another.
    pool->human = [](eng::Node& n) {
      auto& human = n.AddComponent<Human>();
      auto& body = n.CreateChild("Body").AddComponent<eng::MeshRenderer>();
      body.sharedMaterial = std::make_shared<eng::Material>();
      human.skineds.push_back(&body);
      eng::Node& tag = n.CreateChild("Tag");
      human.nickname = &tag.AddComponent<Nickname>();
      human.nickname->text = &tag.AddComponent<eng::TextMesh3D>();
    };
    pool->cloud = [](eng::Node& n) { n.SetLocalPosition({0, 40, 0}); };
    pool->block = [](eng::Node& n) { n.AddComponent<Block>(); };
    pool->capacitor = [](eng::Node& n) { n.AddComponent<Capacitor>(); };
    pool->item = [](eng::Node& n) {
      auto& it = n.AddComponent<Item>();
      // The five looks start inactive and are named "0" to "4" after their index in `renderers`.
      for (int k = 0; k < 5; ++k) it.renderers[static_cast<size_t>(k)] = &n.CreateChild(std::to_string(k), false);
    };
    pool->coin = [](eng::Node& n) { n.AddComponent<Coin>(); };
    pool->effCoin = [](eng::Node& n) {
      n.AddComponent<EffectPar>().lifeTime = 0.5f;
      // The template is switched off here, so a coin effect appears only when something activates
      // it.
      n.SetActive(false);
    };
    pool->feedMachine = [](eng::Node&) {};
    pool->itemParent = &s.CreateNode("Items");
    pool->humanParent = &s.CreateNode("Humans");
    pool->bgParent = &s.CreateNode("Clouds");
    pool->effectParent = &s.CreateNode("Effects");

    // With controls the player comes with its camera rig, and the tutorial overlay is built under
    // the same HUD node. Without them `follow`, `look` and `tutorial` stay null, so a test that
    // needs the camera or the stick has to ask for controls.
    if (controls) {
      content::PlayerRig rig = content::BuildPlayerRig(s, {0, 1.2f, 54}, 180.0f, nullptr);
      player = rig.player;
      follow = rig.follow;
      look = rig.look;
      eng::Node& hudNode = s.CreateNode("HUD");
      hud = &content::BuildMatchHud(hudNode, shop, match->mode);
      tutorial = &content::BuildTutorialOverlay(hudNode);
      mngUi.tutorial = tutorial;
    } else {
      eng::Node& p = s.CreateNode("Player");
      p.SetLocalPosition({0, 1.2f, 54});
      player = &p.AddComponent<Player>();
      player->directorItem = &p.CreateChild("Arrow").AddComponent<DirectorItem>();
      eng::Node& hudNode = s.CreateNode("HUD");
      hud = &hudNode.AddComponent<UIPlay>();
      for (int i = 0; i < 10; ++i) {
        auto& row = hudNode.CreateChild("Row" + std::to_string(i)).AddComponent<EleRank>();
        // Row 9, the last of the ten, is marked as the player's; rows 0 to 8 are left for rivals.
        row.isPlayer = i == 9;
        hud->eleRanks[static_cast<size_t>(i)] = &row;
      }
    }
    // Both branches set `win`, `revive` and `revivePanel`, but `claim` is set only with the real
    // panels and is null otherwise. The bare panels start inactive and have no child widgets.
    if (extras.resultPanels) {
      const content::ResultPanels panels = content::BuildResultPanels(s, shop);
      win = panels.win;
      revivePanel = panels.revive;
      revive = &revivePanel->node();
      claim = panels.claimReward;
      mngUi.claimReward = &claim->node();
    } else {
      eng::Node& winNode = s.CreateNode("Win", false);
      win = &winNode.AddComponent<Win>();
      revive = &s.CreateNode("Revive", false);
      revivePanel = &revive->AddComponent<Revive>();
    }
    if (extras.pausePanel) {
      // The sound manager is built before the panel that clicks through it. Without this extra,
      // `pause` stays null and is passed on as null below.
      content::BuildSoundManager(s);
      pause = &content::BuildPausePanel(s);
    }

    tallgrim = &s.CreateNode("Tallgrim").AddComponent<Tallgrim>();
    nimmara = &s.CreateNode("Nimmara").AddComponent<Tallgrim>();
    // Both patrol holders are Tallgrim components; this flag is what sets the second one apart.
    nimmara->isNimmara = true;
    skrawk = &s.CreateNode("Skrawk").AddComponent<Skrawk>();
    logic->tallgrim = tallgrim;
    logic->nimmara = nimmara;
    logic->skrawk = skrawk;
    for (int i = 0; i < 4; ++i) logic->huvariFriends.push_back(&s.CreateNode("Huvari" + std::to_string(i), false));
    for (int i = 0; i < 6; ++i) match->texEggs.push_back(std::make_shared<eng::Texture>(2, 2));

    // Wiring comes last because it receives pointers to nearly everything made above; a piece
    // created after this point would not be connected. `follow`, `look` and `pause` may be null
    // here, depending on the options. The match state comes out of this call, so `state` must not
    // be used earlier in the builder.
    content::MatchParts parts;
    parts.mode = match->mode;
    parts.root = &root;
    parts.logic = logic;
    parts.pool = pool;
    parts.ui = &mngUi;
    parts.hud = hud;
    parts.player = player;
    parts.follow = follow;
    parts.look = look;
    parts.shop = &shop;
    parts.win = win;
    parts.revive = revivePanel;
    parts.pause = pause;
    state = &content::WireMatch(s, parts);
  });
  h.Load("MatchFixture");
}

// The mode is given to both the context and the state, which each hold it, so the two agree from
// the start. The game's wiring is not run: a component that needs more than the state and its
// recorder must have it set by the test.
MatchContext& BareMatch(eng::Scene& scene, MatchMode mode) {
  MatchContext& match = MatchContext::Create(scene);
  match.mode = mode;
  eng::Node& root = scene.CreateNode("Match");
  match.state = &root.AddComponent<MatchState>();
  match.state->SetMode(mode);
  match.state->recorder = &root.AddComponent<MatchProgress>();
  return match;
}

// The pointer is borrowed from the material and must not be kept beyond it. It is null when the
// rival has no body mesh or its material has no texture.
eng::Texture* SkinOf(const Human& rival) {
  return rival.skineds.empty() ? nullptr : rival.skineds[0]->material().mainTexture.get();
}

// `j` must be the index of a rival already in the pool. A rival without a tag or a tag text gives
// an empty string, the same as a blank name.
std::string NameOf(const MatchFixture& f, size_t j) {
  const Human* r = f.pool->humans[j];
  return r->nickname && r->nickname->text ? r->nickname->text->text : "";
}

}  // namespace testing_support
