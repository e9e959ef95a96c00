/*
 * Turns the notification file's JSON into checked records for scheduling. LoadNotiTable fetches
 * the text and hands it to ParseNotiTable, which tests each record by itself, so one bad record
 * does not cost the others.
 */
#include "game/services/NotiData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

NotiTable ParseNotiTable(const std::string& json, const std::string& source) {
  NotiTable table;
  // With exceptions off, malformed text yields a discarded value, which fails the object test
  // below.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object() || !doc.contains("datas") || !doc["datas"].is_array()) {
    eng::Log::Error(source + ": no notification is scheduled: the table is not an object with a \"datas\" array");
    return table;
  }
  const auto& records = doc["datas"];
  for (size_t i = 0; i < records.size(); ++i) {
    const int index = static_cast<int>(i);
    const auto& r = records[i];
    auto refuse = [&](const std::string& why) {
      eng::Log::Error(source + ": notification record " + std::to_string(index) + " refused: " + why);
    };
    if (!r.is_object()) {
      refuse("not an object");
      continue;
    }
    const auto title = r.find("title"), message = r.find("message"), delay = r.find("timeDelay");
    if (title == r.end() || !title->is_string() || title->get<std::string>().empty()) {
      refuse("no title");
      continue;
    }
    if (message == r.end() || !message->is_string() || message->get<std::string>().empty()) {
      refuse("no message");
      continue;
    }
    if (delay == r.end() || !delay->is_number_integer()) {
      refuse("timeDelay is not a whole number");
      continue;
    }
    const int64_t v = delay->get<int64_t>();
    // The position in the file decides the unit: 90 is valid minutes for record 1 but no hour for
    // record 2. The upper limit is 525600 minutes.
    if (index < 2 && (v < 1 || v > 60 * 24 * 365)) {
      refuse("timeDelay " + std::to_string(v) + " is not a number of minutes from 1 to a year's");
      continue;
    }
    if (index >= 2 && (v < 0 || v > 23)) {
      refuse("timeDelay " + std::to_string(v) + " is not an hour of day from 0 to 23");
      continue;
    }
    // The file's index is kept, not the place in the vector: if record 1 is refused, record 2
    // still counts as an hour record.
    table.datas.push_back({index, {title->get<std::string>(), message->get<std::string>(), v}});
  }
  return table;
}

NotiTable LoadNotiTable() {
  // Without the text the result is an empty table, which Schedule reports.
  const auto text = eng::Engine::Current().resources.LoadText("Notifications");
  if (!text) return {};
  return ParseNotiTable(*text, "Notifications");
}
