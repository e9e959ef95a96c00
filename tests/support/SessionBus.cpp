#include "support/SessionBus.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace testing_support {

// Each failure leaves a message in `error_` and returns with `address_` still unset; the address
// is filled in only once the socket exists.
PrivateSessionBus::PrivateSessionBus() {
  char pattern[] = "/tmp/huvari-bus-XXXXXX";
  // mkdtemp replaces the X's in place, so the pattern must be a writable array, and it makes the
  // folder accessible to this user only.
  if (!mkdtemp(pattern)) {
    error_ = "no temporary folder";
    return;
  }
  dir_ = pattern;
  const std::string socket = dir_ + "/bus";
  const std::string config = dir_ + "/bus.conf";
  // A bus that activates nothing: no service folder, so no notification
  // daemon or service manager of the machine can answer on it.
  std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                           "<busconfig>\n  <type>session</type>\n  <listen>unix:path="
                        << socket
                        << "</listen>\n  <auth>EXTERNAL</auth>\n"
                           "  <policy context=\"default\">\n    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                           "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n";
  const std::string configArg = "--config-file=" + config;
  // With --nofork the spawned process is the daemon itself, so the pid kept below is the right one
  // to stop and wait for.
  std::vector<std::string> args = {"dbus-daemon", configArg, "--nofork", "--nopidfile"};
  std::vector<char*> argv;
  // These pointers reach into the strings of `args`, which must not change until the spawn is
  // done. The list has to end with a null pointer.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "dbus-daemon", nullptr, nullptr, argv.data(), environ) != 0) {
    error_ = "dbus-daemon could not be started (is the dbus-daemon package installed?)";
    return;
  }
  // Stored before the wait, so the destructor also stops a daemon that never opened its socket.
  pid_ = pid;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The socket file is the sign that the daemon is up. It is looked for every 10 ms, for 10
  // seconds at most.
  while (!std::filesystem::exists(socket) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!std::filesystem::exists(socket)) {
    error_ = "dbus-daemon did not open its socket";
    return;
  }
  address_ = "unix:path=" + socket;
}

// The daemon is stopped and reaped before its folder goes, which leaves no zombie and no process
// using the files. The error code keeps a failed removal from throwing in a destructor.
PrivateSessionBus::~PrivateSessionBus() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

struct FakeHandlers {
  // Arguments must be taken in the order of the signature "susssasa{sv}i": five plain values, then
  // the actions and hints, which are skipped, then the timeout. A negative return makes sd-bus
  // answer the caller with an error.
  static int OnNotify(sd_bus_message* m, void* self, sd_bus_error*) {
    auto* s = static_cast<FakeNotificationServer*>(self);
    const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    uint32_t replaces = 0;
    int32_t timeout = 0;
    int r = sd_bus_message_read(m, "susss", &app, &replaces, &icon, &summary, &body);
    if (r >= 0) r = sd_bus_message_skip(m, "asa{sv}");
    if (r >= 0) r = sd_bus_message_read(m, "i", &timeout);
    if (r < 0) return r;
    uint32_t id = 0;
    {
      std::lock_guard lock(s->mutex_);
      s->notes_.push_back({app, icon, summary, body, timeout});
      // The id is the count after adding, so the first note gets 1 and the second 2. The replaced
      // id is read but not acted on: a replacing note is recorded as one more entry.
      id = static_cast<uint32_t>(s->notes_.size());
    }
    return sd_bus_reply_method_return(m, "u", id);
  }

  static int OnCapabilities(sd_bus_message* m, void* self, sd_bus_error*) {
    auto* s = static_cast<FakeNotificationServer*>(self);
    // The number before the strings tells sd-bus how many array elements follow, and has to match
    // them.
    if (s->options_.bodyMarkup) return sd_bus_reply_method_return(m, "as", 2, "body", "body-markup");
    return sd_bus_reply_method_return(m, "as", 1, "body");
  }

