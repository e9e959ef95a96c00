/*
 * Delivers notifications by one of three routes, chosen once in Initialize: a systemd timer that
 * calls the notification service by itself, a list in the preferences shown while the game runs,
 * or a log line. Push and ShowNow call Initialize themselves, while Poll does nothing until the
 * store route is set. On that route Push adds to kept_, SaveKept writes the list out, and Poll
 * leads through ShowDue to ShowNow, with an entry removed once shown. ShowNow and the timer's
 * command both take their text from Body, which escapes it to suit the server.
 */
#include "engine/platform/Notifications.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/LocalTime.h"
#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

namespace eng {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kServicePath = "/org/freedesktop/Notifications";
constexpr const char* kManager = "org.freedesktop.systemd1";
constexpr const char* kManagerPath = "/org/freedesktop/systemd1";
// The preferences key of the kept list; under another key, lists already saved would no longer be
// found.
constexpr const char* kKeptKey = "platform.notifications";
// A kept notification found later than this at start is dropped, not shown.
constexpr double kLateLimit = 3600.0;
// Two seconds. The calls block their caller, so this bounds how long a silent service can hold up
// the game.
constexpr uint64_t kCallTimeoutUsec = 2000000;

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty PATH entry would turn the candidate into a file in the root directory, so it is
    // passed over.
    if (dir.empty()) continue;
    const std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate)) return candidate;
  }
  return "";
}

// "2027-01-04 09:00:00 UTC": a calendar time the service manager reads exactly.
std::string UtcCalendar(int64_t unix) {
  const time_t t = static_cast<time_t>(unix);
  std::tm tm{};
  // UTC rather than local time, so the timer does not depend on the time zone or a daylight saving
  // change before it is due.
  gmtime_r(&t, &tm);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return text;
}

// For people reading the logs; the timer and the kept list work with the number itself.
std::string LocalText(double unix) {
  const LocalDateTime l = ToLocalTime(unix);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", l.year, l.month, l.day, l.hour, l.minute, l.second);
  return text;
}

// A unit name from the app's name: lower case letters, digits and dashes.
std::string UnitStem(const std::string& appName) {
  // "My Game! 2" becomes "my-game-2": a run of other characters gives a single dash, and dashes at
  // either end are left out. A name with nothing usable, such as "...", becomes "app". The loop
  // variable is unsigned because std::isalnum is undefined for negative values.
  std::string out;
  for (unsigned char c : appName) {
    if (std::isalnum(c))
      out += static_cast<char>(std::tolower(c));
    else if (!out.empty() && out.back() != '-')
      out += '-';
  }
  while (!out.empty() && out.back() == '-') out.pop_back();
  return out.empty() ? "app" : out;
}

// Prefers the name and message the other side sent; without them, r is a negative errno value and
// gives the text.
std::string BusError(int r, const sd_bus_error& e) {
  if (sd_bus_error_is_set(&e)) return std::string(e.name) + (e.message ? std::string(": ") + e.message : "");
  return std::strerror(-r);
}

}  // namespace

// Owns the session bus connection. address is the one actually connected to, which PushTimer hands
// to busctl so that the timer's command talks to the same bus.
struct Notifications::Bus {
  sd_bus* bus = nullptr;
  std::string address;
  ~Bus() { sd_bus_flush_close_unref(bus); }
  bool Open(const std::string& wanted, std::string& why) {
    int r = 0;
    // With no address wanted, the library finds the user's bus itself; otherwise the connection is
    // built by hand, and the first failing step skips the rest.
    if (wanted.empty()) {
      r = sd_bus_open_user(&bus);
    } else {
      r = sd_bus_new(&bus);
      if (r >= 0) r = sd_bus_set_address(bus, wanted.c_str());
      // Makes the connection introduce itself to a bus daemon, without which it could not call
      // services by name; it has to be set before the start.
      if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
      if (r >= 0) r = sd_bus_start(bus);
    }
    if (r < 0) {
      why = std::strerror(-r);
      return false;
    }
    sd_bus_set_method_call_timeout(bus, kCallTimeoutUsec);
    // The text belongs to the bus object, so it is copied into address.
    const char* a = nullptr;
    if (sd_bus_get_address(bus, &a) >= 0 && a) address = a;
    return true;
  }
  // Asks the bus daemon and not the service, so a service that could be started on demand but is
  // not running counts as absent, and asking does not start it. A failed call also counts as
  // absent.
  bool HasOwner(const char* name) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    int owned = 0;
    const int r = sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     "NameHasOwner", &error, &reply, "s", name);
    if (r >= 0) sd_bus_message_read(reply, "b", &owned);
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    return r >= 0 && owned;
  }
};

