#pragma once
// Analytics events and the one fetch of the remote settings a run. On the
// desktop the events go to the local event store (events::Record), which
// honours the player's consent and keeps what waits for it.
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/EventStore.h"

class FirebaseController : public eng::Component {
 public:
  static FirebaseController* ins;  // the surviving instance
  void Awake() override;           // first instance wins; later copies destroy themselves
  void OnDestroy() override;

  // Reports one event by name, with its parameters in order; true once it is
  // written or kept waiting for the store (see events::Record).
  static bool LogEvent(const std::string& name, const std::vector<EventParameter>& parameters = {});
  // Events reported in this process, oldest first (also without an instance).
  static const std::vector<std::string>& Reported();
  static void ClearReported();
};
