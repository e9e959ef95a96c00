// Scripted runs: the script language's checks, playing a script against a
// headless engine, and the game binary running a script that taps and dumps.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RectTransform.h"
#include "support/Harness.h"

using namespace eng;
using nlohmann::json;

namespace {

// A file that cannot be opened gives an empty string. The JSON parse further down turns that into
// a discarded value, so a missing dump fails a check there instead of throwing here.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces what the file held, so one path can carry several scripts in turn. The stream is closed
// on return, so a game started afterwards reads the whole text.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
}

// Runs a command line; returns its exit status and fills `output` with stdout and stderr.
int RunCommand(const std::string& cmd, std::string& output) {
  // The command goes through the shell, which splits it at spaces: paths built into it must hold
  // none. The redirection merges both streams, so a check need not know which one a message was
  // written to.
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return -1;
  // The output is appended, so a caller that reuses the string must clear it first. Reading to the
  // end before pclose keeps a talkative child from blocking on a full pipe.
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
  const int status = pclose(p);
  // -1 lies outside the 0..255 an exit status can take, so a run that did not exit normally cannot
  // pass for success or for a refusal with a status of its own.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns the first match in scene order, or null. The pointer leads into `dump`, so it is good
// only while that value lives unchanged.
const json* FindNode(const json& dump, const std::string& path) {
  for (const auto& scene : dump["scenes"])
    for (const auto& n : scene["nodes"])
      if (n["path"] == path) return &n;
  return nullptr;
}

}  // namespace

