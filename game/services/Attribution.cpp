#include "game/services/Attribution.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/core/Utf8.h"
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
  std::string why;
  std::FILE* out = eng::privatefiles::OpenAppend((std::filesystem::path(dir) / "attribution.jsonl").string(), why);
  if (!out) {
    eng::Log::Error("cannot append to the attribution log in " + eng::utf8::Printable(dir) + " (" + why + ")");
    return;
  }
  const nlohmann::json line{
      {"time", static_cast<long long>(std::time(nullptr))}, {"event", name}, {"values", nlohmann::json::object()}};
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::fputs(text.c_str(), out);
  std::fclose(out);
}

const std::vector<std::string>& Sent() { return Events(); }
void ClearSent() { Events().clear(); }

}  // namespace attribution
