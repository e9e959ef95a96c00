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
  // One fetch a run; the ad controller reads the result from the settings
  // themselves, so it matters not which of the two wakes first.
  if (!remote::Current().fetched())
    remote::Current().Fetch(eng::Engine::HasCurrent() ? eng::Engine::Current().time.UnixTime()
                                                      : static_cast<double>(std::time(nullptr)));
}

void FirebaseController::OnDestroy() {
  if (ins == this) ins = nullptr;
}

void FirebaseController::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) {
  if (!consent::AnalyticsAllowed()) {
    eng::Log::Debug("analytics: \"" + name + "\" not recorded (no consent to analytics)");
    return;
  }
  Events().push_back(name);
  if (!eng::Engine::HasCurrent()) return;
  const std::string& dir = eng::Engine::Current().userDir();
  if (dir.empty()) return;
  std::string why;
  std::FILE* out = eng::privatefiles::OpenAppend((std::filesystem::path(dir) / "events.jsonl").string(), why);
  if (!out) {
    eng::Log::Error("cannot append to the event log in " + eng::utf8::Printable(dir) + " (" + why + ")");
    return;
  }
  // The name goes through the JSON writer, so an odd name cannot break the line format.
  nlohmann::json line{{"time", static_cast<long long>(std::time(nullptr))}, {"event", name}};
  if (!parameters.empty()) {
    // In the reported order: an array of [name, value] pairs.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : parameters)
      std::visit([&](const auto& v) { list.push_back(nlohmann::json::array({p.name, v})); }, p.value);
    line["parameters"] = std::move(list);
  }
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::fputs(text.c_str(), out);
  std::fclose(out);
}

const std::vector<std::string>& FirebaseController::Reported() { return Events(); }
void FirebaseController::ClearReported() { Events().clear(); }
