#pragma once
// The in-match overlay: the two touch halves of the screen, the item counter
// and icons, the member icons and the standings rows. The left half drives the
// stick, the right half the camera rig's swipe-look.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace eng {
class Text;
class Image;
}  // namespace eng
class Joystick;
class EleRank;

class UIPlay : public eng::Component {
 public:
  Joystick* joystickLeft = nullptr;
  eng::Text* textTime = nullptr;
  eng::Text* textStartTime = nullptr;
  eng::Text* textItemCount = nullptr;
  eng::Image* iconItem = nullptr;
  std::vector<eng::Image*> iconFindItem;
  std::vector<eng::Node*> tickFindItem;
  eng::Node* bgTimeStart = nullptr;
  eng::Node* btnHide = nullptr;
  eng::Node* btnAttack = nullptr;
  eng::TexturePtr spDie, spFood, spCapacitor, spPin;
  std::array<eng::Image*, 10> bgMember{};
  std::array<eng::Image*, 10> iconMember{};
  std::vector<eng::TexturePtr> spIconMember;
  std::array<EleRank*, 10> eleRanks{};
  float halfWidth = 0.0f;
  int timeValue = 150;
  bool isTap = true;
  int startTimeValue = 7;
  int timeBegin = 60;

  void Awake() override;  // halfWidth, ready before the set-up runs
  void Start() override;  // halfWidth = half the screen width

  // Left half of the screen: shows the stick and runs.
  void LeftDown();
  void LeftUp();
  // Right half of the screen: starts and ends a camera swipe.
  void RightDown();
  void RightUp();
  // Movement keys (desktop): what a left-half press and release do, without the
  // stick on screen. KeysDown answers whether the keys may steer now.
  bool KeysDown();
  void KeysUp();
  // While keys steer: the stick shown at its resting place, pushed at `angle`.
  void ShowKeysStick(float angle);

  // --- set-up helpers of the match director ---
  void ShowFoodCounter();  // mode 2: "0/12" under the food icon
  void ShowFindItemRow();  // mode 3: the five find-item icons instead of the item icon
  void HideItemIcon();
  void HideMemberRow();  // mode 4: the standings rows serve instead
  void SetMemberIcon(int slot, int skin);
  // A death: the member's disc turns grey and its icon becomes the dead sign.
  void ShowMemberDead(int slot);
  // Station kind 0..4 is done: its tick shows. True once all five show.
  bool TickFindItem(int kind);
  void SetRankRow(int row, const std::string& rankText, const std::string& nickname);
  void MoveRankRow(int row, int position);

 private:
  bool keysStick_ = false;  // the stick on screen is the keys' picture, not a thumb's
  bool MayRun() const;
  void StartRunning();
};
