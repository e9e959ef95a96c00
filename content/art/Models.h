#pragma once
// The game's low-poly models, built in code into a given root node (so each
// Build function, wrapped in a lambda, is a template). Every model is made of
// MeshRenderers on child nodes with shared materials; components that recolour
// or retexture a model act on the renderer named in its info.
//
// Models stand on their root's origin (y 0 is the ground), face +z, and carry
// no colliders: the footprint in their info is the box a collider should take,
// in the root's space.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/Texture.h"
#include "game/characters/CharacterAnimator.h"

namespace eng {
class MeshRenderer;
}

namespace art {

// A box by centre and half extents, in the model root's space.
struct Footprint {
  eng::Vec3 center{0.0f};
  eng::Vec3 halfExtents{0.5f};
};

struct ModelInfo {
  eng::Node* root = nullptr;
  eng::MeshRenderer* main = nullptr;          // the part components drive (egg shell, battery body ...)
  std::vector<eng::MeshRenderer*> renderers;  // every renderer of the model
  Footprint footprint;
};

// --- characters ---
//
// Bones under the model root (each a node whose pivot is its joint):
//   Camera/Student MC Ragdoll/character_bones           hips ("Hips" of the animator)
//     .../character_bones/Bone                           spine; hats attach here
//     .../Bone/Bone.001                                  chest, holds the neck and shoulders
//     .../Bone/Bone.001/head                             the animator's head bone, kept empty: the
//                                                        head itself rides on the chest so that it
//                                                        and its hat (on "Bone") always move as one
//     .../Bone/Bone.001/arm_up.R/arm_down.R/weapon_hand.R  right arm; weapons attach to the hand
//     .../Bone/Bone.001/arm_up.L/arm_down.L/hand.L       left arm
//     .../character_bones/leg.R, .../character_bones/leg.L  legs
struct CharacterModel {
  eng::Node* root = nullptr;             // the node named rootName
  std::vector<eng::MeshRenderer*> body;  // torso, arms, legs and feet: they carry the skin
  CharacterRig rig;                      // bone paths relative to `root` (for MakeCharacterAnimator on it)
  eng::Node* hatBone = nullptr;          // ".../character_bones/Bone"
  eng::Node* weaponHand = nullptr;       // ".../weapon_hand.R"
  Footprint footprint;
};

constexpr float kCharacterHeight = 1.82f;

// Builds the character under `parent` as a child named `rootName` ("HumanRenderer"
// for the player, "Renderer" for rivals), wearing skin 0.
CharacterModel BuildCharacterModel(eng::Node& parent, const std::string& rootName);
// The bone paths of a character model relative to a node `prefix` above them
// ("" for the model root itself, "HumanRenderer/" from the player's root).
CharacterRig CharacterRigPaths(const std::string& prefix = "");

// Hats sit on the head when built under the character's "Bone" node; weapons
// are held when built under "weapon_hand.R". An index outside the range logs
// an error and gives the nearest valid one; the variants of props wrap round.
eng::Template HatTemplate(int hat);
eng::Template WeaponTemplate(int weapon);

// --- pickups (main: the renderer whose material the component sets) ---
ModelInfo BuildEgg(eng::Node& root);                   // 1.0 tall, 0.76 wide, centred on the root
ModelInfo BuildBattery(eng::Node& root, bool asFood);  // centred on the origin (it spins there)
ModelInfo BuildCoin(eng::Node& root);                  // upright disc, radius 0.45, centred on the root
// A flat puffy cloud about 1 x 1 x 1 (the match scales it to (15..34, 3, 15..34)).
ModelInfo BuildCloud(eng::Node& root, int variant);

// --- stage props ---
ModelInfo BuildFeedMachine(eng::Node& root);  // the battery generator of mode 2
ModelInfo BuildHouse(eng::Node& root, int variant);
ModelInfo BuildFinishHouse(eng::Node& root);  // the race's goal
ModelInfo BuildTree(eng::Node& root, int variant);
ModelInfo BuildRock(eng::Node& root, int variant);
ModelInfo BuildFence(eng::Node& root, float length);   // along x, centred
ModelInfo BuildWall(eng::Node& root, eng::Vec3 size);  // brick, standing on y 0
// Posts and a bar across `width` (along x); main is the bar, the part that
// rises when the match starts.
ModelInfo BuildStartGate(eng::Node& root, float width);
// The delivery centre: a round platform (radius 4.2) with a display board
// behind it (main: the platform).
ModelInfo BuildDeliveryCentre(eng::Node& root);
// The race's battery generator with nine slot nodes "Slot0".."Slot8" on its shelf.
ModelInfo BuildGenerator(eng::Node& root);
// A race pin: a flag on a pole with two leg nodes "foot1" and "foot2" (at the
// root until the pin is delivered and its feet spread).
ModelInfo BuildPin(eng::Node& root);
// A lava pool of the given size (x, z) on y 0. main is the lava surface: a
// unit quad turned flat and scaled (size.x, size.y, 1), with coordinates laid
// out so that the lava prop's tiling (local scale / 500) shows one tile per 4 units.
ModelInfo BuildLavaPool(eng::Node& root, eng::Vec2 size);
// A sliding door panel 6 wide and 8 high, its bottom edge on the root.
ModelInfo BuildDoor(eng::Node& root);
// The find-item stations: 0 recycle bin, 1 washing machine, 2 lab
// experiment, 3 music box, 4 number pad.
ModelInfo BuildStation(eng::Node& root, int kind);

// --- monsters (each with humanoid bones for MakeCharacterAnimator; see rig) ---
struct MonsterModel {
  ModelInfo info;
  CharacterRig rig;  // bone paths relative to info.root
};
// The patrol giant, about 5 tall; variant 1 is the second giant's colouring.
MonsterModel BuildPatrolGiant(eng::Node& root, int variant);
// The flying monster: body hovering about 3.5 above the root, arms as wings.
MonsterModel BuildFlyingMonster(eng::Node& root);
// The colour monsters, about 2.6 tall: 0 purple, 1 blue, 2 green, 3 orange.
MonsterModel BuildColourMonster(eng::Node& root, int colour);
// The blue "?" bubble a giant shows when its target has hidden (128 x 128, alpha).
eng::TexturePtr PuzzledMarkTexture();

}  // namespace art
