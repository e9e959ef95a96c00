/*
 * Saves the current time as text when the scene root goes.
 */
#include "game/match/Mng.h"

#include <ctime>
#include <string>

#include "game/shell/PrefKeys.h"

void Mng::OnDestroy() { prefs::TimeOffline().Set(std::to_string(static_cast<long long>(std::time(nullptr)))); }