TEST(ScriptParse, MalformedLinesNameTheirLineNumber) {
  struct Case {
    const char* bad;
    const char* says;
  };
  // Each `says` is only a fragment of the expected message, so the rest of the wording can change
  // without touching this table.
  const std::vector<Case> cases = {
      {"wait", "wait wants"},
      {"wait -3", "whole number"},
      {"wait 1.5", "whole number"},
      {"wait xs", "seconds"},
      {"wait 2 3", "wait wants"},
      {"tap 10", "tap wants"},
      {"tap 10 abc", "numbers"},
      {"tap nan 4", "numbers"},
      {"down 0 1", "down wants"},
      {"down -1 1 2", "touch ID"},
      {"move 0 1e99 2", "numbers"},
      {"drag 0 1 2 3 4 0", "FRAMES"},
      {"drag 0 1 2 3 4", "drag wants"},
      {"key Return", "key wants"},
      {"key Enterr down", "unknown key"},
      {"key Return sideways", "down or up"},
      {"text hello", "quoted"},
      {"text \"open", "closing quote"},
      {"text \"a\" b", "after its closing quote"},
      {"dump", "dump wants"},
      {"shot a b", "shot wants"},
      {"quit now", "no arguments"},
      {"net", "net wants"},
      {"net down", "online, offline or auto"},
      {"app", "app wants"},
      {"app sleep", "app wants"},
      {"app focus", "app wants"},
      {"app focus maybe", "app wants"},
      {"app pause now", "app wants"},
      {"jump 3", "unknown command jump"},
      {"pad", "pad wants"},
      {"pad add -1", "pad ID"},
      {"pad remove 1 2", "pad wants"},
      {"pad axis leftx", "pad wants"},
      {"pad axis middle 0.5", "unknown pad axis middle"},
      {"pad axis lefty 1.5", "from -1 to 1"},
      {"pad axis lefty nan", "from -1 to 1"},
      {"pad button z down", "unknown pad button z"},
      {"pad button a pressed", "down or up"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bad);
    std::string error;
    // The bad text is the fifth line: a comment, a blank, a wait and an indented tap with a
    // trailing note come first. The number 5 comes out only if skipped lines are counted too.
    const std::string script =
        "# a comment\n\nwait 1\n  tap 5 5   # trailing note\n" + std::string(c.bad) + "\nwait 1\n";
    EXPECT_EQ(ScriptRunner::Parse(script, "run.txt", error), nullptr);
    // rfind with position 0 can match only at the start, so this is a prefix test: the message has
    // to begin with the script's name and line.
    EXPECT_EQ(error.rfind("run.txt:5: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  // The accepted edges: zero and fractional waits, names in other letter case, escaped quotes and
  // backslashes, a pad added with or without an ID, and an axis at its very limit of -1.
  EXPECT_NE(
      ScriptRunner::Parse("wait 0\nwait 0.25s\nkey return down\ntext \"say \\\"hi\\\" \\\\ bye\"\npad add\npad add 7\n"
                          "pad axis RightY -1\npad button DpUp down\npad remove 7\nquit\n",
                          "ok", error),
      nullptr)
      << error;
  EXPECT_EQ(ScriptRunner::Load("/nonexistent/script.txt", error), nullptr);
  EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}

TEST(ScriptRun, DrivesInputFrameByFrame) {
  testing_support::Harness h;
  Node& canvas = h.Scene().CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  Node& btn = canvas.CreateChild("Button");
  // Covers x 100..300, y 100..200, so the scripted tap at 150, 150 lands inside it.
  btn.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
  btn.AddComponent<Image>();
  int clicks = 0;
  btn.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  Node& area = canvas.CreateChild("Area");
  // Covers x 1000..1900 over the full height, clear of the button. The drag from 1100, 100 to
  // 1500, 500 starts and ends in here, so it cannot add a click.
  area.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {1000, 0}, {900, 1080});
  auto& pa = area.AddComponent<PointerArea>();
  std::vector<Vec2> ups;
  pa.onUp.AddListener([&](const PointerEvent& e) { ups.push_back(e.position); });
  std::string typed;

  std::string error;
  auto script = ScriptRunner::Parse(
      "tap 150 150\n"
      "wait 2\n"
      "drag 4 1100 100 1500 500 4\n"
      "wait 1\n"
      "key Space down\n"
      "text \"hi\"\n"
      "wait 0.5s\n"
      "key Space up\n"
      "wait 1\n",
      "inline", error);
  ASSERT_NE(script, nullptr) << error;
  int frames = 0;
  bool sawSpace = false, sawText = false;
  // BeforeFrame comes ahead of each step because it feeds that frame's input. It returns false
  // once the script has nothing left, so `frames` counts just the frames the script asked for.
  while (script->BeforeFrame(h.engine())) {
    h.Step();
    ++frames;
    // Sampled after every step and remembered, since neither the held key nor the typed text is
    // still there when the script ends.
    sawSpace = sawSpace || h.engine().input.KeyHeld(Key::Space);
    sawText = sawText || h.engine().input.TextTyped() == "hi";
  }
  EXPECT_TRUE(script->Finished());
  EXPECT_FALSE(script->Failed());
  EXPECT_EQ(clicks, 1);
  // Exactly one release: the drag's. The tap went to the button and left nothing here.
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0], Vec2(1500, 500));
  EXPECT_TRUE(sawSpace);
  EXPECT_TRUE(sawText);
  // tap 1 + wait 2 + drag (down, 4 moves) 5 + wait 1 + half a second (30 frames at 60 Hz) + wait 1
  EXPECT_NEAR(frames, 1 + 2 + 5 + 1 + 30 + 1, 1);
  EXPECT_FALSE(h.engine().input.KeyHeld(Key::Space));
}

namespace {
// Writes down the app events it hears, in order, with the frame each came in.
struct AppEvents : Component {
  std::vector<std::string> heard;
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "focus on" : "focus off"); }
  // The frame number is part of the entry, as in "pause@12", so a single comparison checks both
  // order and timing.
  void Note(const std::string& what) { heard.push_back(what + "@" + std::to_string(E().time.frameCount)); }
};
}  // namespace

