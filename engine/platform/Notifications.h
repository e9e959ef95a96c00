#pragma once
// Local notifications: a title and a message shown once, a delay from now,
// also when the program is not running. On Linux they are shown by the
// desktop's notification service over the session bus (sd-bus), and are
// scheduled in one of three ways, chosen when the service is initialised:
//
//   timer  where the user's service manager answers on the session bus: one
//          transient timer per notification, whose service calls the
//          notification service (busctl, given its arguments as a list);
//   store  otherwise: the due times are kept in the preference store and the
//          notifications are shown while the program runs (those found more
//          than an hour late at start are dropped);
//   log    without a session bus (or when asked, --notifications log): each
//          notification is written to "notifications.log" in the user data
//          folder as a JSON line, and to the engine's log without one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Clock;
class Prefs;

struct NotificationConfig {
  std::string appName = "engine";  // shown by the notification service
  std::string iconPath;            // an image file shown as the app's icon; empty: none
  bool forceLog = false;           // the log even when a session bus is there
  std::string busAddress;          // empty: the user's session bus from the environment
};

class Notifications {
 public:
  enum class Route { None, Timer, Store, Log };
  static const char* NameOf(Route route);

  // `clock` gives the due times of the store; `prefs` keeps them; `userDir`
  // holds the log (empty: the engine's log only). All three outlive this.
  Notifications(NotificationConfig config, const Clock& clock, Prefs& prefs, std::string userDir);
  ~Notifications();
  Notifications(const Notifications&) = delete;
  Notifications& operator=(const Notifications&) = delete;

  // Connects and chooses the route (once; later calls do nothing). On the
  // store route, shows what came due since the last run.
  void Initialize();
  // Schedules notification `id`, `delaySeconds` from now. True when the
  // route accepted it; false (with a log line) when it was refused.
  bool Push(int id, const std::string& title, const std::string& message, int64_t delaySeconds);
  // Shows now (the notification service's id, or 0 with a log line when it failed).
  uint32_t ShowNow(const std::string& title, const std::string& message);
  // Called once a frame by the engine: shows kept notifications that came due.
  void Poll();
  Route route() const { return route_; }
  const NotificationConfig& config() const { return config_; }
  // The image file shown as the app's icon (written by the game once its art exists).
  void SetIcon(std::string path) { config_.iconPath = std::move(path); }

  // Text for a notification server that renders markup: & < > as entities.
  static std::string EscapeMarkup(const std::string& text);

 private:
  struct Bus;
  struct Kept {
    int id = 0;
    double due = 0.0;  // Unix seconds of the engine's wall clock
    std::string title, message;
  };
  bool PushTimer(int id, const std::string& title, const std::string& message, int64_t delaySeconds);
  bool PushStore(int id, const std::string& title, const std::string& message, int64_t delaySeconds);
  bool PushLog(int id, const std::string& title, const std::string& message, int64_t delaySeconds);
  void LoadKept();
  void SaveKept();
  void ShowDue(bool atStart);
  std::string Body(const std::string& message);

  NotificationConfig config_;
  const Clock& clock_;
  Prefs& prefs_;
  std::string userDir_;
  std::unique_ptr<Bus> bus_;
  Route route_ = Route::None;
  std::vector<Kept> kept_;
  double nextLook_ = 0.0;
  int markup_ = -1;  // the server renders body markup: -1 not asked yet
};

}  // namespace eng
