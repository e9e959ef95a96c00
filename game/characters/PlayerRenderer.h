#pragma once
// The looks of a character model: its animator and the body meshes that
// carry the skin; dresses the player from the saved shop choices.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace eng {
class Animator;
class MeshRenderer;
}  // namespace eng
struct DataShop;

// What dressing put on the character.
struct Outfit {
  eng::Node* hat = nullptr;
  eng::MeshRenderer* weapon = nullptr;  // the fight only
};

class PlayerRenderer : public eng::Component {
 public:
  eng::Animator* anim = nullptr;
  std::vector<eng::MeshRenderer*> renderer;  // body meshes carrying the skin

  // Every body mesh gets the shop's skin texture `index`.
  void ChangeSkin(int index);
  void Hide();
  void UnHide();
  // Weapon (the fight), hat and skin from the saved choices, on the character whose root is `root`.
  Outfit Dress(eng::Node& root);
};

// Character dressing shared by the player and the rivals.
namespace looks {
// Paths from a character's root to its attachment bones; root is
// "HumanRenderer" for the player and "Renderer" for rivals.
std::string HatPath(const std::string& root);
std::string WeaponPath(const std::string& root);
// Builds template `tmpl` under `attach` and moves every renderer inside it to
// the character's layer. Returns the new instance (nullptr if attach is missing).
eng::Node* Attach(const eng::Template& tmpl, eng::Node* attach, int layer);
void SetSkin(const std::vector<eng::MeshRenderer*>& bodies, const DataShop& shop, int index);
// A rival's looks: skin `indexSkin` on its body meshes, a hat drawn from -1
// (none) to the hat count - 1, and with `weapons` (the fight) a weapon drawn
// over the weapon pictures, "sword" set for any but weapon 0. `root` is the
// rival's own node (its layer goes to what it wears); `anim` may be null.
Outfit DressRival(eng::Node& root, const std::vector<eng::MeshRenderer*>& bodies, eng::Animator* anim,
                  const DataShop& shop, int indexSkin, bool weapons);
}  // namespace looks