  static int OnServerInformation(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "ssss", "fake", "tests", "1", "1.2");
  }

  // Records the timer a caller asks systemd for, without running anything. The message is walked
  // container by container: entering gives a positive number, 0 at the end of an array, which ends
  // the loops, and a negative one on an error. Each container entered has to be left again in
  // reverse order.
  static int OnStartTransientUnit(sd_bus_message* m, void* self, sd_bus_error* error) {
    auto* s = static_cast<FakeNotificationServer*>(self);
    FakeNotificationServer::Timer t;
    const char *name = nullptr, *mode = nullptr;
    int r = sd_bus_message_read(m, "ss", &name, &mode);
    if (r < 0) return r;
    t.unit = name;
    // The timer's properties.
    if ((r = sd_bus_message_enter_container(m, 'a', "(sv)")) < 0) return r;
    while ((r = sd_bus_message_enter_container(m, 'r', "sv")) > 0) {
      const char* key = nullptr;
      if ((r = sd_bus_message_read(m, "s", &key)) < 0) return r;
      if (std::strcmp(key, "Description") == 0) {
        const char* d = nullptr;
        if ((r = sd_bus_message_read(m, "v", "s", &d)) < 0) return r;
        t.description = d;
      } else if (std::strcmp(key, "TimersCalendar") == 0) {
        // The value is a variant holding an array of pairs, so two containers are entered and two
        // left. If there are several pairs, the last one's calendar text is kept.
        if ((r = sd_bus_message_enter_container(m, 'v', "a(ss)")) < 0) return r;
        if ((r = sd_bus_message_enter_container(m, 'a', "(ss)")) < 0) return r;
        const char *base = nullptr, *value = nullptr;
        while ((r = sd_bus_message_read(m, "(ss)", &base, &value)) > 0) t.calendar = value;
        if (r < 0) return r;
        sd_bus_message_exit_container(m);
        sd_bus_message_exit_container(m);
      } else if ((r = sd_bus_message_skip(m, "v")) < 0) {
        return r;
      }
      // sd-bus leaves a container only when its contents are used up, which is why properties of
      // no interest have their variant skipped above.
      sd_bus_message_exit_container(m);
    }
    if (r < 0) return r;
    sd_bus_message_exit_container(m);
    // The service beside it, with the command it runs.
    if ((r = sd_bus_message_enter_container(m, 'a', "(sa(sv))")) < 0) return r;
    // If several services come along, `t.service` keeps the last name, while arguments and flags
    // from all their commands gather in the same lists.
    while ((r = sd_bus_message_enter_container(m, 'r', "sa(sv)")) > 0) {
      const char* service = nullptr;
      if ((r = sd_bus_message_read(m, "s", &service)) < 0) return r;
      t.service = service;
      if ((r = sd_bus_message_enter_container(m, 'a', "(sv)")) < 0) return r;
      while ((r = sd_bus_message_enter_container(m, 'r', "sv")) > 0) {
        const char* key = nullptr;
        if ((r = sd_bus_message_read(m, "s", &key)) < 0) return r;
        if (std::strcmp(key, "ExecStartEx") == 0) {
          // Each command is a path, its argument list and a list of flags, inside an array inside
          // a variant.
          if ((r = sd_bus_message_enter_container(m, 'v', "a(sasas)")) < 0) return r;
          if ((r = sd_bus_message_enter_container(m, 'a', "(sasas)")) < 0) return r;
          while ((r = sd_bus_message_enter_container(m, 'r', "sasas")) > 0) {
            const char* path = nullptr;
            char** argv = nullptr;
            char** flags = nullptr;
            if ((r = sd_bus_message_read(m, "s", &path)) < 0) return r;
            // Unlike the plain strings, which belong to the message, this list is allocated for
            // the caller; the strings and the array itself are freed below once copied.
            if ((r = sd_bus_message_read_strv(m, &argv)) < 0) return r;
            if ((r = sd_bus_message_read_strv(m, &flags)) < 0) return r;
            t.path = path;
            for (char** a = argv; a && *a; ++a) t.argv.push_back(*a);
            for (char** f = flags; f && *f; ++f) t.flags.push_back(*f);
            for (char** a = argv; a && *a; ++a) free(*a);
            for (char** f = flags; f && *f; ++f) free(*f);
            free(argv);
            free(flags);
            sd_bus_message_exit_container(m);
          }
          sd_bus_message_exit_container(m);
          sd_bus_message_exit_container(m);
        } else if ((r = sd_bus_message_skip(m, "v")) < 0) {
          return r;
        }
        sd_bus_message_exit_container(m);
      }
      sd_bus_message_exit_container(m);
      sd_bus_message_exit_container(m);
    }
    if (r < 0) return r;
    sd_bus_message_exit_container(m);
    bool refuse = false;
    {
      // The refused ids are checked and the timer stored under one lock, since the test's thread
      // may change the former and read the latter.
      std::lock_guard lock(s->mutex_);
      for (int id : s->refused_)
        if (t.unit.find("-notification-" + std::to_string(id) + "-") != std::string::npos) refuse = true;
      if (!refuse) s->timers_.push_back(t);
    }
    // Sets the error and returns a negative code, so the caller gets a D-Bus error reply. The
    // dashes around the id in the search above make it match whole: refusing 7 does not refuse 17
    // or 70. A refused timer is not recorded.
    if (refuse) return sd_bus_error_set(error, "org.freedesktop.systemd1.UnitExists", "refused by the test");
    return sd_bus_reply_method_return(m, "o", "/org/freedesktop/systemd1/job/1");
  }
};

