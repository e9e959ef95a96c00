/*
 * Keeps one controller alive across scenes and records analytics events, in memory first and then
 * in a JSON-lines log; the event functions are static and need no controller.
 */
#include "game/services/FirebaseController.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"

FirebaseController* FirebaseController::ins = nullptr;

namespace {
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}
}  // namespace

void FirebaseController::Awake() {
  if (ins && ins != this) {
    node().Destroy();
    return;
  }
  ins = this;
  node().DontDestroyOnLoad();
}

// A duplicate destroyed by Awake also passes through here; the comparison keeps it from clearing
// the pointer to the surviving instance.
void FirebaseController::OnDestroy() {
  if (ins == this) ins = nullptr;
}

// Without an engine, a user folder or a writable file the event stays in memory only.
void FirebaseController::LogEvent(const std::string& name) {
  Events().push_back(name);
  if (!eng::Engine::HasCurrent()) return;
  const std::string& dir = eng::Engine::Current().userDir();
  if (dir.empty()) return;
  std::ofstream out(std::filesystem::path(dir) / "events.jsonl", std::ios::app);
  if (!out) {
    eng::Log::Error("cannot append to the event log in " + dir);
    return;
  }
  // The name goes through the JSON writer, so an odd name cannot break the line format.
  out << nlohmann::json{{"time", static_cast<long long>(std::time(nullptr))}, {"event", name}}.dump() << '\n';
}

const std::vector<std::string>& FirebaseController::Reported() { return Events(); }
void FirebaseController::ClearReported() { Events().clear(); }
