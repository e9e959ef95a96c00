#pragma once
// The panel that interrupts a match going badly: a time-out offers to go on
// (InitRevive), a death shows "YOU DIE" (InitLose). Either pauses the game and,
// after 3 s of real time, shows the no-thanks button that replays the mode.
// The advert buttons' rewards come with the advert service.
#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace eng {
class Text;
}

class Revive : public eng::Component {
 public:
  eng::Node* popup = nullptr;
  eng::Node* noThank = nullptr;
  eng::Node* revive = nullptr;      // continue for a video, shown by a time-out
  eng::Node* getDiamond = nullptr;  // a diamond for a video, shown by a death
  eng::Text* title = nullptr;       // its scene text serves the time-out
  float timer = 0.0f;
  bool isShowAds = false;

  void InitRevive();
  void InitLose();
  // Replays the mode from the start (a time-out declined counts its defeat here).
  void NoThanks();
  // Counts the 3 s wait on unscaled time: the panel runs while the game is paused.
  void Update() override;

 private:
  // Stops the match under the panel; false when the victory panel is up.
  bool Open();
  bool waiting_ = false;
};