const char* Notifications::NameOf(Route route) {
  switch (route) {
    case Route::None:
      return "none";
    case Route::Timer:
      return "timer";
    case Route::Store:
      return "store";
    case Route::Log:
      return "log";
  }
  return "?";
}

Notifications::Notifications(NotificationConfig config, const Clock& clock, Prefs& prefs, std::string userDir)
    : config_(std::move(config)), clock_(clock), prefs_(prefs), userDir_(std::move(userDir)) {}

Notifications::~Notifications() = default;

// Works in one pass, so the ampersands it writes are not escaped again: "A & B" grows from 5
// characters to 9. Text that is already escaped would be escaped a second time, so call it once
// per text.
std::string Notifications::EscapeMarkup(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

void Notifications::Initialize() {
  // Makes repeated calls harmless. It also ends the inner call when ShowDue, run from here,
  // reaches ShowNow, so route_ must be set before the kept list is shown.
  if (route_ != Route::None) return;
  if (config_.forceLog) {
    route_ = Route::Log;
  } else {
    auto bus = std::make_unique<Bus>();
    std::string why;
    if (!bus->Open(config_.busAddress, why)) {
      Log::Info("notifications: no session bus (" + why + "); written to the notifications log");
      route_ = Route::Log;
    } else {
      bus_ = std::move(bus);
      // The timer route needs both: the manager to hold the timer and busctl as the program the
      // timer runs. With either one absent the list is kept here instead.
      const bool manager = bus_->HasOwner(kManager);
      const bool caller = !FindProgram("busctl").empty();
      route_ = manager && caller ? Route::Timer : Route::Store;
      if (route_ == Route::Store)
        Log::Info(std::string("notifications: ") + (manager ? "no busctl" : "no user service manager") +
                  "; kept in the store and shown while the game runs");
    }
  }
  Log::Info(std::string("notifications: by ") + NameOf(route_));
  // The list is loaded whatever the route, so entries kept by an earlier run on the store route
  // are still found.
  LoadKept();
  if (!kept_.empty()) ShowDue(true);
}

std::string Notifications::Body(const std::string& message) {
  // A negative markup_ means the server has not answered yet; 0 is plain text and 1 is markup.
  // Once known, the answer is kept and the server is not asked again.
  if (markup_ < 0 && bus_) {
    // Servers that render markup would read "<" and "&" as its start; the rest show text as it is.
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const int r =
        sd_bus_call_method(bus_->bus, kService, kServicePath, kService, "GetCapabilities", &error, &reply, "");
    char** caps = nullptr;
    if (r >= 0 && sd_bus_message_read_strv(reply, &caps) >= 0) {
      markup_ = 0;
      // The library allocates both the array and its strings for the caller, so each string is
      // freed here and the array after the loop.
      for (char** c = caps; c && *c; ++c) {
        if (std::string(*c) == "body-markup") markup_ = 1;
        free(*c);
      }
      free(caps);
    }
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    // No server this moment (a timer shows it later): most servers render markup.
    if (r < 0) return EscapeMarkup(message);
  }
  // A reply that was not a list of strings leaves markup_ negative, and the text is escaped as for
  // a server with markup.
  return markup_ == 0 ? message : EscapeMarkup(message);
}

// Returns the id the server gave, or 0 when the notification was not shown; ShowDue relies on that
// 0 to keep an entry for another try.
uint32_t Notifications::ShowNow(const std::string& title, const std::string& message) {
  Initialize();
  if (!bus_) {
    Log::Info("notification not shown (no session bus): " + title + ": " + message);
    return 0;
  }
  const std::string icon = config_.iconPath.empty() ? "" : "file://" + config_.iconPath;
  const std::string body = Body(message);
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  // The first 0 replaces no earlier notification. The two zeros after the body are the element
  // counts of the empty actions and hints arrays, which the signature needs in place, and -1
  // leaves the display time to the server.
  int r = sd_bus_call_method(bus_->bus, kService, kServicePath, kService, "Notify", &error, &reply, "susssasa{sv}i",
                             config_.appName.c_str(), 0u, icon.c_str(), title.c_str(), body.c_str(), 0, 0, -1);
  uint32_t id = 0;
  // An unreadable reply becomes a failure here too, so id is returned only when it was really
  // read.
  if (r >= 0) r = sd_bus_message_read(reply, "u", &id);
  if (r < 0) Log::Error("notification not shown: " + BusError(r, error));
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  return r < 0 ? 0 : id;
}

bool Notifications::Push(int id, const std::string& title, const std::string& message, int64_t delaySeconds) {
  Initialize();
  // A negative delay is treated as now.
  if (delaySeconds < 0) delaySeconds = 0;
  switch (route_) {
    case Route::Timer:
      return PushTimer(id, title, message, delaySeconds);
    case Route::Store:
      return PushStore(id, title, message, delaySeconds);
    case Route::Log:
    // Initialize leaves some other route set, so this case only completes the switch.
    case Route::None:
      break;
  }
  return PushLog(id, title, message, delaySeconds);
}

bool Notifications::PushTimer(int id, const std::string& title, const std::string& message, int64_t delaySeconds) {
  // The service manager keeps real time, whatever the engine's clock pretends.
  const int64_t due = static_cast<int64_t>(std::floor(SystemUnixNow())) + delaySeconds;
  const std::string stem =
      UnitStem(config_.appName) + "-notification-" + std::to_string(id) + "-" + std::to_string(due);
  const std::string description =
      config_.appName + " notification " + std::to_string(id) + " (in " + std::to_string(delaySeconds) + " s)";
  // Looked up again for its full path, which serves both as the program to run and as the first
  // entry of its argument list.
  const std::string busctl = FindProgram("busctl");
  // In the list below, "--" ends busctl's options, so a title that begins with a dash is not taken
  // for one. Body runs now, so the escaping is settled when the notification is scheduled and not
  // when it is shown.
  const std::string icon = config_.iconPath.empty() ? "" : "file://" + config_.iconPath;
  // Handed over as a list: no shell, no environment expansion, so the texts reach the service as they are.
  const std::vector<std::string> argv = {busctl,
                                         "--address=" + bus_->address,
                                         "--",
                                         "call",
                                         kService,
                                         kServicePath,
                                         kService,
                                         "Notify",
                                         "susssasa{sv}i",
                                         config_.appName,
                                         "0",
                                         icon,
                                         title,
                                         Body(message),
                                         "0",
                                         "0",
                                         "-1"};
  sd_bus_message* m = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  int r = sd_bus_message_new_method_call(bus_->bus, &m, kManager, kManagerPath, "org.freedesktop.systemd1.Manager",
                                         "StartTransientUnit");
  // Keeps the first error only. The argument is evaluated before the call, so later appends still
  // run after a failure, but their results are ignored and the message is not sent.
  auto ok = [&](int v) {
    if (r >= 0) r = v;
  };
  // The mode "fail" refuses the request if it conflicts with a job already queued, instead of
  // replacing that job.
  ok(sd_bus_message_append(m, "ss", (stem + ".timer").c_str(), "fail"));
  ok(sd_bus_message_open_container(m, 'a', "(sv)"));
  ok(sd_bus_message_append(m, "(sv)", "Description", "s", description.c_str()));
  ok(sd_bus_message_append(m, "(sv)", "TimersCalendar", "a(ss)", 1, "OnCalendar", UtcCalendar(due).c_str()));
  // Microseconds: one second in place of systemd's default of a minute. The explicit uint64_t
  // matters, because "t" takes a 64-bit value from the variable arguments.
  ok(sd_bus_message_append(m, "(sv)", "AccuracyUSec", "t", uint64_t{1000000}));
  // Lets the manager unload the timer once it has elapsed, so spent timers do not pile up.
  ok(sd_bus_message_append(m, "(sv)", "RemainAfterElapse", "b", 0));
  ok(sd_bus_message_close_container(m));
  // The auxiliary units: the service to run. It shares the timer's stem because a timer starts the
  // service of the same name by default.
  ok(sd_bus_message_open_container(m, 'a', "(sa(sv))"));
  ok(sd_bus_message_open_container(m, 'r', "sa(sv)"));
  ok(sd_bus_message_append(m, "s", (stem + ".service").c_str()));
  ok(sd_bus_message_open_container(m, 'a', "(sv)"));
  ok(sd_bus_message_append(m, "(sv)", "Description", "s", description.c_str()));
  // Unloads the service even after a failure, so a failed call leaves no unit behind.
  ok(sd_bus_message_append(m, "(sv)", "CollectMode", "s", "inactive-or-failed"));
  // Opened piece by piece because the arguments are appended in a loop; the value is a list of
  // commands, each a path, its arguments and its flags.
  ok(sd_bus_message_open_container(m, 'r', "sv"));
  ok(sd_bus_message_append(m, "s", "ExecStartEx"));
  ok(sd_bus_message_open_container(m, 'v', "a(sasas)"));
  ok(sd_bus_message_open_container(m, 'a', "(sasas)"));
  ok(sd_bus_message_open_container(m, 'r', "sasas"));
  ok(sd_bus_message_append(m, "s", busctl.c_str()));
  ok(sd_bus_message_open_container(m, 'a', "s"));
  for (const std::string& a : argv) ok(sd_bus_message_append(m, "s", a.c_str()));
  ok(sd_bus_message_close_container(m));
  // Keeps systemd from replacing a "$" in the title or message with a variable's value.
  ok(sd_bus_message_append(m, "as", 1, "no-env-expand"));
  for (int i = 0; i < 4; ++i) ok(sd_bus_message_close_container(m));  // struct, array, variant, property
  for (int i = 0; i < 3; ++i) ok(sd_bus_message_close_container(m));  // properties, unit, aux array
  if (r >= 0) r = sd_bus_call(bus_->bus, m, kCallTimeoutUsec, &error, &reply);
  if (r < 0)
    Log::Error("notification " + std::to_string(id) + " refused by the service manager: " + BusError(r, error));
  else
    Log::Info("notification " + std::to_string(id) + " set on timer " + stem + ".timer for " + UtcCalendar(due));
  sd_bus_message_unref(reply);
  sd_bus_message_unref(m);
  sd_bus_error_free(&error);
  // True means the manager accepted the timer, not that the notification has been shown.
  return r >= 0;
}

bool Notifications::PushStore(int id, const std::string& title, const std::string& message, int64_t delaySeconds) {
  // Uses the engine's clock, as Poll and ShowDue do, so due times follow simulated time. At 100.7
  // with a delay of 5 the entry is due at 105.
  Kept k{id, std::floor(clock_.UnixNow()) + static_cast<double>(delaySeconds), title, message};
  // One notification per id: scheduling an id again replaces it.
  std::erase_if(kept_, [&](const Kept& e) { return e.id == id; });
  kept_.push_back(std::move(k));
  SaveKept();
  // Reads the due time back from the list, since k has been moved from.
  Log::Info("notification " + std::to_string(id) + " kept for " + LocalText(kept_.back().due) + " (in " +
            std::to_string(delaySeconds) + " s)");
  return true;
}

bool Notifications::PushLog(int id, const std::string& title, const std::string& message, int64_t delaySeconds) {
  const double due = std::floor(clock_.UnixNow()) + static_cast<double>(delaySeconds);
  nlohmann::json line = {{"id", id},
                         {"delaySeconds", delaySeconds},
                         {"due", static_cast<int64_t>(due)},
                         {"dueLocal", LocalText(due)},
                         {"title", title},
                         {"message", message}};
  // An indent of -1 keeps the object on one line, and JSON escapes line breaks inside the texts,
  // so a record is one line of the log. Bytes that are not valid UTF-8 are replaced, where the
  // default would throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (userDir_.empty()) {
    Log::Info("notification: " + text);
    return true;
  }
  const std::string path = (std::filesystem::path(userDir_) / "notifications.log").string();
  std::string why;
  std::FILE* out = privatefiles::OpenAppend(path, why);
  // The flush is part of the test because a full disk may show only when the buffered text is
  // written out. A null file stops the chain before it is used.
  const bool written = out && std::fputs((text + '\n').c_str(), out) >= 0 && std::fflush(out) == 0;
  if (out) std::fclose(out);
  if (!written) {
    Log::Error("notification " + std::to_string(id) + " not written: cannot append to " + path +
               (why.empty() ? "" : " (" + why + ")"));
    return false;
  }
  return true;
}

