#pragma once
// Holder of the match scene's panels, plus the short number format.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

class UIPlay;
class Tutorial;
class Win;

class MngUI : public eng::Component {
 public:
  UIPlay* uiPlay = nullptr;
  Tutorial* tutorial = nullptr;
  Win* win = nullptr;
  // Panels whose behaviour comes with the result screens and mini-games; the
  // match reads their active state through these nodes.
  eng::Node* revive = nullptr;
  eng::Node* claimReward = nullptr;
  eng::Node* boosters = nullptr;
  eng::Node* pause = nullptr;
  eng::Node* recycleBin = nullptr;
  eng::Node* washingMachine = nullptr;
  eng::Node* experiment = nullptr;
  eng::Node* music = nullptr;
  eng::Node* clickNumber = nullptr;
  eng::Node* tutorialMiniGame = nullptr;
  eng::Node* completeMini = nullptr;

  // 999 -> "999", 1234 -> "1.23K", 1500000 -> "1.5M" (two decimals, truncated).
  static std::string FormatNumber(int n);
};
