#pragma once
// The home scene's claim popup: a won item (a wheel hat, a reward bar's
// milestone) flies from where it was shown to the middle, under a title that
// names what it is, and the claim button hands it over. An offer that pauses
// holds the claim's pause reason until it is claimed. One offer at a time: a
// caller that has more keeps them until `claimed` says this one is done.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/render/Texture.h"

namespace eng {
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace eng

class HomeClaim : public eng::Component {
 public:
  eng::Node* popup = nullptr;        // the frame, fitted to the screen
  eng::Text* title = nullptr;        // "NEW HAT!", "NEW SKIN!"
  eng::Image* iconReward = nullptr;  // the item; it flies in
  eng::Node* claimIt = nullptr;
  float restY = 20.0f;  // where the item comes to rest in the frame

  static constexpr float kBox = 300.0f;  // the picture fits this square
  static constexpr float kFly = 0.5f;

  void Start() override;
  // Shows `sp` flying from `from`; `action` runs on the claim. False (nothing
  // shown) while another offer shows.
  bool Init(eng::TexturePtr sp, const eng::RectTransform& from, const std::string& heading,
            std::function<void()> action, bool pause);
  void Claim();
  bool Showing() const;

 private:
  std::function<void()> callback_;
  bool paused_ = false;
};