void Notifications::LoadKept() {
  kept_.clear();
  const std::string text = prefs_.GetString(kKeptKey, "");
  if (text.empty()) return;
  // With exceptions off, broken text gives a discarded value, which fails the array test below.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) {
    Log::Error(std::string("notifications: the kept list in ") + kKeptKey + " is not readable; left as it is");
    return;
  }
  for (const auto& e : list) {
    // Presence is tested before the square brackets, which must not be used on a missing key of a
    // constant object. A missing title or message defaults to null, which is not a string, so such
    // an entry is dropped.
    if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer() || !e.contains("due") ||
        !e["due"].is_number() || !e.value("title", nlohmann::json()).is_string() ||
        !e.value("message", nlohmann::json()).is_string()) {
      Log::Error("notifications: a kept entry is malformed and dropped: " + e.dump());
      continue;
    }
    kept_.push_back(
        {e["id"].get<int>(), e["due"].get<double>(), e["title"].get<std::string>(), e["message"].get<std::string>()});
  }
}

// Writes the whole list each time; an empty one is stored as "[]" and loads as no entries.
void Notifications::SaveKept() {
  nlohmann::json list = nlohmann::json::array();
  for (const Kept& k : kept_)
    list.push_back({{"id", k.id}, {"due", k.due}, {"title", k.title}, {"message", k.message}});
  prefs_.SetString(kKeptKey, list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Notifications::ShowDue(bool atStart) {
  const double now = clock_.UnixNow();
  bool changedList = false;
  for (auto it = kept_.begin(); it != kept_.end();) {
    if (it->due > now) {
      ++it;
      continue;
    }
    // Only at start: with a due time of 10000, an entry found at 13600 is still shown and one
    // found at 13601 is dropped. While the game runs there is no such limit.
    if (atStart && now - it->due > kLateLimit) {
      Log::Info("notification " + std::to_string(it->id) + " dropped: due " + LocalText(it->due) + ", " +
                std::to_string(static_cast<int64_t>(now - it->due)) + " s ago");
    } else if (ShowNow(it->title, it->message) == 0) {
      // Overrides the one second Poll has just set, so a missing service is tried about once a
      // minute. The entry stays and the loop goes on to the next.
      nextLook_ = now + 60.0;  // the service may come back; a later look tries again
      ++it;
      continue;
    }
    it = kept_.erase(it);
    changedList = true;
  }
  // Saved once after the loop, and only if an entry was shown or dropped.
  if (changedList) SaveKept();
}

void Notifications::Poll() {
  if (route_ != Route::Store || kept_.empty()) return;
  const double now = clock_.UnixNow();
  if (now < nextLook_) return;
  // Set before ShowDue, which may push it further out after a failure; the other order would undo
  // that longer wait.
  nextLook_ = now + 1.0;
  ShowDue(false);
}

}  // namespace eng
