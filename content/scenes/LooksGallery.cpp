/*
 * Builds two viewing scenes on a common stage of sun, camera and checkered floor. The wardrobe
 * lays out the shop's items in grids, one root node per page, and its button switches which root
 * is active; the page list and the current index are shared with the click listener, which runs
 * long after the build. The line-up fills a match context first, then places ten characters in a
 * row, drawing the rivals' skins and nicknames from the engine's random generator without repeats
 * while the supply lasts.
 */
#include "content/scenes/LooksGallery.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/GameLayers.h"
#include "content/art/Models.h"
#include "content/art/ShopTable.h"
#include "content/art/Textures.h"
#include "content/scenes/UiKit.h"
#include "content/templates/CharacterParts.h"
#include "content/templates/GameArt.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextMesh3D.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/base/PrefKeys.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/Nickname.h"
#include "game/characters/PlayerRenderer.h"
#include "game/match/LevelData.h"
#include "game/match/MatchContext.h"

namespace content {
namespace {

const eng::Color kSky{0.62f, 0.82f, 0.98f, 1};
// Item numbers stand on the floor in front of the feet, where the camera,
// looking down a little, sees them below the shoes rather than across them;
// on a shelf they hang from its front edge like price tags.
const eng::Vec3 kFloorLabel{0, 0.15f, -0.95f};
const eng::Vec3 kShelfLabel{0, -0.2f, -1.32f};

// Returns the camera because labels need its rotation; a caller without such labels can ignore it.
eng::Camera& Stage(eng::Scene& scene, eng::Vec3 cameraAt, float pitch, float fov) {
  auto& world = scene.Module<eng::RenderWorld>();
  world.ambientColor = {0.5f, 0.52f, 0.6f, 1};
  eng::Node& sun = scene.CreateNode("Sun");
  sun.SetLocalEulerAngles({50, 30, 0});
  auto& light = sun.AddComponent<eng::Light>();
  light.color = {1.0f, 0.96f, 0.88f, 1};
  light.intensity = 0.95f;
  eng::Node& lens = scene.CreateNode("Camera");
  lens.SetLocalPosition(cameraAt);
  lens.SetLocalEulerAngles({pitch, 0, 0});
  auto& cam = lens.AddComponent<eng::Camera>();
  cam.fieldOfView = fov;
  cam.clearFlags = eng::CameraClear::Gradient;
  cam.backgroundColor = kSky;
  cam.backgroundTop = {0.36f, 0.62f, 0.95f, 1};
  auto grass = std::make_shared<eng::Material>("WardrobeFloor");
  grass->mainTexture = eng::MakeCheckerTexture(64, 2, {0.50f, 0.78f, 0.40f, 1}, {0.44f, 0.72f, 0.36f, 1});
  grass->mainTextureScale = {12, 12};
  eng::Node& ground = scene.CreateNode("Ground");
  ground.SetLocalPosition({0, -0.01f, 8});
  ground.AddComponent<eng::MeshRenderer>(eng::CreatePlaneMesh({60, 40}), grass);
  return cam;
}

// A character model facing the camera (which looks along +z from -z).
art::CharacterModel Person(eng::Node& parent, const std::string& name, eng::Vec3 at, float turn, float scale = 1.0f) {
  eng::Node& n = parent.CreateChild(name);
  n.SetLocalPosition(at);
  n.SetLocalEulerAngles({0, 180.0f + turn, 0});
  n.SetLocalScale(eng::Vec3(scale));
  return art::BuildCharacterModel(n, "Renderer");
}

void Label(eng::Node& parent, const std::string& text, eng::Vec3 at, const eng::Node& lens) {
  eng::Node& n = parent.CreateChild("Label");
  n.SetLocalPosition(at);
  // Takes the camera's world rotation, so the text lies parallel to the view whatever the parent's
  // turn. It is copied once and would not follow a camera that moves later.
  n.SetRotation(lens.Rotation());
  auto& t = n.AddComponent<eng::TextMesh3D>();
  t.text = text;
  t.characterSize = 0.24f;
  t.color = {0.1f, 0.12f, 0.2f, 1};
}

struct Grid {
  int columns;
  float spacing, rowHeight;
  float scale = 1.0f;
  // Row 0 at the front and bottom; later rows stand higher so the camera sees over the front.
  eng::Vec3 At(int i) const {
    const int row = i / columns, col = i % columns;
    return {(col - (columns - 1) * 0.5f) * spacing, row * rowHeight, row * 0.8f};
  }
  eng::Vec3 LabelAt(int i) const { return At(i) + (i < columns ? kFloorLabel : kShelfLabel); }
  // A shelf for each row above the ground, so nobody floats.
  void Shelves(eng::Node& page, int items) const {
    // One unit-sized plank and one material serve every shelf of every grid; the node's scale
    // gives each shelf its width and depth.
    static const eng::MeshPtr plank =
        eng::MeshBuilder().AddBox({0, -0.06f, 0}, {1, 0.12f, 1}, {0.62f, 0.44f, 0.3f, 1}).Build("WardrobeShelf");
    static const eng::MaterialPtr wood = std::make_shared<eng::Material>("WardrobeShelf");
    // Starts at 1 because the front row stands on the ground. A partly filled row still gets a
    // full shelf: 15 items in 8 columns give one shelf, and so do 20 items in 10 columns, since 2
    // * 10 < 20 is false.
    for (int row = 1; row * columns < items; ++row) {
      eng::Node& n = page.CreateChild("Shelf");
      // Deep enough in front of the feet to hold the labels.
      n.SetLocalPosition({0, row * rowHeight, row * 0.8f - 0.3f});
      n.SetLocalScale({columns * spacing + 0.6f, 1, 2.0f});
      n.AddComponent<eng::MeshRenderer>(plank, wood);
    }
  }
};

}  // namespace

void BuildWardrobe(eng::Scene& scene) {
  const DataShop& shop = art::ShopTable();
  eng::Camera& cam = Stage(scene, {0, 3.6f, -12.5f}, 8.0f, 40.0f);
  const eng::Node& lens = cam.node();
  struct Page {
    eng::Node* root;
    std::string title;
  };
  // Shared ownership, because the Next button's listener uses the list after this function has
  // returned.
  auto pages = std::make_shared<std::vector<Page>>();
  auto page = [&](const std::string& name, const std::string& title) -> eng::Node& {
    // The list is empty only for the first page, so that one starts active and the later ones
    // start hidden.
    eng::Node& root = scene.CreateNode(name, pages->empty());
    pages->push_back({&root, title});
    return root;
  };

  eng::Node& hats = page("Hats", "Hats 0-14");
  const Grid hatGrid{8, 1.7f, 2.75f};
  hatGrid.Shelves(hats, art::kHatCount);
  for (int i = 0; i < art::kHatCount; ++i) {
    const eng::Vec3 at = hatGrid.At(i);  // 8 in front, 7 behind
    art::CharacterModel m = Person(hats, "Hat" + std::to_string(i), at, (i % 3 - 1) * 22.0f);
    // The shop table must hold a prefab for each index below kHatCount; nothing checks it here.
    // The same goes for the weapons below.
    m.hatBone->Instantiate(shop.hatPrefab[static_cast<size_t>(i)]);
    Label(hats, "hat " + std::to_string(i), hatGrid.LabelAt(i), lens);
  }

  const Grid skinGrid{10, 1.4f, 2.6f};
  for (int half = 0; half < 2; ++half) {
    // The first half covers skins 0 to 19 and the second 20 to 39; k is the place on the page, i
    // the skin number.
    const int first = half * 20;
    eng::Node& skins =
        page("Skins" + std::to_string(half), "Skins " + std::to_string(first) + "-" + std::to_string(first + 19));
    skinGrid.Shelves(skins, 20);
    for (int k = 0; k < 20; ++k) {
      const int i = first + k;
      const eng::Vec3 at = skinGrid.At(k);
      art::CharacterModel m = Person(skins, "Skin" + std::to_string(i), at, (k % 2) ? 25.0f : -10.0f);
      looks::SetSkin(m.body, shop, i);
      Label(skins, std::to_string(i), skinGrid.LabelAt(k), lens);
    }
  }

  eng::Node& weapons = page("Weapons", "Weapons 0-9");
  const Grid weaponGrid{5, 2.8f, 3.0f};
  weaponGrid.Shelves(weapons, art::kWeaponCount);
  for (int i = 0; i < art::kWeaponCount; ++i) {
    const eng::Vec3 at = weaponGrid.At(i);
    // Turned so the right hand and what it holds face the camera.
    art::CharacterModel m = Person(weapons, "Weapon" + std::to_string(i), at, 40.0f, 1.3f);
    eng::Animator& anim = MakeCharacterAnimator(*m.root, m.rig);
    // Weapon 0 alone is posed with the flag off.
    anim.SetBool("sword", i != 0);
    m.weaponHand->Instantiate(shop.weaponPrefab[static_cast<size_t>(i)]);
    Label(weapons, "weapon " + std::to_string(i), weaponGrid.LabelAt(i), lens);
  }

  eng::Node& canvas = scene.CreateNode("WardrobeCanvas");
  canvas.AddComponent<eng::Canvas>();
  eng::Node& titleNode = ui::Rect(canvas, "Title", {0.5f, 1.0f}, {0, -60}, {900, 90});
  // Needs the pages built above: it takes the title of page 0, the one that starts active.
  eng::Text& title = ui::AddText(titleNode, (*pages)[0].title, 56, {0.08f, 0.1f, 0.22f, 1});
  eng::Node& next = ui::Rect(canvas, "Next", {1.0f, 0.0f}, {-190, 90}, {300, 110});
  ui::AddImage(next, nullptr, {0.2f, 0.45f, 0.9f, 1});
  ui::AddText(ui::Fill(next, "Label"), "Next", 48, eng::Color::White());
  auto current = std::make_shared<size_t>(0);
  // Hides the old page before stepping, and the remainder wraps round: with four pages, index 3
  // goes to (3 + 1) % 4 = 0. The title is captured as a reference to the scene's Text component,
  // not to a local object, so it stays valid as long as that component does.
  next.AddComponent<eng::Button>().onClick.AddListener([pages, current, &title] {
    (*pages)[*current].root->SetActive(false);
    *current = (*current + 1) % pages->size();
    (*pages)[*current].root->SetActive(true);
    title.SetText((*pages)[*current].title);
  });
}

void BuildLineUp(eng::Scene& scene) {
  // Filled in before any character is built; the player's model and its Dress call are given only
  // the root node, not the shop or the mode.
  MatchContext& match = MatchContext::Create(scene);
  match.mode = MatchMode::Fight;  // the mode in which every character holds a weapon
  match.dataShop = &art::ShopTable();
  const DataShop& shop = *match.dataShop;
  Stage(scene, {0, 1.9f, -13.0f}, 3.0f, 40.0f);
  eng::Random& rng = eng::Engine::Current().random;

  const int playerSkin = prefs::Use(prefs::kSkin, 0).Get();
  // Starts with the player's skin, so no rival draws the same one.
  std::vector<int> usedSkins{playerSkin};
  const auto& names = leveldata::Cached(eng::Engine::Current().resources).nickname;
  std::vector<size_t> usedNames;
  const int skins = static_cast<int>(shop.skinTexture.size());
  constexpr int kRivals = 9, kPlayerSlot = 4;
  // Shoulder to shoulder the tags would run into each other, so every other
  // one floats a little higher; a match never packs them this tight for long.
  auto tag = [](eng::Node& root, int slot, float size, eng::Color color) -> Nickname& {
    Nickname& n = AddNameTag(root, size, color);
    if (slot % 2) n.node().SetLocalPosition(n.node().LocalPosition() + eng::Vec3(0, 0.45f, 0));
    return n;
  };
  for (int slot = 0; slot <= kRivals; ++slot) {
    // Ten slots centred on zero, from x = -6.525 to 6.525; odd slots stand 0.35 further from the
    // camera.
    const eng::Vec3 at{(slot - kRivals * 0.5f) * 1.45f, 0, (slot % 2) * 0.35f};
    eng::Node& root = scene.CreateNode(slot == kPlayerSlot ? "Player" : "Rival" + std::to_string(slot));
    root.SetLocalPosition(at);
    root.SetLocalEulerAngles({0, 180.0f + (slot % 3 - 1) * 18.0f, 0});
    if (slot == kPlayerSlot) {
      root.layer = layer::kPlayer;
      // Inside this statement looks is the renderer pointer and hides the looks namespace. When it
      // is null the dressing is skipped, but the name tag is still added.
      if (PlayerRenderer* looks = gameart::BuildPlayerModel(root)) looks->Dress(root);
      tag(root, slot, 0.42f, {0.2f, 1.0f, 0.35f, 1}).AddText(prefs::Nickname().Get());
      continue;
    }
    root.layer = layer::kHuman;
    art::CharacterModel m = art::BuildCharacterModel(root, "Renderer");
    eng::Animator& anim = MakeCharacterAnimator(*m.root, m.rig);
    int skin = 0;
    // Drawing again until a skin is new would never end once all are taken, so this check guards
    // the loop. With 5 skins in the shop, four rivals get distinct ones and the rest fall back to
    // skin 0.
    if (static_cast<int>(usedSkins.size()) < skins) {
      do skin = rng.Range(0, skins);
      while (std::find(usedSkins.begin(), usedSkins.end(), skin) != usedSkins.end());
      usedSkins.push_back(skin);
    }
    looks::DressRival(root, m.body, &anim, shop, skin, true);
    std::string name = "Rival " + std::to_string(slot);
    // Without a name list, or once it is used up, the rival keeps its numbered name. Uniqueness
    // goes by index, so a name listed twice can appear twice, and the player's own nickname is not
    // excluded.
    if (names && usedNames.size() < names->size()) {
      size_t k;
      do k = static_cast<size_t>(rng.Range(0, static_cast<int>(names->size())));
      while (std::find(usedNames.begin(), usedNames.end(), k) != usedNames.end());
      usedNames.push_back(k);
      name = (*names)[k];
    }
    tag(root, slot, 0.4f, eng::Color::White()).AddText(name);
  }
}

}  // namespace content
