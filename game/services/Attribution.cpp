#include "game/services/Attribution.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/services/Consent.h"

namespace attribution {
namespace {
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}
}  // namespace

void SendEvent(const std::string& name) {
  // Attribution follows the player's analytics answer: it is tracking too.
  if (!consent::AnalyticsAllowed()) return;
  Events().push_back(name);
  if (!eng::Engine::HasCurrent()) return;
  const std::string& dir = eng::Engine::Current().userDir();
  if (dir.empty()) return;
  std::ofstream out(std::filesystem::path(dir) / "attribution.jsonl", std::ios::app);
  if (!out) {
    eng::Log::Error("cannot append to the attribution log in " + dir);
    return;
  }
  const nlohmann::json line{
      {"time", static_cast<long long>(std::time(nullptr))}, {"event", name}, {"values", nlohmann::json::object()}};
  out << line.dump() << '\n';
}

const std::vector<std::string>& Sent() { return Events(); }
void ClearSent() { Events().clear(); }

}  // namespace attribution
