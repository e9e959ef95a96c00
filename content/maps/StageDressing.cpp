/*
 * Attaches the stage behaviours to props that are already built and gives each its renderer and
 * settings. The tree, rock and house versions take the ModelInfo from the art builders and do
 * nothing when it lacks a root or main renderer, so the model has to be built first.
 */
#include "content/maps/StageDressing.h"

#include "content/art/Models.h"
#include "content/art/Textures.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/AddColor.h"
#include "game/stage/AddTexture.h"
#include "game/stage/ArrowOrange.h"
#include "game/stage/Lava.h"
#include "game/stage/Tree.h"

namespace content::maps {

void DressLava(eng::MeshRenderer& surface, eng::Vec2 speed) {
  auto& lava = surface.node().AddComponent<Lava>();
  lava.renderer = &surface;
  lava.speed = speed;
}

void DressDoor(eng::Node& door) { door.AddComponent<Door>(); }

void DressArrow(eng::SpriteRenderer& arrow) { arrow.node().AddComponent<ArrowOrange>().renderer = &arrow; }

void DressTree(const art::ModelInfo& tree, int variant) {
  // Variant 1 is the pine and gets no Tree component. Variant 2 is the autumn tree; other values
  // fall through to the greens.
  if (!tree.root || !tree.main || variant == 1) return;
  auto& t = tree.root->AddComponent<Tree>();
  t.renderer = tree.main;
  // Green trees come in two greens; the autumn tree has its one orange.
  if (variant == 2)
    t.textures = {art::FoliageTexture(2)};
  else
    t.textures = {art::FoliageTexture(0), art::FoliageTexture(1)};
}

void DressRock(const art::ModelInfo& rock) {
  if (!rock.root || !rock.main) return;
  auto& t = rock.root->AddComponent<AddTexture>();
  t.renderer = rock.main;
  t.tex = art::RockTexture();
  t.scale = 2.0f;
  t.isRandomOffset = true;
}

void DressHouse(const art::ModelInfo& house, int variant) {
  if (!house.root || !house.main) return;
  const eng::Color tints[3] = {{1.0f, 0.95f, 0.88f, 1}, {0.92f, 0.97f, 1.0f, 1}, {1.0f, 0.9f, 0.9f, 1}};
  auto& c = house.root->AddComponent<AddColor>();
  c.renderer = house.main;
  // A house without a material counts as white, so its tint is used unchanged. The shared material
  // is only read here; the product goes to this house's AddColor.
  const eng::Color base = house.main->sharedMaterial ? house.main->sharedMaterial->color : eng::Color::White();
  // The double remainder keeps the index in 0 to 2 for negative variants too: -1 gives 2, and 4
  // gives 1.
  const eng::Color tint = tints[((variant % 3) + 3) % 3];
  c.color = {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a};
}

}  // namespace content::maps
