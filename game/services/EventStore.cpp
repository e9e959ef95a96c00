#include "game/services/EventStore.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/core/Utf8.h"
#include "engine/runtime/Engine.h"
#include "game/services/Consent.h"

namespace fs = std::filesystem;

namespace events {
namespace {

struct State {
  // A session is one run writing into one store: a store the process turns to
  // (a new engine with another data folder) starts its own session at seq 1,
  // so within a session the stored sequence has no gaps.
  bool bound = false;
  std::string dir;
  std::string session;
  long long sequence = 0;
  bool queueLoaded = false;
  std::vector<std::string> queue;  // whole lines, oldest first
  std::string checkedStore;        // the store whose torn last line was cut this run
  std::vector<std::string> written[3];
};

State& S() {
  static State state;
  return state;
}

void Forget(State& s) {
  s.bound = false;
  s.dir.clear();
  s.session.clear();
  s.sequence = 0;
  s.queueLoaded = false;
  s.queue.clear();
  s.checkedStore.clear();
}

// The data folder of the running engine, with this process's state bound to it.
std::string Dir() {
  const std::string dir = eng::Engine::HasCurrent() ? eng::Engine::Current().userDir() : std::string();
  State& s = S();
  if (!s.bound || s.dir != dir) {
    Forget(s);
    s.bound = true;
    s.dir = dir;
  }
  return dir;
}

const std::string& Session() {
  State& s = S();
  if (s.session.empty()) {
    std::random_device rd;
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", rd(), rd());
    s.session = text;
  }
  return s.session;
}

double Now() {
  return eng::Engine::HasCurrent() ? eng::Engine::Current().time.UnixTime() : static_cast<double>(std::time(nullptr));
}

std::string Line(Service service, const std::string& name, const std::vector<EventParameter>& parameters) {
  nlohmann::json params = nlohmann::json::array();
  for (const auto& p : parameters)
    std::visit([&](const auto& v) { params.push_back(nlohmann::json::array({p.name, v})); }, p.value);
  nlohmann::ordered_json line;
  line["v"] = kSchemaVersion;
  line["time"] = Now();
  line["session"] = Session();
  line["seq"] = ++S().sequence;
  line["service"] = ServiceName(service);
  line["name"] = name;
  line["params"] = std::move(params);
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

fs::path PendingPath(const std::string& dir) { return fs::path(dir) / "events.pending.jsonl"; }

// A line cut short by a kill ends the file without its newline: drop it, so
// the next record does not glue onto it and damage a line in the middle.
void CutTornTail(const fs::path& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || size == 0) return;
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!text.empty() && text.back() == '\n') return;
  const std::size_t keep = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
  eng::Log::Error("events: a torn last record of " + eng::utf8::Printable(path.string()) + " removed");
  fs::resize_file(path, keep, ec);
}

bool Append(const fs::path& path, const std::string& text) {
  std::error_code ec;
  auto before = fs::file_size(path, ec);
  if (ec) before = 0;
  std::string why;
  std::FILE* out = eng::privatefiles::OpenAppend(path.string(), why);
  if (!out) {
    eng::Log::Error("events: cannot append to " + eng::utf8::Printable(path.string()) + " (" + why + ")");
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
  ok = std::fclose(out) == 0 && ok;
  if (!ok) {
    // A short write (a full disk) would leave half a line for the next record
    // to glue onto: cut the store back to where it was.
    eng::Log::Error("events: a record could not be written to " + eng::utf8::Printable(path.string()));
    fs::resize_file(path, before, ec);
  }
  return ok;
}

void SavePending(const std::string& dir) {
  const fs::path path = PendingPath(dir);
  std::error_code ec;
  if (S().queue.empty()) {
    fs::remove(path, ec);
    return;
  }
  // Written aside and moved over, so a kill leaves the old queue or the new one.
  const fs::path aside = path.string() + ".new";
  std::string why;
  fs::remove(aside, ec);
  std::FILE* out = eng::privatefiles::OpenAppend(aside.string(), why);
  if (!out) {
    eng::Log::Error("events: the waiting events cannot be kept (" + why + ")");
    return;
  }
  bool ok = true;
  for (const std::string& line : S().queue) ok = ok && std::fwrite(line.data(), 1, line.size(), out) == line.size();
  ok = std::fflush(out) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  if (!ok) {
    // A short copy must not replace the whole one.
    eng::Log::Error("events: the waiting events could not be written; the earlier copy is kept");
    fs::remove(aside, ec);
    return;
  }
  fs::rename(aside, path, ec);
}

// The session and sequence that name a record.
std::pair<std::string, long long> KeyOf(const nlohmann::json& doc) {
  if (!doc.is_object() || !doc.contains("session") || !doc["session"].is_string() || !doc.contains("seq") ||
      !doc["seq"].is_number_integer())
    return {};
  return {doc["session"].get<std::string>(), doc["seq"].get<long long>()};
}

// A run killed after writing waiting records to the store but before it
// removed them from the waiting file would write them again: the records
// already stored (same session and sequence) are left out.
void DropStored(const std::string& dir, std::vector<std::string>& waiting) {
  if (waiting.empty()) return;
  std::set<std::pair<std::string, long long>> stored;
  for (const char* file : {"events.1.jsonl", "events.jsonl"}) {
    std::vector<int> damaged;
    for (const StoredRecord& r : ReadStore((fs::path(dir) / file).string(), damaged))
      stored.emplace(r.session, r.sequence);
  }
  const auto before = waiting.size();
  std::erase_if(waiting, [&](const std::string& line) {
    const auto key = KeyOf(nlohmann::json::parse(line, nullptr, false));
    return !key.first.empty() && stored.count(key);
  });
  if (waiting.size() != before)
    eng::Log::Info("events: " + std::to_string(before - waiting.size()) +
                   " waiting events were stored already; not written again");
}

void LoadPending(const std::string& dir) {
  State& s = S();
  if (s.queueLoaded) return;
  s.queueLoaded = true;
  if (dir.empty()) return;
  std::ifstream in(PendingPath(dir), std::ios::binary);
  std::string line;
  int number = 0;
  std::vector<std::string> kept;
  while (std::getline(in, line)) {
    ++number;
    const nlohmann::json doc = nlohmann::json::parse(line, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("name")) {
      eng::Log::Error("events: waiting record " + std::to_string(number) + " is damaged; skipped");
      continue;
    }
    kept.push_back(line + "\n");
  }
  DropStored(dir, kept);
  kept.insert(kept.end(), s.queue.begin(), s.queue.end());
  s.queue = std::move(kept);
}

Service ServiceOf(const std::string& line) {
  const nlohmann::json doc = nlohmann::json::parse(line, nullptr, false);
  const std::string name = doc.is_object() ? doc.value("service", "") : "";
  return name == "attribution" ? Service::Attribution : name == "revenue" ? Service::Revenue : Service::Analytics;
}

std::string NameOf(const std::string& line) {
  const nlohmann::json doc = nlohmann::json::parse(line, nullptr, false);
  return doc.is_object() ? doc.value("name", "") : "";
}

// Writes one whole line to the store (memory only without a data folder).
bool Store(const std::string& dir, const std::string& line) {
  if (!dir.empty()) {
    const fs::path path = fs::path(dir) / "events.jsonl";
    if (S().checkedStore != path.string()) {
      CutTornTail(path);
      S().checkedStore = path.string();
    }
    std::error_code ec;
    if (fs::file_size(path, ec) >= kRotateBytes && !ec) {
      fs::rename(path, fs::path(dir) / "events.1.jsonl", ec);
      if (ec) eng::Log::Error("events: the full store could not be set aside (" + ec.message() + ")");
    }
    if (!Append(path, line)) return false;
  }
  S().written[static_cast<int>(ServiceOf(line))].push_back(NameOf(line));
  return true;
}

enum class Gate { Ready, Wait, Declined };

Gate Consent() {
  const ConsentStatus* status = consent::Status();
  if (!status) return Gate::Ready;  // a process without the consent flow asks nobody
  if (!status->Decided()) return Gate::Wait;
  return status->AnalyticsAllowed() ? Gate::Ready : Gate::Declined;
}

void Enqueue(const std::string& dir, std::string line) {
  State& s = S();
  if (s.queue.size() >= kQueueLimit) {
    eng::Log::Error("events: " + std::to_string(kQueueLimit) + " events wait; the oldest, \"" +
                    NameOf(s.queue.front()) + "\", dropped");
    s.queue.erase(s.queue.begin());
  }
  s.queue.push_back(std::move(line));
  if (!dir.empty()) SavePending(dir);
}

void DropQueue(const std::string& dir) {
  State& s = S();
  if (!s.queue.empty())
    eng::Log::Info("events: consent declined; " + std::to_string(s.queue.size()) + " waiting events dropped");
  s.queue.clear();
  if (!dir.empty()) {
    std::error_code ec;
    fs::remove(PendingPath(dir), ec);
  }
}

}  // namespace

const char* ServiceName(Service service) {
  switch (service) {
    case Service::Analytics:
      return "analytics";
    case Service::Attribution:
      return "attribution";
    case Service::Revenue:
      return "revenue";
  }
  return "analytics";
}

bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > 40 || name[0] < 'a' || name[0] > 'z') return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

