#include "game/services/Attribution.h"

#include "game/services/EventStore.h"

namespace attribution {

// Attribution follows the player's analytics answer: it is tracking too.
void SendEvent(const std::string& name) { events::Record(events::Service::Attribution, name); }

const std::vector<std::string>& Sent() { return events::Written(events::Service::Attribution); }
void ClearSent() { events::Written(events::Service::Attribution).clear(); }

}  // namespace attribution
