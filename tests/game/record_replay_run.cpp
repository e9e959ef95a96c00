// --record in the real game program: a windowed run's input written as a
// script and replayed headless to the very same final dump, on simulated time
// and on the real clock; a crash still leaves a whole, closed recording.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/ScriptRunner.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so callers check for emptiness before
// comparing two dumps.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The temporary stream is closed at the end of the statement, so the text is on disk before a
// program started next reads it.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A match played by hand: the stick dragged, a key held, a controller's
// sticks and a button, a swipe, the app sent away and back, the focus lost,
// typed text and the right mouse button.
const char* const kPlay =
    "wait 30\n"
    "drag 1 200 200 300 260 40\n"
    "key W down\nwait 20\nkey W up\n"

    "down 2 900 400\nmove 2 1000 420\nwait 3\nup 2 1000 420\n"
    "app pause\nwait 5\napp resume\n"
    "app focus off\nwait 2\napp focus on\n"
    "text \"hi \\\"x\\\"\"\n"
    "secondary on 600 300\nwait 2\nsecondary off 640 300\n"
    "pad add 2\npad remove 2\npad add 3\npad axis leftx 0.8\nwait 20\npad axis leftx 0\npad axis rightx -0.5\n"
    "wait 10\npad axis rightx 0\npad button dpright down\nwait 2\npad button dpright up\nwait 2\n"
    "pad button dpright down\nwait 2\npad button dpright up\n"
    "wait 60\n";

// Paths only: the folder a run works in, the script it recorded and the dump it ended with.
struct Recorded {
  std::string dir, recording, dump;
};

