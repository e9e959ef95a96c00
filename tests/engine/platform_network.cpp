/*
 * Checks how the engine decides whether the machine has a network. The route check is fed literal
 * routing tables, one text for IPv4 and one for IPv6, so its answer does not depend on the host.
 * The other tests use a harness whose answer is forced, switch it directly or through a parsed
 * script, and look at the resulting state and change signal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Network.h"
#include "engine/platform/ScriptRunner.h"
#include "support/Harness.h"

namespace {

const char* kV4Heading = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(Network, ADefaultRouteThatIsUpCountsAsAccess) {
  struct Case {
    const char* what;
    std::string v4, v6;
    bool access;
  };
  const std::string zeros(32, '0');
  // Flags are hexadecimal and the lowest bit means up: 0003 and 0001 have it, 0002 does not. Among
  // the IPv6 rows 00450003 has it and 00200200 lacks it. A zero destination is therefore not
  // enough: the route must also be up and lie on an interface other than lo.
  const std::vector<Case> cases = {
      {"nothing", kV4Heading, "", false},
      {"an IPv4 default route",
       std::string(kV4Heading) + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", "", true},
      {"only a local network route (no default)",
       std::string(kV4Heading) + "wlan0\t0002A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n", "", false},
      {"a default route that is down",
       std::string(kV4Heading) + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", "", false},
      {"a default route over the loopback",
       std::string(kV4Heading) + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", "", false},
      {"an IPv6 default route", kV4Heading,
       zeros + " 00 " + zeros + " 00 fe800000000000000000000000000001 00000400 00000001 00000000 00450003 wlan0\n",
       true},
      {"the kernel's IPv6 reject route", kV4Heading,
       zeros + " 00 " + zeros + " 00 " + zeros + " ffffffff 00000001 00000000 00200200 lo\n", false},
      {"garbage", "not a table\n\x01\x02", "too short\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::HasDefaultRoute(c.v4, c.v6), c.access) << c.what;
}

TEST(Network, AForcedAnswerAndItsChangeSignal) {
  testing_support::Harness h;
  eng::Network& net = h.engine().network;
  EXPECT_TRUE(net.Reachable()) << "tests see a network unless they say otherwise";
  EXPECT_EQ(net.Source(), "forced");
  std::vector<bool> heard;
  eng::Node& owner = h.Scene().CreateNode("Listener");
  net.changed.Connect(&owner, [&](bool on) { heard.push_back(on); });
  net.SetMode(eng::NetworkMode::Offline);
  net.SetMode(eng::NetworkMode::Offline);  // no change, no signal
  EXPECT_EQ(net.Current(), eng::Reachability::NotReachable);
  net.SetMode(eng::NetworkMode::Online);
  // The state starts online, so two switches to offline and one to online give one false, then one
  // true.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  // A forced answer opens nothing on the machine (a scripted run must not start a settings tool).
  EXPECT_FALSE(net.OpenSettings());
}

TEST(Network, TheScriptSwitchesTheNetwork) {
  testing_support::Harness h;
  std::string error;
  // (auto would ask this machine's network, which a test leaves alone)
  ASSERT_NE(eng::ScriptRunner::Parse("net auto\n", "auto.txt", error), nullptr) << error;
  auto script = eng::ScriptRunner::Parse("net offline\nwait 1\nnet online\n", "net.txt", error);
  ASSERT_NE(script, nullptr) << error;
  // Runs as far as the wait; the script object keeps its place, and net online takes effect only
  // in the call after a frame.
  script->BeforeFrame(h.engine());
  EXPECT_FALSE(h.engine().network.Reachable());
  h.Step();
  script->BeforeFrame(h.engine());
  EXPECT_TRUE(h.engine().network.Reachable());
}

}  // namespace
