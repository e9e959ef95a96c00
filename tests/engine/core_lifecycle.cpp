/*
 * Checks when the engine calls a component's lifecycle methods by recording the calls as text and
 * comparing whole sequences. A table holds the scenarios; each one runs against its own harness
 * and log, and a "|" entry closes a step, so a call that lands in the wrong frame fails just as a
 * missing one does. Two further tests change the node tree from inside Awake and OnDestroy, while
 * the engine is still walking it, and look at what is left some frames later.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/Harness.h"

using testing_support::Harness;
using Log = std::vector<std::string>;

namespace {

// Writes every lifecycle call, prefixed with its name, to a shared log.
struct Recorder : eng::Component {
  Recorder(Log& into, std::string label) : log(into), name(std::move(label)) {}
  // Held by reference so that several recorders in one case interleave in a single sequence, which
  // is what shows the order between nodes.
  Log& log;
  std::string name;
  // Called after "Update" is logged, so that entry stands ahead of whatever the callback sets off.
  std::function<void(Recorder&)> onUpdate;
  void Say(const char* what) { log.push_back(name + "." + what); }
  void Awake() override { Say("Awake"); }
  void OnEnable() override { Say("OnEnable"); }
  void OnDisable() override { Say("OnDisable"); }
  void Start() override { Say("Start"); }
  void Update() override {
    Say("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Say("LateUpdate"); }
  void OnDestroy() override { Say("OnDestroy"); }
};

// Each case gets a harness with an empty running scene and a log, and returns
// the calls it saw after its setup, frame by frame ("|" marks a frame end).
struct Case {
  const char* name;
  std::function<void(Harness&, Log&)> run;
  Log want;
};

void Frame(Harness& h, Log& log) {
  h.Step();
  log.push_back("|");
}

const Case kCases[] = {
    {"created active: Awake and OnEnable at once, Start the next frame",
     [](Harness& h, Log& log) {
       h.Scene().CreateNode("N").AddComponent<Recorder>(log, "a");
       // Pushed without a step, so the entries before it must have come from inside AddComponent
       // and not from a frame.
       log.push_back("|");
       Frame(h, log);
       Frame(h, log);
     },
     {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "a.LateUpdate", "|", "a.Update", "a.LateUpdate", "|"}},

    {"created inactive, then activated: nothing until activation",
     [](Harness& h, Log& log) {
       eng::Node& n = h.Scene().CreateNode("N", false);
       n.AddComponent<Recorder>(log, "a");
       Frame(h, log);
       n.SetActive(true);
       Frame(h, log);
     },
     {"|", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "|"}},

    {"inactive parent: a child's component wakes with the parent",
     [](Harness& h, Log& log) {
       eng::Node& p = h.Scene().CreateNode("P", false);
       p.CreateChild("C").AddComponent<Recorder>(log, "c");
       Frame(h, log);
       // No step follows, so the child's Awake and OnEnable can only come from inside this call.
       p.SetActive(true);
       log.push_back("|");
     },
     {"|", "c.Awake", "c.OnEnable", "|"}},

    {"deactivated and reactivated: OnDisable, then OnEnable without Awake or Start",
     [](Harness& h, Log& log) {
       eng::Node& n = h.Scene().CreateNode("N");
       n.AddComponent<Recorder>(log, "a");
       h.Step();
       // Drops the entries from creation and the first frame, so the wanted list begins with the
       // deactivation.
       log.clear();
       n.SetActive(false);
       Frame(h, log);
       n.SetActive(true);
       Frame(h, log);
     },
     {"a.OnDisable", "|", "a.OnEnable", "a.Update", "a.LateUpdate", "|"}},

    {"disabled component: no Start until enabled",
     [](Harness& h, Log& log) {
       eng::Node& n = h.Scene().CreateNode("N");
       auto& r = n.AddComponent<Recorder>(log, "a");
       // The node is active, so AddComponent has already run Awake and OnEnable. Disabling now
       // gives OnDisable, and Start stays owed until the component is enabled again.
       r.SetEnabled(false);
       Frame(h, log);
       r.SetEnabled(true);
       Frame(h, log);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "|", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "|"}},

    {"destroyed during an update: the frame finishes, then OnDisable and OnDestroy, then silence",
     [](Harness& h, Log& log) {
       eng::Node& n = h.Scene().CreateNode("N");
       auto& a = n.AddComponent<Recorder>(log, "a");
       n.CreateChild("Kid").AddComponent<Recorder>(log, "kid");
       h.Step();
       log.clear();
       // Destroy is called in the middle of the update walk, yet the child still updates and both
       // get LateUpdate. The teardown then takes the subtree in two passes, OnDisable for a and
       // kid before OnDestroy for either.
       a.onUpdate = [](Recorder& self) { self.node().Destroy(); };
       Frame(h, log);
       Frame(h, log);
     },
     {"a.Update", "kid.Update", "a.LateUpdate", "kid.LateUpdate", "a.OnDisable", "kid.OnDisable", "a.OnDestroy",
      "kid.OnDestroy", "|", "|"}},

    {"scene switch: a persistent node survives; the old scene's components get OnDestroy",
     [](Harness& h, Log& log) {
       h.engine().scenes.Register(
           "Next", [&log](eng::Scene& s) { s.CreateNode("Fresh").AddComponent<Recorder>(log, "fresh"); });
       eng::Node& keep = h.Scene().CreateNode("Keep");
       keep.AddComponent<Recorder>(log, "keep");
       keep.DontDestroyOnLoad();
       h.Scene().CreateNode("Old").AddComponent<Recorder>(log, "old");
       h.Step();
       log.clear();
       // Requested before the step, so the old scene still gets a full frame. The switch falls at
       // the end of it: fresh logs Awake and OnEnable ahead of the mark, and its Start comes in
       // the next frame, before even keep's Update.
       h.engine().scenes.LoadScene("Next");
       Frame(h, log);
       Frame(h, log);
       // Adds an entry only when the node is gone, which makes the comparison with the wanted list
       // fail.
       if (!h.Find("Keep")) log.push_back("keep lost");
     },
     {"keep.Update", "old.Update", "keep.LateUpdate", "old.LateUpdate", "old.OnDisable", "old.OnDestroy", "fresh.Awake",
      "fresh.OnEnable", "|", "fresh.Start", "keep.Update", "fresh.Update", "keep.LateUpdate", "fresh.LateUpdate", "|"}},

    {"a node moved to the persistent scene before its first frame still starts",
     [](Harness& h, Log& log) {
       eng::Node& n = h.Scene().CreateNode("Late");
       n.AddComponent<Recorder>(log, "late");
       // Start is still owed at this point, so the pending call has to follow the node into the
       // persistent scene.
       n.DontDestroyOnLoad();
       Frame(h, log);
     },
     {"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate", "|"}},
};

TEST(Lifecycle, OrderOfCalls) {
  for (const Case& c : kCases) {
    Log log;  // outlives the harness: unloading still logs
    Harness h;
    h.Scene();
    c.run(h, log);
    EXPECT_EQ(log, c.want) << c.name;
  }
}

TEST(Lifecycle, ChangesMadeByCallbacksDuringAWalkAreSafe) {
  // Awake of the first child destroys its sibling, adds a new child and
  // switches the parent off again: the walk must not touch freed memory.
  Log log;
  Harness h;
  eng::Node& parent = h.Scene().CreateNode("P", false);
  struct Meddler : eng::Component {
    void Awake() override {
      eng::Node& p = *node().Parent();
      // Child 1 is B, which the walk has not reached yet while A's Awake runs.
      p.Child(1)->Destroy();
      p.CreateChild("Added");
      // Runs nested inside the outer SetActive(true) on the same node, so that walk has to notice
      // on return that its node went off.
      p.SetActive(false);
    }
  };
  parent.CreateChild("A").AddComponent<Meddler>();
  parent.CreateChild("B").AddComponent<Recorder>(log, "b");
  parent.SetActive(true);
  EXPECT_FALSE(parent.ActiveInHierarchy());
  h.Step(2);
  EXPECT_EQ(parent.ChildCount(), 2u);  // A and Added
  EXPECT_EQ(parent.Find("B"), nullptr);
  // B never woke (its parent went off first), so it gets no OnDestroy either.
  EXPECT_EQ(log, Log{});
}

TEST(Lifecycle, ComponentAddedDuringOnDestroyIsNotLeftDangling) {
  Harness h;
  struct Late : eng::Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  struct Spawner : eng::Component {
    // Adds a child to a node that is already being torn down, so the new component has to go away
    // together with that node.
    void OnDestroy() override { node().CreateChild("Orphan").AddComponent<Late>(); }
  };
  eng::Node& n = h.Scene().CreateNode("N");
  n.AddComponent<Spawner>();
  h.Step();
  n.Destroy();
  h.Step(3);  // the scene's update walk must not reach the freed component
  EXPECT_EQ(h.Scene().RootCount(), 0u);
  // The list may keep an entry for a component that was freed, but the entry must then be null. An
  // empty list passes too.
  for (eng::Component* c : h.Scene().AllComponents()) EXPECT_EQ(c, nullptr);
}

}  // namespace
