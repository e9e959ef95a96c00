#pragma once
// Whether the device can reach a network, as the platform sees it. On Linux the
// network manager's state over the system bus where it runs (its change
// signal is followed), else the kernel's routing table (a default route). A
// local network counts as access. No outside host is ever probed. Tests and
// scripted runs can force an answer (--network, the script's `net`).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace eng {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };
enum class NetworkMode { Auto, Online, Offline };
const char* NameOf(NetworkMode mode);

class Network {
 public:
  explicit Network(NetworkMode mode = NetworkMode::Online);
  ~Network();
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;

  // The answer of this moment (forced, or read from the system).
  Reachability Current();
  bool Reachable() { return Current() != Reachability::NotReachable; }
  NetworkMode Mode() const { return mode_; }
  // Forces an answer (Online, Offline) or goes back to the system's (Auto);
  // `changed` is emitted when the answer differs from the one before.
  void SetMode(NetworkMode mode);
  // Where the answer comes from: "forced", "network manager", "routing table".
  std::string Source() const;

  // Called once a frame by the engine with its real seconds: reads the
  // network manager's change signal, and without one looks at the routing
  // table once a second, so `changed` follows the system.
  void Poll(double realSeconds);
  // Emitted on the main thread with the new answer (true: reachable).
  Signal<bool> changed;

  // Asks the system to help the user reconnect: starts an installed network
  // settings tool (never through a shell). False, with a log line, when none
  // is installed or the answer is forced (a scripted run opens nothing).
  bool OpenSettings();

 private:
  struct Bus;
  Reachability Read();
  NetworkMode mode_;
  std::unique_ptr<Bus> bus_;
  bool busTried_ = false;
  bool known_ = false;
  bool last_ = false;
  double nextRouteLook_ = 0.0;
  int64_t settingsPid_ = -1;
};

// Whether the kernel's routing tables (the text of /proc/net/route and of
// /proc/net/ipv6_route) hold a default route that is up, outside the loopback.
bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);

}  // namespace eng
