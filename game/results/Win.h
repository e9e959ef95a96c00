#pragma once
// The panel that shows a won match's outcome: the gold earned, the diamonds
// and the skin-reward ladder's step, all saved already when the match model
// decided the victory. An arrow
// sweeps over five multiplier zones; the claim button plays a rewarded video
// and pays the gold times the zone under the arrow when the reward arrives,
// plus a diamond; no thanks shows an interstitial and pays the plain gold.
// It runs while the game is paused: its tweens and waits use real time.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace eng {
class Text;
class Image;
}  // namespace eng
class TextUIOverflow;
class ClaimReward;
class MatchState;
struct Outcome;

class Win : public eng::Component {
 public:
  eng::Text* title = nullptr;                // written only in the race
  eng::Text* textGold = nullptr;             // the gold earned
  eng::Text* textDiamond = nullptr;          // its scene text is the diamond grant
  TextUIOverflow* textGoldReward = nullptr;  // what the claim button would pay now
  eng::Node* arrowWheel = nullptr;           // the sweeping arrow
  eng::Node* popup = nullptr;                // the frame, scaled to the screen's aspect
  eng::Node* noThanks = nullptr;             // hidden at first
  eng::Image* iconReward = nullptr;          // the skin being earned; its fill is the progress
  eng::Image* shadowReward = nullptr;        // the same skin, dark: the part still to earn
  eng::Text* percentReward = nullptr;
  std::array<eng::Node*, 5> lvRewardGold{};  // the zone markers, left to right
  int goldEarn = 0;
  std::array<int, 5> indexSkinReward{14, 27, 35, 21, 28};  // the ladder's skins, rung 2 first
  int dir = 1;
  int tmpCheck = -1;  // the zone the arrow entered last; -1: none yet
  bool isSpin = true;
  ::ClaimReward* claimReward = nullptr;  // the scene's reward popup (MngUI.claimReward)

  static constexpr float kSweepSpeed = 450.0f;  // arrow units per real second
  static constexpr float kSweepEnd = 411.0f;
  static constexpr float kArrowY = -61.2f;

  // Opens on the model's victory.
  void Connect(MatchState& state);
  // Shows the decided victory; only the first call has an effect.
  void Init();
  bool Opened() const { return opened_; }
  // The zone that holds the arrow's x, or -1 outside the strip; its multiplier (0 for -1).
  static int ZoneAt(float x);
  static int Multiplier(int zone);
  // The claim button: the multiplied gold and a diamond, once the video's reward arrives.
  void ClaimReward();
  void NoThanks();

  void Start() override;   // the frame's fit
  void Update() override;  // the arrow's sweep

 private:
  // Leaves for the home screen (the same mode again while there is none).
  void LoadHome();
  void ShowLadder(const Outcome& outcome);
  void ShowNoThanksLater();
  bool opened_ = false;
  bool answered_ = false;  // paid once; a second answer in the same frame pays nothing
};