// Any failed step returns before `ready_` is set and the thread is started.
FakeNotificationServer::FakeNotificationServer(const std::string& address, FakeServerOptions options)
    : options_(options) {
  if (sd_bus_new(&bus_) < 0) return;
  // Marking the connection as a bus client makes sd-bus greet the daemon, which is needed to get a
  // unique name and to own others.
  if (sd_bus_set_address(bus_, address.c_str()) < 0 || sd_bus_set_bus_client(bus_, 1) < 0 || sd_bus_start(bus_) < 0)
    return;
  // The handlers are set here, with `this` as their data.
  static sd_bus_vtable notifications[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", &FakeHandlers::OnNotify, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("GetCapabilities", "", "as", &FakeHandlers::OnCapabilities, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("GetServerInformation", "", "ssss", &FakeHandlers::OnServerInformation, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_VTABLE_END};
  static sd_bus_vtable manager[] = {SD_BUS_VTABLE_START(0),
                                    SD_BUS_METHOD("StartTransientUnit", "ssa(sv)a(sa(sv))", "o",
                                                  &FakeHandlers::OnStartTransientUnit, SD_BUS_VTABLE_UNPRIVILEGED),
                                    SD_BUS_VTABLE_END};
  // sd-bus keeps using the table after this call, so it is static. With no slot asked for, the
  // registration lives as long as the connection.
  if (sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                               notifications, this) < 0)
    return;
  // The object is in place before the name is taken, so whoever sees the name finds its methods.
  if (sd_bus_request_name(bus_, "org.freedesktop.Notifications", 0) < 0) return;
  // Without this option nobody on the private bus owns systemd's name, so tests can see how a
  // caller copes without a service manager.
  if (options_.serviceManager) {
    if (sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/systemd1", "org.freedesktop.systemd1.Manager",
                                 manager, this) < 0)
      return;
    if (sd_bus_request_name(bus_, "org.freedesktop.systemd1", 0) < 0) return;
  }
  ready_ = true;
  // Started last: from here until the join, the connection is used by this thread alone, as sd-bus
  // connections are not made for sharing between threads.
  thread_ = std::thread([this] { Loop(); });
}

FakeNotificationServer::~FakeNotificationServer() {
  stop_ = true;
  // The thread must have ended before the connection it works on is closed.
  if (thread_.joinable()) thread_.join();
  sd_bus_flush_close_unref(bus_);
}

void FakeNotificationServer::Loop() {
  while (!stop_) {
    // Handles all that is queued before waiting. The wait is limited to 20000 microseconds, so a
    // stop request is noticed after about 20 ms even on a silent bus.
    while (sd_bus_process(bus_, nullptr) > 0) {
    }
    sd_bus_wait(bus_, 20000);
  }
}

// Returns a copy, so the test can look through it while new calls come in.
std::vector<FakeNotificationServer::Note> FakeNotificationServer::Notes() {
  std::lock_guard lock(mutex_);
  return notes_;
}

std::vector<FakeNotificationServer::Timer> FakeNotificationServer::Timers() {
  std::lock_guard lock(mutex_);
  return timers_;
}

// Replaces the earlier set rather than adding to it, and affects only timers requested afterwards;
// an empty set accepts everything again.
void FakeNotificationServer::RefuseIds(std::set<int> ids) {
  std::lock_guard lock(mutex_);
  refused_ = std::move(ids);
}

}  // namespace testing_support
