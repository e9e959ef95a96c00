#pragma once
// One mode card of the home screen: the player's wins and losses in its mode,
// or, while the mode is locked, the diamonds gathered towards its price. A tap
// starts the mode, or explains what its unlock needs, or offers the unlock.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

class ModeUI : public eng::Component {
 public:
  int index = 0;  // the card's mode 0..4; 5 is a "Coming Soon" card, never playable
  eng::Text* loseText = nullptr;
  eng::Text* winText = nullptr;
  eng::Text* diamondText = nullptr;  // its parent is the whole price badge
  eng::Image* diamondProgess = nullptr;
  eng::Node* lockObj = nullptr;
  eng::Image* icon = nullptr;  // white once unlocked; the scene tints it while locked

  static constexpr int kPrice = 5;       // diamonds that unlock modes 2 to 4
  static constexpr int kComingSoon = 5;  // the index of a card that is never playable

  // Modes 0 and 1 always; others once their "UnlockMode" key holds 1.
  static bool Playable(int index);
  // What a tap on a locked card with `index` shows when its unlock cannot be
  // had yet; empty when the unlock may be offered (or the card is not one of 2 to 4).
  static std::string MissingForUnlock(int index);
  static std::string UnlockOffer();

  void OnEnable() override;  // the price progress, with the balance of now
  void Start() override;     // the figures, or the lock
  void Play();               // the card's button
  void Unlock();             // the Yes of the unlock offer
  // "<color=#FFFF00>" balance "</color>/5" and the bar at balance / 5 (unclamped).
  void ShowPriceProgress();

 private:
  void ShowUnlocked();
};

// Starts a match of mode `index` (0..4) through the scene flow.
void LoadMatchOfMode(int index);
