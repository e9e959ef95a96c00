#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

struct Listener : eng::Component {};

TEST(Signals, ListenersHearInOrderUntilTheirOwnerDies) {
  Harness h;
  eng::Signal<int, const std::string&> said;
  said.Emit(1, "nobody listens");  // no listener is fine
  std::vector<std::string> heard;
  eng::Node& a = h.Scene().CreateNode("A");
  eng::Node& b = h.Scene().CreateNode("B");
  said.Connect(&a.AddComponent<Listener>(),
               [&](int n, const std::string& s) { heard.push_back("a" + std::to_string(n) + s); });
  said.Connect(&b, [&](int n, const std::string& s) { heard.push_back("b" + std::to_string(n) + s); });
  said.Emit(2, "x");
  EXPECT_EQ(heard, (std::vector<std::string>{"a2x", "b2x"}));
  EXPECT_EQ(said.ListenerCount(), 2u);

  a.Destroy();
  h.Step();  // destruction waits for the end of the frame
  heard.clear();
  said.Emit(3, "y");
  EXPECT_EQ(heard, (std::vector<std::string>{"b3y"}));
  EXPECT_EQ(said.ListenerCount(), 1u);
}

TEST(Signals, AListenerMayDisconnectConnectAndEmitWhileHearing) {
  Harness h;
  eng::Node& owner = h.Scene().CreateNode("Owner");
  eng::Signal<int> tick;
  std::vector<int> heard;
  size_t self = 0;
  self = tick.Connect(&owner, [&](int n) {
    heard.push_back(n);
    tick.Disconnect(self);                                           // once only
    tick.Connect(&owner, [&](int m) { heard.push_back(100 + m); });  // heard from the next emit on
    if (n == 1) tick.Emit(2);                                        // a nested emit sees the new listener
  });
  tick.Connect(&owner, [&](int n) { heard.push_back(10 + n); });
  tick.Emit(1);
  // Outer emit: the first listener, then (nested) the second and the new one, then the second for 1.
  EXPECT_EQ(heard, (std::vector<int>{1, 12, 102, 11}));
  heard.clear();
  tick.Emit(3);
  EXPECT_EQ(heard, (std::vector<int>{13, 103}));
}

}  // namespace