// Clears what an earlier run left, so an old dump or old player data cannot pass for this run's.
// Each test needs its own name, as the same name gives the same folder.
fs::path Fresh(const std::string& name) {
  const fs::path dir = fs::path(testing::TempDir()) / ("record_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Starts with a space because it is joined straight onto the program's path.
const std::string kGame = " --consent accept --window 1280x720 --scene Gameplay --mode 0";

// Plays kPlay with a dump added as its last command. `extra` must begin with a space. The paths
// come back even when the run failed, so callers check the dump themselves.
Recorded RecordWindowed(const std::string& name, const std::string& extra) {
  const fs::path dir = Fresh(name);
  Recorded r{dir.string(), (dir / "run.rec").string(), (dir / "original.json").string()};
  WriteFile((dir / "play.txt").string(), std::string(kPlay) + "dump " + r.dump + "\n");
  const std::string cmd = std::string("env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + HUVARI_APP_BINARY +
                          kGame + " --seed 4" + extra + " --data-dir " + (dir / "user1").string() + " --script " +
                          (dir / "play.txt").string() + " --record " + r.recording + " > " +
                          (dir / "out1.txt").string() + " 2>&1";
  // EXPECT, since gtest's fatal ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(std::system(cmd.c_str()), 0) << ReadFile((dir / "out1.txt").string());
  return r;
}

// The replay's command line is the one the recording's header gives.
std::string Replay(const Recorded& r) {
  const std::string text = ReadFile(r.recording);
  const std::string mark = "# replay from the same starting data folder: huvari";
  const size_t at = text.find(mark);
  EXPECT_NE(at, std::string::npos) << text.substr(0, 600);
  if (at == std::string::npos) return "";
  // The options run from the end of the mark to the end of that line: with the mark's 51
  // characters at 100 and the newline at 200, 49 characters from 151.
  std::string options = text.substr(at + mark.size(), text.find('\n', at) - at - mark.size());
  // The header's own script option and all after it are dropped, as the replay names its own
  // script below.
  options = options.substr(0, options.find(" --script"));
  const std::string script = r.dir + "/replay.txt", dump = r.dir + "/replayed.json";
  // The recording is itself the script, header included. The added dump goes to a second file,
  // leaving the original to compare with.
  WriteFile(script, text + "dump " + dump + "\n");
  // user2 does not exist yet, just as user1 did not when the recording began; reusing user1 would
  // start from data the first run had saved.
  const std::string cmd = std::string("env SDL_AUDIODRIVER=dummy ") + HUVARI_APP_BINARY + options + " --data-dir " +
                          r.dir + "/user2 --script " + script + " > " + r.dir + "/out2.txt 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << ReadFile(r.dir + "/out2.txt");
  return ReadFile(dump);
}

TEST(RecordReplay, WindowedScriptedRunReplaysHeadlessToTheSameDump) {
  const Recorded r = RecordWindowed("simulated", "");
  const std::string rec = ReadFile(r.recording);
  EXPECT_NE(rec.find("# seed 4\n"), std::string::npos);
  EXPECT_NE(rec.find("# a recording of Huvari Rush "), std::string::npos);
  // 0.8 comes back as 0.800000012 because the nearest float is 0.8000000119..., and nine
  // significant digits are enough to read the same float again.
  for (const char* line : {"down 1 200 200\n", "key W down\n", "app pause\n", "app focus off\n",
                           "text \"hi \\\"x\\\"\"\n", "secondary off 640 300\n", "pad remove 2\npad add 3\n",
                           "pad axis leftx 0.800000012\n", "pad button dpright up\n", "# ended: the script's end"})
    EXPECT_NE(rec.find(line), std::string::npos) << line;
  // This search would also find "first-step ", so it rules out both commands.
  EXPECT_EQ(rec.find("step "), std::string::npos) << "simulated time needs no steps";
  const std::string original = ReadFile(r.dump);
  // Without this, two missing dumps would compare as equal empty strings.
  ASSERT_FALSE(original.empty());
  // The controller's focus ring is up on the booster popup, moved by the d-pad.
  const size_t ring = original.find("\"path\": \"PadFocus/Ring\"");
  ASSERT_NE(ring, std::string::npos);
  // Searches back to the nearest opening brace, so only the fields written before the ring's path
  // in its own object are looked at.
  const size_t start = original.rfind('{', ring);
  EXPECT_NE(original.substr(start, ring - start).find("\"activeSelf\": true"), std::string::npos);
  EXPECT_EQ(Replay(r), original);
}

TEST(RecordReplay, RealClockRunReplaysOnSimulatedTimeToTheSameDump) {
  const Recorded r = RecordWindowed("realtime", " --realtime");
  const std::string rec = ReadFile(r.recording);
  EXPECT_NE(rec.find("\nfirst-step "), std::string::npos);
  // The leading newline keeps this from matching inside "first-step ".
  EXPECT_NE(rec.find("\nstep "), std::string::npos);
  const std::string original = ReadFile(r.dump);
  ASSERT_FALSE(original.empty());
  EXPECT_EQ(Replay(r), original);
}

TEST(RecordReplay, ACrashLeavesAClosedRecording) {
  const fs::path dir = Fresh("crash");
  const std::string rec = (dir / "run.rec").string();
  // The hour's wait keeps the program alive until the signal reaches it.
  WriteFile((dir / "play.txt").string(), "wait 5\ntap 640 360\nwait 3600s\n");
  // The program is killed as a crash would end it, once its recording shows the tap.
  const std::string cmd = std::string("env SDL_AUDIODRIVER=dummy ") + HUVARI_APP_BINARY + kGame +
                          " --headless --data-dir " + (dir / "user").string() + " --script " +
                          (dir / "play.txt").string() + " --record " + rec + " > " + (dir / "out.txt").string() +
                          " 2>&1 & pid=$!; for i in $(seq 600); do grep -q '^up 0' " + rec +
                          " 2>/dev/null && break; sleep 0.1; done; kill -SEGV $pid; wait $pid; exit 0";
  // The shell looks for the tap's release up to 600 times, 0.1 s apart, about a minute, then kills
  // the program either way. `wait` lets it finish writing before the file is read, and `exit 0`
  // hides its crash status, so the checks below decide.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string text = ReadFile(rec);
  // The one tap is recorded as a press and a release of finger 0, a frame apart.
  EXPECT_NE(text.find("down 0 640 360\nwait 1\nup 0 640 360\n"), std::string::npos) << text;
  EXPECT_NE(text.find("# ended: crash (signal 11)\n"), std::string::npos) << text;
}

TEST(RecordReplay, RecordingCommandsAreChecked) {
  struct Case {
    const char* script;
    const char* error;  // empty: accepted
  } cases[] = {
      {"first-step 0.5\nstep 0.016\nsecondary on 1 2\nsecondary off 3 4\n", ""},
      {"wait 1\nfirst-step 0.5\n", "first-step can only be the first command"},
      {"step 0\n", "step wants seconds above 0"},
      {"step 11\n", "step wants seconds above 0"},
      {"secondary held 1 2\n", "secondary wants on or off"},
      {"secondary on 1\n", "secondary wants on|off X Y"},
  };
  // Steps of 0 and 11 are both refused, so the length has an upper limit as well as a lower one.
  for (const Case& c : cases) {
    std::string error;
    const auto runner = eng::ScriptRunner::Parse(c.script, "t.txt", error);
    if (!*c.error) {
      EXPECT_TRUE(runner) << c.script << error;
      if (runner) {
        // 0.5 is the first-step of the only accepted script; another accepted case would need the
        // same value.
        EXPECT_DOUBLE_EQ(runner->FirstStep(), 0.5);
      }
    } else {
      EXPECT_FALSE(runner) << c.script;
      // Only part of the message has to match, so it may carry more text around it.
      EXPECT_NE(error.find(c.error), std::string::npos) << c.script << " -> " << error;
    }
  }
}

}  // namespace
