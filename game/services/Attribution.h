#pragma once
// The install-attribution service's events (each with an empty set of
// values). On the desktop they go to a JSON-lines log in the user data folder
// ("attribution.jsonl"), and the names are kept in memory so the game (and
// tests) can read what was sent.
#include <string>
#include <vector>

namespace attribution {

void SendEvent(const std::string& name);
// Events sent in this process, oldest first.
const std::vector<std::string>& Sent();
void ClearSent();

}  // namespace attribution
