#include "game/services/LostConnect.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/base/ScreenFit.h"

bool LostConnect::isBegin = false;

namespace {
constexpr double kCheckPeriod = 1.0;  // real seconds
constexpr const char* kHint =
    "Open your system's network settings and join a Wi-Fi network or plug in a cable. "
    "This screen closes by itself once you are connected.";
}  // namespace

void LostConnect::Awake() {
  if (isBegin) {
    node().Destroy();
    return;
  }
  isBegin = true;
  owner_ = true;
  node().DontDestroyOnLoad();
  // Access coming back hides the panel at once; losing it waits for the next
  // return to the foreground, as the gate only judges then.
  E().network.changed.Connect(this, [this](bool reachable) {
    if (reachable && Showing()) {
      eng::Log::Info("connection: access is back");
      Show(false);
      checking_ = false;
    }
  });
}

void LostConnect::OnDestroy() {
  if (owner_) isBegin = false;
}

bool LostConnect::Showing() const { return lost && lost->ActiveSelf(); }

void LostConnect::Show(bool on) {
  if (!lost || lost->ActiveSelf() == on) return;
  if (on && frame) FitToScreen(*frame);
  lost->SetActive(on);
  if (!on && hint) hint->SetPlainText("");
  shown.Emit(on);
}

void LostConnect::Decide() {
  const bool reachable = E().network.Reachable();
  if (!reachable) eng::Log::Info("connection: no network access (" + E().network.Source() + ")");
  Show(!reachable);
}

void LostConnect::OnApplicationPause(bool paused) {
  if (!paused) Decide();
}

void LostConnect::OnApplicationFocus(bool focused) {
  if (focused) Decide();
}

void LostConnect::Connect() {
  if (!E().network.OpenSettings() && hint) hint->SetPlainText(kHint);
  checking_ = true;
  nextCheck_ = E().time.RealtimeSinceStartup() + kCheckPeriod;
}

void LostConnect::CheckAgain() {
  if (!E().network.Reachable()) {
    Show(true);
    return;
  }
  Show(false);
  checking_ = false;
}

// Real seconds, not a scaled timer: under the panel a match stands still, and
// a scaled timer would stand still with it.
void LostConnect::Update() {
  if (!checking_ || E().time.RealtimeSinceStartup() < nextCheck_) return;
  nextCheck_ += kCheckPeriod;
  CheckAgain();
}
