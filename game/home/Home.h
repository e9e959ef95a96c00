#pragma once
// The home screen: the gold and diamond balances, the corner buttons and the
// strip of mode cards. On a first launch (no nickname stored) it stays hidden
// behind the profile panel until a name is confirmed.
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Node;
class ScrollView;
class Text;
}  // namespace eng
class ModeUI;

class Home : public eng::Component {
 public:
  // The nickname panel (a Profile); shown in place of the screen on a first launch.
  eng::Component* profile = nullptr;
  eng::Text* diamondText = nullptr;
  eng::Text* goldText = nullptr;
  eng::Node* contentMode = nullptr;  // the strip of cards
  eng::Node* title = nullptr;        // the game's name over the strip
  // Scrolls the strip sideways on screens too narrow for it; the strip is the
  // content of its content, which is sized to hold the strip as scaled.
  eng::ScrollView* scroll = nullptr;
  eng::Node* settingBtn = nullptr;
  eng::Node* shopBtn = nullptr;
  eng::Node* removeAdsBtn = nullptr;
  eng::Node* dancingWheelBtn = nullptr;
  std::vector<ModeUI*> modeUIs;
  eng::Text* nicknameText = nullptr;  // the player's name, shown literally

  // Height of the strip's centre above the settings button, 16:9 reference pixels.
  static constexpr float kStripAboveSettings = 305.7f;
  // Room kept between the strip and the corner buttons below it, the title
  // above it and, scrolled to an end, the screen's side (reference pixels).
  static constexpr float kStripClearance = 12.0f;

  void Awake() override;     // the profile first, the corners fitted, the one-time flags
  void OnEnable() override;  // the balances and the name, fresh every time the screen shows; the banner under the cards
  void OnDisable() override;  // a panel covers the cards: the banner goes
  void Start() override;      // the strip fitted; the music; the no-ads build owns every item

  void Setting();
  void NoAds();  // the purchase has no flow on the desktop: click feedback only
  void Shop();
  void LuckyWheel();
  // Shows `panel` in place of the home screen.
  void Open(eng::Component& panel);

 private:
  void FitStrip(float f);
  float titleBaseY_ = 0.0f;  // the title's place as built, before any fit
};

// Sets the ad controller's "a home button was used" flag and plays the click.
void HomeButtonFeedback();
