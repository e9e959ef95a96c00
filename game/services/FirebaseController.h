#pragma once
// Analytics events. On the desktop the events go to a JSON-lines log in the
// user data folder ("events.jsonl"), and the names are kept in memory so the
// game (and tests) can read what was reported. Nothing is recorded unless the
// player's consent allows analytics (consent::AnalyticsAllowed).
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"

// One named value of an event: a text or a number.
struct EventParameter {
  std::string name;
  std::variant<std::string, double> value;
};

class FirebaseController : public eng::Component {
 public:
  static FirebaseController* ins;  // the surviving instance
  void Awake() override;           // first instance wins; later copies destroy themselves
  void OnDestroy() override;

  // Reports one event by name, with its parameters in order.
  static void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters = {});
  // Events reported in this process, oldest first (also without an instance).
  static const std::vector<std::string>& Reported();
  static void ClearReported();
};
