#pragma once
// The settings panel of the home screen and the pause panel of a match: one
// component, different buttons wired by the scene. Music and sound toggles
// everywhere; the nickname field and a close button at home; resume and the
// way home in a match. Each toggle is a pair of objects, [0] shown when on,
// [1] when off.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace eng {
class InputField;
class Node;
}  // namespace eng

class Setting : public eng::Component {
 public:
  eng::Node* popup = nullptr;           // the panel's box, fitted to the screen's aspect
  eng::InputField* nickname = nullptr;  // the name editor; none on the pause panel
  std::array<eng::Node*, 2> music{};    // [0] music on, [1] music off
  std::array<eng::Node*, 2> sound{};    // [0] sound on, [1] sound off
  std::array<eng::Node*, 2> palette{};  // [0] the standard colours, [1] the colour-blind-safe ones
  // Scene values: which use this panel serves, and what the home's close shows again.
  bool inMatch = false;
  eng::Node* home = nullptr;

  // The toggles and the name show the saved values each time the panel opens,
  // so a panel opened again never shows a stale state for a frame.
  void OnEnable() override;

  void Music();  // flips the saved music setting; the home's music follows at once
  void Sound();  // flips the saved sound setting; effects, the running loop and the monsters follow
  // Flips the saved colour palette; a match's HUD takes it when it shows again.
  void SwitchPalette();
  void Exit();      // home: back to the home panel
  void BackHome();  // match: an interstitial when one is due, then the home screen through the loading screen
  void Resume();    // match: the panel goes and `resumed` tells the match
  void Privacy();   // the consent dialog again, over the panel
  // The name field's end of editing: the typed name is saved under the home
  // screen's nickname rules; a name with nothing to read is refused with a message.
  void EndEditNickname();

  // What the panel tells the scene it serves.
  eng::Signal<> resumed;                            // the pause panel's resume
  eng::Signal<bool> soundSwitched;                  // the sound setting is now on (true) or off
  eng::Signal<const std::string&> nicknameRefused;  // the message that says why

 private:
  void ShowToggles();
};
