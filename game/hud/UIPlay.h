#pragma once
// The in-match overlay: it shows the match model (the start countdown, the
// clock, the item counter and station ticks, the member icons and the
// standings rows) and takes the player's touches: the left half drives the
// stick, the right half the camera rig's swipe-look, and the hide, attack and
// pause buttons. It owns no rule of the match: the model's signals say what
// to show.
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
class MatchState;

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
  // The medals of the podium's three slots, tinted by the palette; their
  // shapes and numbers say the place without colour.
  std::array<eng::Image*, 3> podiumMarks{};
  float halfWidth = 0.0f;
  int timeValue = 150;  // what the clock shows
  bool isTap = true;    // false once the race is run: the stick stays down
  int startTimeValue = 7;

  // Listens to the match model (connected while the scene is built, before any set-up runs).
  void Connect(MatchState& state);
  void Awake() override;  // halfWidth
  // The saved palette is taken each time the HUD shows, so a palette switched
  // on the pause panel is in place when the match resumes.
  void OnEnable() override;
  // The fight shows its buttons and no countdown; the other modes show the countdown.
  void Start() override;
  // A resized window moves the line between the two halves.
  void Update() override;

  // Left half of the screen: shows the stick and runs.
  void LeftDown();
  void LeftUp();
  // Right half of the screen: starts and ends a camera swipe.
  void RightDown();
  void RightUp();
  // The buttons. The hide button hides while it is held: Hide when it goes
  // down, HideEnd when it is let go (or the finger slides off it).
  void Hide();
  void HideEnd();
  void Attack();
  // Stops the game under the pause panel (MngUI.pause), which brings the HUD back.
  // While the booster popup is open the pause waits for it: the popup is
  // answered first, and the pause panel opens the moment it closes.
  void Pause();
  bool PauseWaiting() const { return pauseWaiting_; }
  // The pause panel's resume: the HUD shows again and its pause reason goes.
  void Resume();

  // "MM:SS" of whole seconds, each part at least two digits.
  static std::string ClockText(int seconds);
  // The start countdown's rich text for the seconds left.
  static std::string CountdownText(int seconds);
  // Movement keys (desktop): what a left-half press and release do, without the
  // stick on screen. KeysDown answers whether the keys may steer now.
  bool KeysDown();
  void KeysUp();
  // While keys steer: the stick shown at its resting place, pushed at `angle`.
  void ShowKeysStick(float angle);

  // --- what the set-up shows ---
  void ShowFoodCounter();  // mode 2: "0/12" under the food icon
  void ShowFindItemRow();  // mode 3: the five find-item icons instead of the item icon
  void HideItemIcon();
  void HideMemberRow();  // mode 4: the standings rows serve instead
  void SetMemberIcon(int slot, int skin);
  // A death: the member's disc turns grey and its icon becomes the dead sign.
  void ShowMemberDead(int slot);
  // The rows, the medals and the member discs take the saved palette's colours.
  void ApplyPalette();
  // Station kind 0..4 is done: its tick shows.
  void TickFindItem(int kind);
  void SetRankRow(int row, const std::string& rankText, const std::string& nickname);
  void MoveRankRow(int row, int position, int playerPlace);

 private:
  // The hide button is held down. A HUD hidden meanwhile (pause) ends the
  // hiding when it shows again and finds the button let go.
  std::array<bool, 10> memberDead_{};  // a dead member's disc keeps its grey in every palette
  bool hideHeld_ = false;
  void FollowHideButton();
  bool keysStick_ = false;     // the stick on screen is the keys' picture, not a thumb's
  bool pauseWaiting_ = false;  // a pause asked for while the booster popup was open
  bool BoosterPopupOpen() const;
  // Play has just begun or resumed: a thumb already down on the left half takes the stick.
  bool takeHeldThumb_ = false;
  // The stick's thumb, while one holds it; -1 otherwise.
  int stickFinger_ = -1;
  void TakeHeldThumb();
  // A thumb taken over while the HUD was hidden or another panel had it is
  // not known to the left area, which then sends no release: watch it here.
  void WatchStickFinger();
  bool MayRun() const;
  void StartRunning();
  void ShowCountdown();
  // Play has begun: the popup, the countdown and its band go, the clock shows.
  void ShowPlay();
  // The set-up is done: the counter, the icons and the rows of this match's line-up.
  void ShowSetUp();
  void ShowGuide();
  void ShowStandings();
  void ShowRanks();
  void ShowTime(int seconds, bool ticked);
  void PulseTime();
  void ReleaseStick(bool forGood);
  void HideForPanel();
  void HideHints();
};
