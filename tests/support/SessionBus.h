#pragma once
// A private session bus for tests (a dbus-daemon of its own in a temporary
// folder, which knows no service of the machine) and a small notification
// server on it that records what arrives. The server can also stand in for
// the user's service manager, recording the transient timers it is asked for.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct sd_bus;

namespace testing_support {

class PrivateSessionBus {
 public:
  PrivateSessionBus();  // starts the daemon; address() is empty when it could not
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;
  const std::string& address() const { return address_; }
  const std::string& error() const { return error_; }

 private:
  std::string dir_, address_, error_;
  int pid_ = -1;
};

struct FakeServerOptions {
  bool serviceManager = false;  // also answers as the user's service manager
  bool bodyMarkup = true;       // lists "body-markup" among its capabilities
};

class FakeNotificationServer {
 public:
  struct Note {
    std::string appName, icon, summary, body;
    int32_t timeout = 0;
  };
  struct Timer {
    std::string unit, description, calendar, service;
    std::string path;  // the program the timer's service runs
    std::vector<std::string> argv, flags;
  };

  FakeNotificationServer(const std::string& address, FakeServerOptions options = {});
  ~FakeNotificationServer();
  FakeNotificationServer(const FakeNotificationServer&) = delete;
  FakeNotificationServer& operator=(const FakeNotificationServer&) = delete;
  bool ready() const { return ready_; }

  std::vector<Note> Notes();
  std::vector<Timer> Timers();
  // Timers for these notification ids are refused (as a manager that fails).
  void RefuseIds(std::set<int> ids);

 private:
  friend struct FakeHandlers;  // the bus methods, beside the bus code
  void Loop();

  FakeServerOptions options_;
  sd_bus* bus_ = nullptr;
  bool ready_ = false;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<Note> notes_;
  std::vector<Timer> timers_;
  std::set<int> refused_;
  std::thread thread_;
};

}  // namespace testing_support
