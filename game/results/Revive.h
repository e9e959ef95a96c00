#pragma once
// The panel that interrupts a match going badly: a time-out offers 20 more
// seconds for a rewarded video (InitRevive), a death shows "YOU DIE" and
// offers a diamond for one (InitLose). Either opens over the game the match
// model holds still and, after 3 s of real time, shows the no-thanks button
// that replays the mode.
#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace eng {
class Text;
}

class MatchState;

class Revive : public eng::Component {
 public:
  eng::Node* popup = nullptr;       // the frame, scaled to the screen's aspect
  eng::Node* noThank = nullptr;     // hidden at first
  eng::Node* revive = nullptr;      // continue for a video, shown by a time-out
  eng::Node* getDiamond = nullptr;  // a diamond for a video, shown by a death
  eng::Text* title = nullptr;       // its scene text serves the time-out
  float timer = 0.0f;               // real seconds counted by the no-thanks wait
  bool isShowAds = false;           // the revive video's reward came; the revive runs on the next frame

  static constexpr int kReviveSeconds = 20;
  static constexpr float kOfferSpread = 250.0f;  // half the distance between two offers side by side

  // Opens on the model's time-out and on its defeat.
  void Connect(MatchState& state);
  void Start() override;  // the frame fits the screen
  void InitRevive();
  void InitLose();
  // The revive button: back to the match with 20 s on the clock, for a video.
  void ReviveBtn();
  // Replays the mode from the start (a declined time-out counts its defeat here).
  void NoThanks();
  // A diamond for a video, then the mode again.
  void GetDiamond();
  // The revive once its reward has come.
  void Update() override;

 private:
  // Pauses the match under the panel and starts the no-thanks wait.
  void Open();
  // Both offers side by side (a death after a time-out's revive), one alone in the middle.
  void ArrangeOffers();
  void Replay();
  bool leaving_ = false;  // a replay is under way: the scene goes at the end of the frame
};