void Flush() {
  const std::string dir = Dir();
  LoadPending(dir);
  const Gate gate = Consent();
  if (gate == Gate::Declined) DropQueue(dir);
  if (gate != Gate::Ready || S().queue.empty()) return;
  std::vector<std::string> queue = std::move(S().queue);
  S().queue.clear();
  std::size_t done = 0;
  while (done < queue.size() && Store(dir, queue[done])) ++done;
  S().queue.assign(queue.begin() + static_cast<std::ptrdiff_t>(done), queue.end());
  if (!dir.empty()) SavePending(dir);
}

bool Record(Service service, const std::string& name, const std::vector<EventParameter>& parameters) {
  if (!ValidName(name)) {
    eng::Log::Error("events: \"" + eng::utf8::Printable(name) + "\" is not an event name; not recorded");
    return false;
  }
  for (const auto& p : parameters)
    if (!ValidName(p.name)) {
      eng::Log::Error("events: \"" + name + "\" has a bad parameter name; not recorded");
      return false;
    }
  const std::string dir = Dir();
  Flush();
  switch (Consent()) {
    case Gate::Declined:
      eng::Log::Debug("events: \"" + name + "\" not recorded (no consent to analytics)");
      return false;
    case Gate::Wait:
      Enqueue(dir, Line(service, name, parameters));
      return true;
    case Gate::Ready:
      break;
  }
  State& s = S();
  if (!s.queue.empty()) {
    // Older events still wait (the store refused them just now): this one
    // waits behind them, so the store keeps the order they happened in.
    Enqueue(dir, Line(service, name, parameters));
    return true;
  }
  if (Store(dir, Line(service, name, parameters))) return true;
  --s.sequence;  // nothing stored claims it: the next record takes it, so the session has no gap
  return false;
}

