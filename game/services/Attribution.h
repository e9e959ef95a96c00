#pragma once
// The install-attribution service's events (each with an empty set of
// values), recorded in the local event store under the service "attribution".
#include <string>
#include <vector>

namespace attribution {

void SendEvent(const std::string& name);
// Events sent in this process, oldest first.
const std::vector<std::string>& Sent();
void ClearSent();

}  // namespace attribution
