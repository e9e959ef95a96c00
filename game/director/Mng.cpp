/*
 * Saves the current time in seconds, as text, on destruction.
 */
#include "game/director/Mng.h"

#include <ctime>
#include <string>

#include "game/base/PrefKeys.h"

void Mng::OnDestroy() { prefs::TimeOffline().Set(std::to_string(static_cast<long long>(std::time(nullptr)))); }
