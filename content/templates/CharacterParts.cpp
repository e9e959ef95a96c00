#include "content/templates/CharacterParts.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/render/TextMesh3D.h"
#include "game/characters/FallGuard.h"
#include "game/characters/Nickname.h"

namespace content {

void AddCharacterCapsule(eng::Node& root) {
  root.AddComponent<eng::CapsuleCollider>(0.45f, 1.8f, eng::Vec3(0, 0.9f, 0));
  // Every map's floor lies at height 0; nothing playable is under -8.
  root.AddComponent<FallGuard>().floorY = -8.0f;
}

eng::Node& AddCarryNode(eng::Node& root) {
  eng::Node& back = root.CreateChild("BlockParent");
  back.SetLocalPosition({0, 0.75f, -0.25f});
  back.SetLocalEulerAngles({0, 180, 0});
  back.SetLocalScale(eng::Vec3(40.0f));
  return back;
}

Nickname& AddNameTag(eng::Node& root, float size, eng::Color color) {
  eng::Node& tag = root.CreateChild("Tag");
  tag.SetLocalPosition({0, 2.35f, 0});
  auto& text = tag.AddComponent<eng::TextMesh3D>();
  text.characterSize = size;
  text.color = color;
  Nickname& n = tag.AddComponent<Nickname>();
  n.text = &text;
  // A drop shadow down and to the right, a little behind (the text faces -z).
  eng::Node& back = tag.CreateChild("Shadow");
  back.SetLocalPosition({0.06f * size, -0.06f * size, 0.01f});
  auto& shade = back.AddComponent<eng::TextMesh3D>();
  shade.characterSize = size;
  shade.color = {0.08f, 0.1f, 0.16f, 1};
  n.shadow = &shade;
  return n;
}

}  // namespace content