TEST(ScriptRun, AppCommandsSendTheLifecycleEvents) {
  testing_support::Harness h;
  auto& events = h.Scene().CreateNode("Listener").AddComponent<AppEvents>();
  std::string error;
  // Finger 3 goes down and no line lifts it, so only the loss of focus can end the touch.
  auto script = ScriptRunner::Parse(
      "down 3 100 100\n"
      "wait 1\n"
      "app focus off\n"
      "app pause\n"
      "wait 2\n"
      "app resume\n"
      "app focus on\n"
      "wait 1\n",
      "inline", error);
  ASSERT_NE(script, nullptr) << error;
  h.Step();  // the listener is live
  // Taken after the step above, so the expected frames count from the script's first one.
  const long start = h.engine().time.frameCount;
  bool heldAfterFocusLoss = false;
  while (script->BeforeFrame(h.engine())) {
    h.Step();
    // Two to three entries means after the pause and before the focus returns. A touch in this
    // window counts as held unless its phase is Canceled; no touches at all is fine too.
    if (events.heard.size() >= 2 && events.heard.size() < 4)
      for (const Touch& t : h.engine().input.Touches()) heldAfterFocusLoss |= t.phase != TouchPhase::Canceled;
  }
  EXPECT_FALSE(script->Failed());
  // Each event arrives before the frame after the command, in the script's order.
  const auto at = [&](long frame) { return "@" + std::to_string(start + frame); };
  // The first wait puts the focus loss and the pause at start + 1; the wait of 2 puts the other
  // pair at start + 3. App commands take no frame themselves.
  EXPECT_EQ(events.heard,
            (std::vector<std::string>{"focus off" + at(1), "pause" + at(1), "resume" + at(3), "focus on" + at(3)}));
  // Like a window that loses the focus, the held finger is let go.
  EXPECT_FALSE(heldAfterFocusLoss);
}

TEST(ScriptRun, DumpThatCannotBeWrittenStopsTheScript) {
  testing_support::Harness h;
  std::string error;
  auto script = ScriptRunner::Parse("wait 1\ndump /nonexistent-dir/out.json\nwait 5\n", "s.txt", error);
  ASSERT_NE(script, nullptr);
  // The failed dump is expected, so its log output is muted. The setting is static and outlives
  // this test, hence it is switched back before the checks.
  Log::SetQuiet(true);
  int frames = 0;
  while (script->BeforeFrame(h.engine())) {
    h.Step();
    ++frames;
  }
  Log::SetQuiet(false);
  // Only the first wait was played; had the script gone on after the failed dump, the last wait
  // would have made it 6.
  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(script->Failed());
  EXPECT_EQ(script->Error().rfind("s.txt:2: ", 0), 0u) << script->Error();
}

TEST(ScriptBinary, GalleryTapAndDumpHeadless) {
  testing_support::TempDir dir;
  const std::string script = dir.path() + "/tap.txt", dump = dir.path() + "/gallery.json";
  // The OK button spans reference x 100..400, y 360..460: half that on a 960 x 540 screen.
  WriteFile(script,
            "wait 2\n"
            "tap 125 205\n"
            "wait 2\n"
            "tap 300 205   # the disabled button\n"
            "wait 2\n"
            "dump " +
                dump + "\n");
  std::string out;
  // There is no frame limit here and no quit line in the script, so the game has to end by itself
  // when the script does. The same command is run again below with other script text.
  const std::string cmd = std::string(HUVARI_APP_BINARY) +
                          " --consent accept --headless --window 960x540 --scene Gallery --data-dir " + dir.path() +
                          "/user --script " + script;
  ASSERT_EQ(RunCommand(cmd, out), 0) << out;
  // The last argument turns exceptions off: bad JSON gives a discarded value, which the next check
  // reports together with the file's text.
  const json d = json::parse(ReadFile(dump), nullptr, false);
  ASSERT_FALSE(d.is_discarded()) << ReadFile(dump);
  EXPECT_EQ(d["screen"], json::array({960, 540}));

  const json* count = FindNode(d, "GalleryCanvas/ClickCount");
  ASSERT_NE(count, nullptr);
  // Two taps were sent but one is counted: 125, 205 is reference 250, 410, inside the OK button,
  // and the tap on the disabled button adds nothing.
  EXPECT_EQ((*count)["text"], "Clicks: 1");
  const json* off = FindNode(d, "GalleryCanvas/ButtonOff");
  ASSERT_NE(off, nullptr);
  EXPECT_EQ((*off)["interactable"], false);
  EXPECT_EQ(FindNode(d, "GalleryCanvas/ButtonOk")->at("interactable"), true);
  const json* fill = FindNode(d, "GalleryCanvas/FillH/Bar");
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ((*fill)["fillAmount"], 0.5);
  EXPECT_EQ((*fill)["color"].size(), 4u);
  // Left, bottom, width and height in screen pixels. The width is the full 200 although the fill
  // is 0.5: filling does not shrink the rectangle.
  EXPECT_EQ((*fill)["screenRect"], json::array({50, 450, 200, 30}));
  const json* nick = FindNode(d, "GalleryCanvas/Nickname");
  ASSERT_NE(nick, nullptr);
  EXPECT_EQ((*nick)["text"], "<color=#00FF00>Bob</color>");
  EXPECT_EQ((*nick)["richText"], false);
  EXPECT_EQ((*nick)["activeInHierarchy"], true);
  EXPECT_EQ((*nick)["position"].size(), 3u);

  // A malformed script: the game says which line and exits with a failure, before running anything.
  WriteFile(script, "wait 1\ntap here\n");
  // RunCommand appends, so the first run's text would otherwise still be searched below.
  out.clear();
  EXPECT_NE(RunCommand(cmd, out), 0);
  EXPECT_NE(out.find(script + ":2:"), std::string::npos) << out;
}

