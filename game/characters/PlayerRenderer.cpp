/*
 * Puts skins, hats and weapons on character models. DressRival draws a rival's hat and weapon at
 * random, while Dress takes the player's from the saved choices, and both go through the same
 * helpers. Hats and weapons are instantiated under a bone found by its path from the character's
 * root; skins are textures set on the body meshes. A missing bone, template or skin costs only
 * that piece, and the rest of the outfit is still put on.
 */
#include "game/characters/PlayerRenderer.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/base/PrefKeys.h"
#include "game/match/MatchContext.h"
#include "game/shop/DataShop.h"

namespace looks {

std::string HatPath(const std::string& root) { return root + "/Camera/Student MC Ragdoll/character_bones/Bone"; }

std::string WeaponPath(const std::string& root) {
  return root + "/Camera/Student MC Ragdoll/character_bones/Bone/Bone.001/arm_up.R/arm_down.R/weapon_hand.R";
}

// Walks the whole subtree under `n`; nodes without a renderer keep the layer they had.
static void SetLayerOfRenderers(eng::Node& n, int layer) {
  if (n.GetComponent<eng::Renderer>()) n.layer = layer;
  for (size_t i = 0; i < n.ChildCount(); ++i) SetLayerOfRenderers(*n.Child(i), layer);
}

eng::Node* Attach(const eng::Template& tmpl, eng::Node* attach, int layer) {
  // Callers pass the result of Find straight in, so a missing bone ends here and that slot of the
  // outfit stays null.
  if (!attach || !tmpl) return nullptr;
  eng::Node& inst = attach->Instantiate(tmpl);
  SetLayerOfRenderers(inst, layer);
  return &inst;
}

void SetSkin(const std::vector<eng::MeshRenderer*>& bodies, const DataShop& shop, int index) {
  if (index < 0 || static_cast<size_t>(index) >= shop.skinTexture.size()) {
    eng::Log::Error("skin " + std::to_string(index) + " does not exist; the model keeps its own look");
    return;
  }
  for (eng::MeshRenderer* r : bodies)
    if (r) r->material().mainTexture = shop.skinTexture[static_cast<size_t>(index)];
}

Outfit DressRival(eng::Node& root, const std::vector<eng::MeshRenderer*>& bodies, eng::Animator* anim,
                  const DataShop& shop, int indexSkin, bool weapons) {
  Outfit outfit;
  SetSkin(bodies, shop, indexSkin);
  // The upper bound is exclusive: 5 hats give -1 to 4, and an empty table gives only -1, which
  // never reaches the indexing below.
  const int h = eng::Engine::Current().random.Range(-1, static_cast<int>(shop.hatPrefab.size()));
  if (h >= 0) outfit.hat = Attach(shop.hatPrefab[static_cast<size_t>(h)], root.Find(HatPath("Renderer")), root.layer);
  if (!weapons || shop.weaponSp.empty()) return outfit;
  // Drawn over the pictures, which may outnumber the models, hence the second bound check before
  // weaponPrefab is indexed.
  const int w = eng::Engine::Current().random.Range(0, static_cast<int>(shop.weaponSp.size()));
  if (anim) anim->SetBool("sword", w != 0);
  if (static_cast<size_t>(w) < shop.weaponPrefab.size()) {
    if (eng::Node* inst =
            Attach(shop.weaponPrefab[static_cast<size_t>(w)], root.Find(WeaponPath("Renderer")), root.layer))
      outfit.weapon = inst->GetComponentInChildren<eng::MeshRenderer>(true);
  } else {
    eng::Log::Error("weapon " + std::to_string(w) + " has a picture but no model; the rival fights bare-handed");
  }
  return outfit;
}

}  // namespace looks

namespace {
// Null when the match has no shop table, so both callers test it.
const DataShop* Shop(const eng::Node& n) { return MatchContext::Of(n).dataShop; }
}  // namespace

void PlayerRenderer::ChangeSkin(int index) {
  if (const DataShop* shop = Shop(node())) looks::SetSkin(renderer, *shop, index);
}

// Works on the listed body meshes only; a hat or weapon put on by Dress is not added to that list.
void PlayerRenderer::Hide() {
  for (eng::MeshRenderer* r : renderer)
    if (r) r->node().SetActive(false);
}

void PlayerRenderer::UnHide() {
  for (eng::MeshRenderer* r : renderer)
    if (r) r->node().SetActive(true);
}

Outfit PlayerRenderer::Dress(eng::Node& root) {
  Outfit outfit;
  const DataShop* shop = Shop(node());
  if (!shop) return outfit;
  const int layer = root.layer;
  if (MatchContext::Of(node()).Settings().weapons) {
    const int w = prefs::Use(prefs::kWeapon, 0).Get();
    if (anim) anim->SetBool("sword", w != 0);
    // The saved number may lie outside the table, so both ends are checked before indexing.
    if (w >= 0 && static_cast<size_t>(w) < shop->weaponPrefab.size()) {
      if (eng::Node* inst = looks::Attach(shop->weaponPrefab[static_cast<size_t>(w)],
                                          root.Find(looks::WeaponPath("HumanRenderer")), layer))
        outfit.weapon = inst->GetComponentInChildren<eng::MeshRenderer>(true);
    } else {
      eng::Log::Error("saved weapon " + std::to_string(w) + " does not exist");
    }
  }
  const int h = prefs::Use(prefs::kHat, -1).Get();
  if (h >= 0) {
    if (static_cast<size_t>(h) < shop->hatPrefab.size())
      outfit.hat =
          looks::Attach(shop->hatPrefab[static_cast<size_t>(h)], root.Find(looks::HatPath("HumanRenderer")), layer);
    else
      eng::Log::Error("saved hat " + std::to_string(h) + " does not exist");
  }
  const int s = prefs::Use(prefs::kSkin, 0).Get();
  // Skin 0 is not applied: the body keeps the texture it already has. Larger numbers are
  // range-checked in SetSkin.
  if (s > 0) ChangeSkin(s);
  return outfit;
}
