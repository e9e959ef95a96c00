#pragma once
// The connectivity gate: whenever the app comes back to the foreground (a
// resume, a focus gain) the no-connection panel covers the game while the
// device has no network access. Its button asks the platform for help (the
// system's network settings, or a hint where none can be opened) and then
// checks again every second of real time until access returns; the
// platform's change signal hides the panel at once when access comes back.
// Lives for the whole process (the first instance wins).
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

class LostConnect : public eng::Component {
 public:
  eng::Node* lost = nullptr;   // the no-connection panel
  eng::Node* frame = nullptr;  // its box, fitted to the screen when it shows
  eng::Text* hint = nullptr;   // under the button: how to reconnect by hand
  static bool isBegin;         // an instance already lives

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  // The panel's button.
  void Connect();
  // The re-check, every second after the button until access returns.
  void CheckAgain();
  bool Showing() const;
  bool Checking() const { return checking_; }

  // The panel shows (true) or hides (false); a match holds its time still under it.
  eng::Signal<bool> shown;

 private:
  void Decide();
  void Show(bool on);
  bool owner_ = false;
  bool checking_ = false;
  double nextCheck_ = 0.0;
};
