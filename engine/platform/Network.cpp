/*
 * Reduces a forced mode, the network manager's state or the kernel's routes, tried in that order,
 * to one answer: reachable or not. Read picks the source; Current stores the result in last_ and
 * sets known_, and Poll and SetMode compare against that stored answer to decide whether to emit
 * changed. The bus is tried once, at the first question in automatic mode, and Poll follows
 * nothing until someone has asked. The class also starts a desktop settings tool and collects its
 * process later.
 */
#include "engine/platform/Network.h"

#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

// POSIX leaves this declaration to the program; OpenSettings passes it on so the tool starts with
// the game's own environment.
extern char** environ;

namespace eng {
namespace {

constexpr const char* kManager = "org.freedesktop.NetworkManager";
constexpr const char* kManagerPath = "/org/freedesktop/NetworkManager";
// The manager's states from "connected, local only" up count as access.
constexpr uint32_t kConnectedLocal = 50;

// Reads to the end of the stream rather than by size, since files under /proc report a size of
// zero. A file that cannot be opened gives an empty text, which HasDefaultRoute takes as no route.
std::string ReadFile(const char* path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The full path of a program found on PATH, or "".
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    const std::string candidate = dir + "/" + name;
    // Directories can carry the execute bit too, so the file type is checked as well.
    if (access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate)) return candidate;
  }
  return "";
}

}  // namespace

const char* NameOf(NetworkMode mode) {
  switch (mode) {
    case NetworkMode::Auto:
      return "auto";
    case NetworkMode::Online:
      return "online";
    case NetworkMode::Offline:
      return "offline";
  }
  return "?";
}

bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes) {
  constexpr unsigned long kUp = 0x1, kReject = 0x200;
  std::istringstream v4{std::string(ipv4Routes)};
  std::string line;
  std::getline(v4, line);  // the heading
  while (std::getline(v4, line)) {
    std::istringstream f(line);
    std::string iface, dest, gateway, flags, refcnt, use, metric, mask;
    if (!(f >> iface >> dest >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
    // Flags are hexadecimal text: "0003" has the up bit without the reject bit and counts, "0201"
    // is up but rejecting and does not.
    const unsigned long bits = std::strtoul(flags.c_str(), nullptr, 16);
    if (iface != "lo" && dest == "00000000" && mask == "00000000" && (bits & kUp) && !(bits & kReject)) return true;
  }
  // Reached only when IPv4 gave no default route, so an IPv6-only machine still counts. This table
  // has no heading line to skip.
  std::istringstream v6{std::string(ipv6Routes)};
  while (std::getline(v6, line)) {
    std::istringstream f(line);
    std::string dest, prefix, src, srcPrefix, nextHop, metric, refcnt, use, flags, iface;
    if (!(f >> dest >> prefix >> src >> srcPrefix >> nextHop >> metric >> refcnt >> use >> flags >> iface)) continue;
    const unsigned long bits = std::strtoul(flags.c_str(), nullptr, 16);
    if (iface != "lo" && dest == std::string(32, '0') && prefix == "00" && (bits & kUp) && !(bits & kReject))
      return true;
  }
  return false;
}

// The system bus with the network manager on it, and the manager's last state.
struct Network::Bus {
  sd_bus* bus = nullptr;
  sd_bus_slot* slot = nullptr;
  uint32_t state = 0;
  bool stateChanged = false;
  // The slot goes before the bus it belongs to; both calls accept null, so an Open that stopped
  // halfway is covered too.
  ~Bus() {
    sd_bus_slot_unref(slot);
    sd_bus_flush_close_unref(bus);
  }
  // Runs inside sd_bus_process. self is the Bus address registered in Open, so the object must not
  // move; Read moves only the pointer that owns it.
  static int OnStateChanged(sd_bus_message* m, void* self, sd_bus_error*) {
    uint32_t s = 0;
    if (sd_bus_message_read(m, "u", &s) >= 0) {
      static_cast<Bus*>(self)->state = s;
      static_cast<Bus*>(self)->stateChanged = true;
    }
    return 0;
  }
  // Connects and reads the state; false when there is no system bus or no manager on it.
  bool Open() {
    if (sd_bus_open_system(&bus) < 0) return false;
    // Microseconds: the calls below block, so a silent peer costs half a second each.
    sd_bus_set_method_call_timeout(bus, 500000);
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    int owned = 0;
    // Asked first, so a bus that could start the manager on demand does not.
    const int r = sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     "NameHasOwner", &error, &reply, "s", kManager);
    if (r >= 0) sd_bus_message_read(reply, "b", &owned);
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    if (r < 0 || !owned) return false;
    // Subscribed before the state is read, so a change between the two steps is queued for a later
    // Process instead of being lost.
    if (sd_bus_match_signal(bus, &slot, kManager, kManagerPath, kManager, "StateChanged", &Bus::OnStateChanged, this) <
        0)
      return false;
    return sd_bus_get_property_trivial(bus, kManager, kManagerPath, kManager, "State", &error, 'u', &state) >= 0;
  }
  // Drains the queue without waiting; zero (nothing left) and a negative error both end the loop.
  void Process() {
    while (sd_bus_process(bus, nullptr) > 0) {
    }
  }
};

Network::Network(NetworkMode mode) : mode_(mode) {}

Network::~Network() {
  if (settingsPid_ > 0) waitpid(static_cast<pid_t>(settingsPid_), nullptr, WNOHANG);
}

Reachability Network::Read() {
  if (mode_ == NetworkMode::Online) return Reachability::ViaLocalAreaNetwork;
  if (mode_ == NetworkMode::Offline) return Reachability::NotReachable;
  if (!busTried_) {
    // Set before the attempt, so a missing manager is looked for once and not at each question.
    busTried_ = true;
    auto bus = std::make_unique<Bus>();
    if (bus->Open()) {
      bus_ = std::move(bus);
      Log::Info("network: following the network manager's state");
    } else {
      Log::Info("network: no network manager on the system bus; reading the routing table");
    }
  }
  if (bus_) {
    bus_->Process();
    // A state of zero leaves the decision to the fallback below; otherwise 50 and up is reachable,
    // so 70 is and 40 is not.
    if (bus_->state != 0)
      return bus_->state >= kConnectedLocal ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
  }
#ifdef __EMSCRIPTEN__
  // A page sees no routing table: the browser says itself whether it is online.
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) ? Reachability::ViaLocalAreaNetwork
                                                          : Reachability::NotReachable;
#else
  return HasDefaultRoute(ReadFile("/proc/net/route"), ReadFile("/proc/net/ipv6_route"))
             ? Reachability::ViaLocalAreaNetwork
             : Reachability::NotReachable;
#endif
}