// What --script may name: only a regular file within the size limit is read
// (and read no further than the limit), and a message quoting the file's
// bytes never passes control bytes or broken UTF-8 through to the terminal.
TEST(ScriptLoad, OnlyBoundedRegularFilesAreReadAndMessagesStayPrintable) {
  testing_support::TempDir dir;
  const std::string big = dir.path() + "/big.txt", longLine = dir.path() + "/long.txt",
                    binary = dir.path() + "/binary.txt";
  {
    std::ofstream out(big, std::ios::binary);
    const std::string line = "wait 1\n";
    // `n` is the size written so far, and a line is added while it is within the limit. The file
    // therefore ends 1 to 7 bytes over it.
    for (size_t n = 0; n <= ScriptRunner::kMaxScriptBytes; n += line.size()) out << line;
  }
  // Without the trailing spaces the second line would be a valid wait, so its length alone can be
  // the reason for refusal.
  WriteFile(longLine, "wait 1\nwait 1" + std::string(ScriptRunner::kMaxLineLength, ' ') + "\n");
  // The second line's first word mixes an escape sequence, two bytes that never occur in UTF-8 and
  // a bell. The valid two-byte letter after the space is a separate word and is not part of the
  // quoted command.
  WriteFile(binary, "wait 1\n\x1b[31mjump\xff\xfe\x07 \xC3\xA9\n");
  struct Case {
    std::string path;
    const char* says;
  } cases[] = {
      {dir.path(), "cannot read the script (it is a folder)"},
      {"/dev/zero", "cannot read the script (not a regular file)"},
      {big, "cannot read the script (larger than 4 MB)"},
      {dir.path() + "/missing.txt", "cannot read the script"},
      {longLine, "long.txt:2: line is too long"},
      {binary, "binary.txt:2: unknown command \\x1B[31mjump\\xFF\\xFE\\x07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_EQ(ScriptRunner::Load(c.path, error), nullptr);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // Read as unsigned, since bytes from 0x80 up could be negative as plain char and slip under
    // the upper bound. What may remain is printable ASCII, so even a line break fails.
    for (unsigned char ch : error) EXPECT_TRUE(ch >= 0x20 && ch != 0x7F && ch < 0x80) << error;
  }
  // Well-formed UTF-8 is shown as it is; only the C1 controls are escaped.
  EXPECT_EQ(ScriptRunner::Printable("\xC3\xA9 ok \xC2\x9B \xED\xA0\x80"), "\xC3\xA9 ok \\xC2\\x9B \\xED\\xA0\\x80");

  // The game refuses them before it starts, with exit status 2.
  for (const std::string& path : {dir.path(), std::string("/dev/zero")}) {
    std::string out;
    // The frame limit keeps the run short even if the script were accepted, so the test would fail
    // instead of hanging.
    const std::string cmd =
        std::string(HUVARI_APP_BINARY) + " --headless --frames 2 --data-dir " + dir.path() + "/user --script " + path;
    EXPECT_EQ(RunCommand(cmd, out), 2) << out;
    EXPECT_NE(out.find("cannot read the script"), std::string::npos) << out;
  }
}
