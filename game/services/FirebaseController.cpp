#include "game/services/FirebaseController.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/PrivateFiles.h"
#include "engine/core/Utf8.h"
#include "engine/runtime/Engine.h"
#include "game/services/Consent.h"
#include "game/services/RemoteSettings.h"

FirebaseController* FirebaseController::ins = nullptr;

void FirebaseController::Awake() {
  if (ins && ins != this) {
    node().Destroy();
    return;
  }
  ins = this;
  node().DontDestroyOnLoad();
  // What waited for the player's answer goes out as soon as it comes.
  if (ConsentStatus* status = consent::Status()) status->decided.Connect(this, [] { events::Flush(); });
  events::Flush();
  // One fetch a run; the ad controller reads the result from the settings
  // themselves, so it matters not which of the two wakes first.
  if (!remote::Current().fetched())
    remote::Current().Fetch(eng::Engine::HasCurrent() ? eng::Engine::Current().time.UnixTime()
                                                      : static_cast<double>(std::time(nullptr)));
}

void FirebaseController::OnDestroy() {
  if (ins != this) return;
  ins = nullptr;
  // The run is over: a next one (a new engine in the same process) starts a
  // new session and fetches its settings afresh.
  events::ResetSession();
  remote::Current().Reset();
}

bool FirebaseController::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) {
  return events::Record(events::Service::Analytics, name, parameters);
}

const std::vector<std::string>& FirebaseController::Reported() { return events::Written(events::Service::Analytics); }
void FirebaseController::ClearReported() { events::Written(events::Service::Analytics).clear(); }