std::vector<std::string>& Written(Service service) { return S().written[static_cast<int>(service)]; }

std::vector<StoredRecord> ReadStore(const std::string& path, std::vector<int>& damaged) {
  std::vector<StoredRecord> records;
  std::ifstream in(path, std::ios::binary);
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const auto has = [&](const char* key, bool (nlohmann::json::*is)() const noexcept) {
      return doc.contains(key) && (doc[key].*is)();
    };
    if (doc.is_discarded() || !doc.is_object() || !has("v", &nlohmann::json::is_number_integer) ||
        !has("time", &nlohmann::json::is_number) || !has("session", &nlohmann::json::is_string) ||
        !has("seq", &nlohmann::json::is_number_integer) || !has("service", &nlohmann::json::is_string) ||
        !has("name", &nlohmann::json::is_string) || !has("params", &nlohmann::json::is_array)) {
      damaged.push_back(number);
      continue;
    }
    StoredRecord r;
    r.line = number;
    r.version = doc["v"].get<int>();
    r.time = doc["time"].get<double>();
    r.session = doc["session"].get<std::string>();
    r.sequence = doc["seq"].get<long long>();
    r.service = doc["service"].get<std::string>();
    r.name = doc["name"].get<std::string>();
    bool ok = true;
    for (const auto& p : doc["params"]) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_string()) {
        ok = false;
        break;
      }
      r.parameters.emplace_back(p[0].get<std::string>(), p[1].dump());
    }
    if (!ok) {
      damaged.push_back(number);
      continue;
    }
    r.json = text;
    records.push_back(std::move(r));
  }
  return records;
}

std::size_t Waiting() { return S().queue.size(); }

void ResetSession() { Forget(S()); }

}  // namespace events
