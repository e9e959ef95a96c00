#pragma once
// The in-match overlay: the start countdown, the match clock and what its end
// opens, the two touch halves of the screen, the hide, attack and pause
// buttons, the item counter and icons, the member icons and the standings
// rows. The left half drives the stick, the right half the camera rig's
// swipe-look. Starting the HUD is what sets the match up.
#include <array>
#include <functional>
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

  // The director's set-up and its start of play (run when the clock starts),
  // wired by the scene. The
  // director writes to the HUD, so the HUD reaches it through these rather
  // than by including it; a scene that sets a match up by other means leaves
  // them empty.
  std::function<bool()> matchSetUp;
  std::function<void()> startGame;

  void Awake() override;  // halfWidth and the match's callbacks, ready before the set-up runs
  // Runs the set-up and starts the countdown (the fight: the battle at once
  // when no booster popup will start it).
  void Start() override;
  // A resized window moves the line between the two halves.
  void Update() override;

  // Left half of the screen: shows the stick and runs.
  void LeftDown();
  void LeftUp();
  // Right half of the screen: starts and ends a camera swipe.
  void RightDown();
  void RightUp();
  // The buttons.
  void Hide();
  void Attack();
  // Stops the game under the pause panel (MngUI.pause), which brings the HUD back.
  void Pause();

  // (Re)starts the match clock at `seconds`; it ticks once a second of game time.
  void InitTime(int seconds);
  // Restarts the clock's tick from the time it shows.
  void PlayTime();
  // The fight's start, without a countdown: clock, guide arrow and rivals at once.
  void StartBattle();
  // Whether the set-up ran and succeeded (false also while the HUD has not started).
  bool SetUpDone() const { return setUpDone_; }

  // "MM:SS" of whole seconds, each part at least two digits.
  static std::string ClockText(int seconds);
  // The start countdown's rich text for the seconds left.
  static std::string CountdownText(int seconds);
  static constexpr const char* kClockTimer = "MathTime";
  static constexpr const char* kCountdownTimer = "MathTimeStart";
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
  bool setUpDone_ = false;
  bool started_ = false;  // the countdown's end or the battle has started the clock
  bool MayRun() const;
  void StartRunning();
  void ShowCountdown();
  void EndCountdown();
  // What both starts share: the popup, the countdown and its band go, the clock shows and runs.
  void StartClock();
  void ShowGuide();
  void ShowStandings();
  void OpenGate();
  void ReleaseRivals();
  void TickClock();
  void ShowTime();
  void PulseTime();
};
