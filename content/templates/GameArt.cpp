/*
 * Connects the game's code to the art builders. The Build functions make a model under a given
 * node and attach its animator, returning null when the model has no root. MakeLevelArt packs the
 * remaining builders into a LevelArt as callbacks, so level code can ask for a rival, an egg or a
 * cloud without knowing how it is modelled.
 */
#include "content/templates/GameArt.h"

#include <algorithm>

#include "content/art/Models.h"
#include "content/art/ShopTable.h"
#include "content/art/Textures.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/PlayerRenderer.h"
#include "game/monsters/MonsterAnimator.h"

namespace content::gameart {

const DataShop& ShopTable() { return art::ShopTable(); }

std::vector<eng::TexturePtr> EggTextures() {
  std::vector<eng::TexturePtr> t;
  for (int i = 0; i < art::kEggTextureCount; ++i) t.push_back(art::EggTexture(i));
  return t;
}

// The returned component sits on the model's own root, not on playerRoot, and already has its body
// renderer and animator set.
PlayerRenderer* BuildPlayerModel(eng::Node& playerRoot) {
  art::CharacterModel model = art::BuildCharacterModel(playerRoot, "HumanRenderer");
  if (!model.root) return nullptr;
  auto& looks = model.root->AddComponent<PlayerRenderer>();
  looks.renderer = model.body;
  looks.anim = &MakeCharacterAnimator(*model.root, model.rig);
  return &looks;
}

// The flag picks the model variant, 1 or 0; both variants get the same Giant animator set-up.
eng::Animator* BuildGiant(eng::Node& n, bool nimmara) {
  art::MonsterModel m = art::BuildPatrolGiant(n, nimmara ? 1 : 0);
  return m.info.root ? &MakeMonsterAnimator(*m.info.root, MonsterBuild::Giant, m.rig) : nullptr;
}

eng::Animator* BuildFlyer(eng::Node& n) {
  art::MonsterModel m = art::BuildFlyingMonster(n);
  return m.info.root ? &MakeMonsterAnimator(*m.info.root, MonsterBuild::Flyer, m.rig) : nullptr;
}

eng::Animator* BuildColourMonster(eng::Node& n, int colour) {
  art::MonsterModel m = art::BuildColourMonster(n, colour);
  return m.info.root ? &MakeMonsterAnimator(*m.info.root, MonsterBuild::Small, m.rig) : nullptr;
}

LevelArt MakeLevelArt() {
  LevelArt a;
  // The callback has two results: the body renderer is returned, and the animator goes out through
  // the reference, null when the model has no root.
  a.rivalModel = [](eng::Node& root, eng::Animator*& anim) {
    art::CharacterModel model = art::BuildCharacterModel(root, "Renderer");
    anim = model.root ? &MakeCharacterAnimator(*model.root, model.rig) : nullptr;
    return model.body;
  };
  a.egg = [](eng::Node& root) { return art::BuildEgg(root).main; };
  // Batteries are shown as food on the village map.
  a.battery = [](eng::Node& root) { return art::BuildBattery(root, true).main; };
  a.station = [](eng::Node& kind, int index) { art::BuildStation(kind, index); };
  a.coin = [](eng::Node& root) { art::BuildCoin(root); };
  // The shape follows the cloud's place among its siblings, so every build of
  // a match has the same sky (a process-wide counter gave a replay other clouds).
  a.cloud = [](eng::Node& root) { art::BuildCloud(root, std::max(0, root.SiblingIndex()) % 3); };
  a.feedMachine = [](eng::Node& root) { art::BuildFeedMachine(root); };
  a.batteryColors = {{1.0f, 0.45f, 0.35f, 1},
                     {1.0f, 0.82f, 0.3f, 1},
                     {0.55f, 0.9f, 0.4f, 1},
                     {0.45f, 0.75f, 1.0f, 1},
                     {0.9f, 0.55f, 1.0f, 1}};
  // A marker's position in the list is its station index, so the icons must be added in order from
  // 0 to 4.
  for (int k = 0; k < 5; ++k) a.stationMarkers.push_back(art::StationIcon(k));
  return a;
}

}  // namespace content::gameart
