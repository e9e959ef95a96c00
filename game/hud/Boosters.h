#pragma once
// The popup that opens every match, over the start countdown: a speed, a time
// and a magnet booster, each for a rewarded video and each with a diamond.
// The first reward, or the close button, closes it. The fight has no
// countdown, so there closing it is what starts the match; elsewhere the
// countdown's end closes it (the HUD does that). While it is open the HUD's
// countdown text sits inside it; closing it hands the text back to the HUD.
#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace eng {
class Text;
}

class Boosters : public eng::Component {
 public:
  eng::Node* popup = nullptr;      // the frame, scaled to the screen's aspect
  eng::Text* titleTime = nullptr;  // the time booster's caption
  eng::Node* magnet = nullptr;     // the magnet booster (the stations have no magnet pull)
  eng::Node* speed = nullptr;      // the speed booster
  eng::Node* time = nullptr;       // the time booster
  // Where the countdown text goes back to when the popup closes; the HUD's
  // root when empty. Also the close button, for the autoplay's thumb.
  eng::Node* countdownHome = nullptr;
  eng::Node* close = nullptr;

  static constexpr int kTimeBonus = 20;  // seconds on the match's length (off it in the fight)
  // Where the two remaining boosters stand when the magnet is left out.
  static constexpr float kPairX = 200.0f, kPairY = 58.65f;

  // Fits the frame, writes the fight's time caption and centres two boosters at the stations.
  void Start() override;

  // The three booster buttons: a rewarded video, whose reward is the booster,
  // a diamond and the popup's close.
  void Speed();
  void Time();
  void Magnet();
  // The close button.
  void Exit();

 private:
  // The countdown text back under the HUD, the popup away, and the fight begun.
  void Close();
  void Rewarded();
};