Reachability Network::Current() {
  const Reachability r = Read();
  known_ = true;
  last_ = r != Reachability::NotReachable;
  return r;
}

void Network::SetMode(NetworkMode mode) {
  // Taken before mode_ changes; if nobody has asked yet, the answer is read now under the old
  // mode.
  const bool before = known_ ? last_ : Reachable();
  mode_ = mode;
  Log::Info(std::string("network: ") + NameOf(mode));
  if (Reachable() != before) changed.Emit(last_);
}

std::string Network::Source() const {
  if (mode_ != NetworkMode::Auto) return "forced";
  return bus_ ? "network manager" : "routing table";
}

void Network::Poll(double realSeconds) {
  // Zero means the tool is still running; its process id or -1 both leave nothing more to collect.
  if (settingsPid_ > 0 && waitpid(static_cast<pid_t>(settingsPid_), nullptr, WNOHANG) != 0) settingsPid_ = -1;
  if (mode_ != NetworkMode::Auto || !known_) return;  // nothing to follow before the first question
  bool look = false;
  if (bus_) {
    bus_->Process();
    look = bus_->stateChanged;
    // Cleared before Reachable drains the bus again, so a signal arriving there leaves the flag
    // set for the next frame.
    bus_->stateChanged = false;
  } else if (realSeconds >= nextRouteLook_) {
    // A look at 12.3 seconds puts the next one at 13.3.
    nextRouteLook_ = realSeconds + 1.0;
    look = true;
  }
  if (!look) return;
  const bool before = last_;
  if (Reachable() != before) changed.Emit(last_);
}

bool Network::OpenSettings() {
  if (mode_ != NetworkMode::Auto) {
    Log::Info(std::string("network settings not opened: the network is forced ") + NameOf(mode_));
    return false;
  }
  const std::vector<std::vector<std::string>> tools = {
      {"gnome-control-center", "network"},
      {"systemsettings", "kcm_networkmanagement"},
      {"nm-connection-editor"},
  };
  for (const auto& tool : tools) {
    const std::string path = FindProgram(tool[0]);
    if (path.empty()) continue;
    std::vector<char*> argv;
    // The pointers lead into tools, which outlives the spawn call; the list must end with a null.
    for (const std::string& a : tool) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The return value is an error number, so zero is success; after a failure the loop tries the
    // next tool.
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) == 0) {
      if (settingsPid_ > 0) waitpid(static_cast<pid_t>(settingsPid_), nullptr, WNOHANG);
      settingsPid_ = pid;
      Log::Info("network settings: started " + path);
      return true;
    }
  }
  Log::Info("network settings not opened: no settings tool is installed");
  return false;
}

}  // namespace eng
