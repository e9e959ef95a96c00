/*
 * Turns a script's text into a checked list of commands and plays that list into the engine, a
 * frame at a time. Load reads the file within its size limits and hands the text to Parse, which
 * gives up at the first bad line, so a runner exists only for a script that is well formed
 * throughout. BeforeFrame then works through the list from next_, and returns true whenever the
 * command in progress needs a frame to pass. What such a command has done so far lives in a few
 * members shared by all commands, which are reset as each one ends. Errors met while playing go
 * through Fail, which ends the script for good.
 */
#include "engine/platform/ScriptRunner.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/InputRecorder.h"
#include "engine/runtime/Engine.h"

namespace eng {
namespace {

// Indexed by the value of Key, so the order must follow that enum. Entry 0 doubles as KeyName's
// fallback and is not accepted in a script.
const char* const kKeyNames[] = {"Unknown", "W",     "A",      "S",      "D",         "Up",     "Down", "Left",
                                 "Right",   "Space", "Escape", "Return", "Backspace", "Delete", "Home", "End",
                                 "Tab",     "P",     "M",      "F1",     "F12",       "F3"};
// This catches a name missing or left over when the enum changes, but not two names in the wrong
// order.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Count));
// In the order of PadAxis. Here index 0 is a real axis, so the parser's search starts at 0 and not
// at 1 as it does for keys.
const char* const kPadAxisNames[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
static_assert(sizeof(kPadAxisNames) / sizeof(kPadAxisNames[0]) == static_cast<size_t>(PadAxis::Count));
const char* const kPadButtonNames[] = {"a",
                                       "b",
                                       "x",
                                       "y",
                                       "back",
                                       "guide",
                                       "start",
                                       "leftstick",
                                       "rightstick",
                                       "leftshoulder",
                                       "rightshoulder",
                                       "dpup",
                                       "dpdown",
                                       "dpleft",
                                       "dpright"};
static_assert(sizeof(kPadButtonNames) / sizeof(kPadButtonNames[0]) == static_cast<size_t>(PadButton::Count));

// Compares without regard to ASCII case, so "return" finds "Return". The casts matter because
// tolower is undefined for negative char values.
bool SameWord(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  // Both must end together, or "F1" would also match "F12".
  return i == a.size() && !b[i];
}

// Accepts a decimal number only when the whole word is used up: "12x" stops at the x and is
// refused. `out` is written on success only, so a caller's default survives a failure. The bounds
// must fit an int, as the result is narrowed to one.
bool ParseInt(const std::string& s, long lo, long hi, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtol reports overflow through errno but never clears it, so a value left by an earlier call
  // would look like a failure.
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (errno || *end || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

// As ParseInt, for decimals; "1e3" is 1000. strtod also reads "inf" and "nan", which the finite
// check turns away, and the bound of 1e7 keeps the later narrowing to float in range.
bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  if (errno || *end || !std::isfinite(v) || std::abs(v) > 1e7) return false;
  out = v;
  return true;
}

// `text "..."`: the quoted rest of the line, with \" and \\ escapes.
bool ParseQuoted(const std::string& rest, std::string& out, std::string& why) {
  size_t i = rest.find_first_not_of(" \t");
  if (i == std::string::npos || rest[i] != '"') {
    why = "text wants a quoted string, for example text \"Player1\"";
    return false;
  }
  for (++i; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
      out += rest[++i];
    } else if (c == '"') {
      // Only blanks may follow the closing quote; a trailing # comment, allowed after other
      // commands, is an error here.
      if (rest.find_first_not_of(" \t", i + 1) != std::string::npos) {
        why = "text has characters after its closing quote";
        return false;
      }
      return true;
    } else {
      out += c;
    }
  }
  why = "text has no closing quote";
  return false;
}

}  // namespace

std::string ScriptRunner::Printable(const std::string& text) { return utf8::Printable(text); }

// The cast to an unsigned type makes a negative value huge, so the one comparison guards both ends
// of the table.
const char* ScriptRunner::KeyName(Key k) {
  const auto i = static_cast<size_t>(k);
  return i < static_cast<size_t>(Key::Count) ? kKeyNames[i] : kKeyNames[0];
}

const char* ScriptRunner::PadAxisName(PadAxis a) {
  const auto i = static_cast<size_t>(a);
  return i < static_cast<size_t>(PadAxis::Count) ? kPadAxisNames[i] : "?";
}

const char* ScriptRunner::PadButtonName(PadButton b) {
  const auto i = static_cast<size_t>(b);
  return i < static_cast<size_t>(PadButton::Count) ? kPadButtonNames[i] : "?";
}

std::unique_ptr<ScriptRunner> ScriptRunner::Load(const std::string& path, std::string& error) {
  // Only a regular file is read, and only so far: a device, a pipe or a
  // folder named by mistake must neither hang the game nor run as nothing.
  struct stat st {};
  std::string why;
  if (path.empty())
    why = "no file named";
  else if (::stat(path.c_str(), &st) != 0)
    why = std::strerror(errno);
  else if (S_ISDIR(st.st_mode))
    why = "it is a folder";
  else if (!S_ISREG(st.st_mode))
    why = "not a regular file";
  // A non-empty `why` is the failure flag for the checks above; stat follows links, so a link to a
  // regular file passes them.
  if (!why.empty()) {
    error = Printable(path) + ": cannot read the script (" + why + ")";
    return nullptr;
  }
  if (static_cast<uint64_t>(st.st_size) > kMaxScriptBytes) {
    error = Printable(path) + ": cannot read the script (larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB)";
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = Printable(path) + ": cannot read the script (" + std::strerror(errno) + ")";
    return nullptr;
  }
  std::string text;
  char buf[16384];
  int line = 1;
  size_t lineLength = 0;
  // The last, short read sets the stream's fail state although it delivered bytes, so the loop
  // goes by the byte count. A file of 20000 bytes comes as 16384, then 3616, then 0, which ends
  // it.
  while (in.read(buf, sizeof buf), in.gcount() > 0) {
    const auto n = static_cast<size_t>(in.gcount());
    if (text.size() + n > kMaxScriptBytes) {  // the file grew while it was read
      error =
          Printable(path) + ": cannot read the script (larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB)";
      return nullptr;
    }
    // The line number and length carry over from one block to the next, so a line that straddles
    // two reads is still measured whole.
    for (size_t i = 0; i < n; ++i) {
      if (buf[i] == '\n') {
        ++line;
        lineLength = 0;
      } else if (++lineLength > kMaxLineLength) {
        error = Printable(path) + ":" + std::to_string(line) + ": line is too long";
        return nullptr;
      }
    }
    text.append(buf, n);
  }
  // Reaching the end of the file does not set bad(); a read error does. Without this check, a
  // script cut short by such an error would be played as if it were complete.
  if (in.bad()) {
    error = Printable(path) + ": cannot read the script (" + std::strerror(errno) + ")";
    return nullptr;
  }
  return Parse(text, path, error);
}

// Needs no engine, so what depends on the run (simulated time, files that can be written) is left
// for BeforeFrame to find out. Text without commands is valid and gives a runner that ends at its
// first call.
std::unique_ptr<ScriptRunner> ScriptRunner::Parse(const std::string& text, const std::string& source,
                                                  std::string& error) {
  std::unique_ptr<ScriptRunner> r(new ScriptRunner());
  r->source_ = source;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Files with CRLF line ends keep the \r after getline; left in place, it would count as a
    // character after the closing quote of a text command.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The whole message goes through Printable because `why` may quote words from the script.
    // Returning nullptr from the caller also frees the half-built runner.
    auto fail = [&](const std::string& why) {
      error = Printable(source + ":" + std::to_string(number) + ": " + why);
      return nullptr;
    };
    // Load has checked this for files, but text can also reach Parse directly.
    if (line.size() > kMaxLineLength) return fail("line is too long");
    std::istringstream words(line);
    std::string op;
    if (!(words >> op) || op[0] == '#') continue;
    // Taken before the line is split into words, because blanks and # inside the quotes belong to
    // the text.
    if (op == "text") {
      Command c{Command::Op::Text, number};
      std::string rest, why;
      std::getline(words, rest);
      if (!ParseQuoted(rest, c.text, why)) return fail(why);
      r->commands_.push_back(c);
      continue;
    }
    std::vector<std::string> args;
    for (std::string w; words >> w;) {
      // A # counts only at the start of a word, so "shot a#1.png" keeps its file name whole. As
      // arguments are split at blanks, a file name cannot contain any.
      if (w[0] == '#') break;  // a comment after the command
      args.push_back(w);
    }
    // Gives an empty string when the number of arguments is right and the usage text otherwise.
    // Throughout the chain below an empty `why` means no error so far, and each later check runs
    // only then, which keeps args[n] within bounds.
    auto want = [&](size_t n, const char* usage) { return args.size() == n ? std::string() : std::string(usage); };
    // Quit is only a placeholder: each branch sets its own operation, or leaves a reason in `why`
    // that stops the command from being stored.
    Command c{Command::Op::Quit, number};
    std::string why;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    if (op == "wait") {
      why = want(1, "wait wants a frame count (wait 10) or seconds (wait 1.5s)");
      if (why.empty()) {
        const std::string& a = args[0];
        // The trailing s alone separates seconds from frames: "1.5s" is parsed as 1.5, while "1.5"
        // is refused as a frame count.
        if (a.back() == 's') {
          c.op = Command::Op::WaitSeconds;
          if (!ParseNumber(a.substr(0, a.size() - 1), c.seconds) || c.seconds < 0 || c.seconds > 86400)
            why = "wait wants seconds from 0 to 86400, for example 1.5s";
        } else {
          c.op = Command::Op::WaitFrames;
          if (!ParseInt(a, 0, 10000000, c.frames)) why = "wait wants a whole number of frames (0 or more)";
        }
      }
    } else if (op == "down" || op == "move" || op == "up") {
      c.op = op == "down" ? Command::Op::Down : op == "move" ? Command::Op::Move : Command::Op::Up;
      why = want(3, "wants ID X Y, for example down 0 100 200");
      if (why.empty() && !ParseInt(args[0], 0, 1000, c.id)) why = "touch ID must be a whole number from 0 to 1000";
      if (why.empty() && (!ParseNumber(args[1], x) || !ParseNumber(args[2], y))) why = "X and Y must be numbers";
      // The usage text is shared by three commands and lacks the command's name. It is the only
      // message here that starts with w, so that letter tells when to put the name in front.
      if (!why.empty() && why[0] == 'w') why = op + " " + why;
      c.a = Vec2(static_cast<float>(x), static_cast<float>(y));
    } else if (op == "tap") {
      c.op = Command::Op::Tap;
      why = want(2, "tap wants X Y, for example tap 480 270");
      if (why.empty() && (!ParseNumber(args[0], x) || !ParseNumber(args[1], y))) why = "X and Y must be numbers";
      c.a = Vec2(static_cast<float>(x), static_cast<float>(y));
    } else if (op == "drag") {
      c.op = Command::Op::Drag;
      why = want(6, "drag wants ID X1 Y1 X2 Y2 FRAMES");
      if (why.empty() && !ParseInt(args[0], 0, 1000, c.id)) why = "touch ID must be a whole number from 0 to 1000";
      if (why.empty() && (!ParseNumber(args[1], x) || !ParseNumber(args[2], y) || !ParseNumber(args[3], x2) ||
                          !ParseNumber(args[4], y2)))
        why = "drag positions must be numbers";
      // At least 1, because BeforeFrame divides by this count.
      if (why.empty() && !ParseInt(args[5], 1, 100000, c.frames))
        why = "drag FRAMES must be a whole number of 1 or more";
      c.a = Vec2(static_cast<float>(x), static_cast<float>(y));
      c.b = Vec2(static_cast<float>(x2), static_cast<float>(y2));
    } else if (op == "key") {
      c.op = Command::Op::Key;
      why = want(2, "key wants NAME down|up, for example key Return down");
      if (why.empty()) {
        // Marks "not found"; the field's default of 0 could not, being a valid index in the pad
        // tables that use the same field.
        c.key = -1;
        for (int k = 1; k < static_cast<int>(Key::Count); ++k)
          if (SameWord(args[0], kKeyNames[k])) c.key = k;
        if (c.key < 0)
          why = "unknown key " + args[0];
        else if (args[1] == "down")
          c.down = true;
        else if (args[1] != "up")
          why = "key wants down or up after the name";
      }
    } else if (op == "app") {
      // Starts out as the usage error and is cleared only by a form that matches; the pad command
      // below works the same way.
      why = "app wants pause, resume, focus on or focus off";
      if (args.size() == 1 && (args[0] == "pause" || args[0] == "resume")) {
        c.op = Command::Op::AppPause;
        c.down = args[0] == "pause";
        why.clear();
      } else if (args.size() == 2 && args[0] == "focus" && (args[1] == "on" || args[1] == "off")) {
        c.op = Command::Op::AppFocus;
        c.down = args[1] == "on";
        why.clear();
      }
    } else if (op == "pad") {
      why = "pad wants add [ID], remove [ID], axis NAME VALUE or button NAME down|up";
      if (!args.empty() && (args[0] == "add" || args[0] == "remove") && args.size() <= 2) {
        c.op = args[0] == "add" ? Command::Op::PadAdd : Command::Op::PadRemove;
        why.clear();
        if (args.size() == 2 && !ParseInt(args[1], 0, 1000000, c.id))
          why = "pad ID must be a whole number from 0 to 1000000";
      } else if (args.size() == 3 && args[0] == "axis") {
        c.op = Command::Op::PadAxis;
        c.key = -1;
        for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a)
          if (SameWord(args[1], kPadAxisNames[a])) c.key = a;
        // The axis value travels in the `seconds` field and the axis index in `key`, which is
        // where BeforeFrame reads them back.
        if (c.key < 0)
          why = "unknown pad axis " + args[1] + " (leftx lefty rightx righty lefttrigger righttrigger)";
        else if (!ParseNumber(args[2], c.seconds) || c.seconds < -1.0 || c.seconds > 1.0)
          why = "pad axis wants a value from -1 to 1";
        else
          why.clear();
      } else if (args.size() == 3 && args[0] == "button") {
        c.op = Command::Op::PadButton;
        c.key = -1;
        for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
          if (SameWord(args[1], kPadButtonNames[b])) c.key = b;
        if (c.key < 0)
          why = "unknown pad button " + args[1];
        else if (args[2] == "down" || args[2] == "up") {
          c.down = args[2] == "down";
          why.clear();
        } else {
          why = "pad button wants down or up after the name";
        }
      }
    } else if (op == "dump" || op == "shot") {
      c.op = op == "dump" ? Command::Op::Dump : Command::Op::Shot;
      why = want(1, "wants one FILE name");
      if (!why.empty())
        why = op + " " + why;
      else
        c.text = args[0];
    } else if (op == "net") {
      c.op = Command::Op::Net;
      why = want(1, "net wants online, offline or auto");
      if (why.empty()) {
        if (args[0] == "online")
          c.id = static_cast<int>(NetworkMode::Online);
        else if (args[0] == "offline")
          c.id = static_cast<int>(NetworkMode::Offline);
        else if (args[0] == "auto")
          c.id = static_cast<int>(NetworkMode::Auto);
        else
          why = "net wants online, offline or auto";
      }
    } else if (op == "secondary") {
      c.op = Command::Op::Secondary;
      why = want(3, "secondary wants on|off X Y, for example secondary on 600 300");
      if (why.empty() && args[0] != "on" && args[0] != "off") why = "secondary wants on or off first";
      if (why.empty() && (!ParseNumber(args[1], x) || !ParseNumber(args[2], y))) why = "X and Y must be numbers";
      c.down = why.empty() && args[0] == "on";
      c.a = Vec2(static_cast<float>(x), static_cast<float>(y));
    } else if (op == "step") {
      c.op = Command::Op::Step;
      why = want(1, "step wants the next frame's seconds, for example step 0.0167");
      if (why.empty() && (!ParseNumber(args[0], c.seconds) || c.seconds <= 0 || c.seconds > 10))
        why = "step wants seconds above 0 and at most 10";
    } else if (op == "first-step") {
      why = want(1, "first-step wants the first frame's seconds");
      double v = 0.0;
      if (why.empty() && (!ParseNumber(args[0], v) || v <= 0 || v > 10))
        why = "first-step wants seconds above 0 and at most 10";
      // An accepted step is above 0, so a stored one reveals a second first-step. Comments and
      // blank lines may come before it, since they store nothing.
      if (why.empty() && (!r->commands_.empty() || r->firstStep_ > 0.0))
        why = "first-step can only be the first command";
      if (!why.empty()) return fail(why);
      r->firstStep_ = v;
      // Not stored as a command: the value is only handed out through FirstStep, and BeforeFrame
      // never sees it.
      continue;
    } else if (op == "quit") {
      c.op = Command::Op::Quit;
      why = want(0, "quit takes no arguments");
    } else {
      why = "unknown command " + op;
    }
    if (!why.empty()) return fail(why);
    r->commands_.push_back(c);
  }
  return r;
}

// Always returns false so that BeforeFrame can return its result directly. Setting done_ as well
// makes later calls stop at once, without trying the failed command again.
bool ScriptRunner::Fail(const Command& c, const std::string& why) {
  error_ = Printable(source_ + ":" + std::to_string(c.line) + ": " + why);
  Log::Error("script stopped: " + error_);
  failed_ = true;
  done_ = true;
  return false;
}

// Commands that need no time run one after another in the same call. With "key W down", "wait 2",
// "key W up", the first call queues the press and returns true, the second returns true, and the
// third queues the release and returns false. So false can come with input freshly queued.
bool ScriptRunner::BeforeFrame(Engine& e) {
  if (done_) return false;
  while (next_ < commands_.size()) {
    const Command& c = commands_[next_];
    // Each command must leave through here: the ones that last several frames recognise their
    // first call by these reset values, and a leftover would make the next one start halfway.
    auto advance = [&] {
      ++next_;
      dragStep_ = -1;
      framesLeft_ = 0;
      waitUntil_ = -1.0;
      tapUpPending_ = false;
    };
    switch (c.op) {
      case Command::Op::WaitFrames:
        // dragStep_ serves here as a "started" mark, since framesLeft_ is 0 both before the wait
        // begins and once it is over. With "wait 0" the script moves on in the same call.
        if (dragStep_ < 0) {
          dragStep_ = 0;
          framesLeft_ = c.frames;
        }
        if (framesLeft_ > 0) {
          --framesLeft_;
          return true;
        }
        advance();
        break;
      case Command::Op::WaitSeconds: {
        // The engine's clock: simulated seconds unless the run is on real time.
        const double now = e.time.RealtimeSinceStartup();
        // The deadline is fixed on the first call. With "wait 1.5s" begun at 0 and frames of 0.4
        // s, the calls at 0.4, 0.8 and 1.2 still wait and the one at 1.6 goes on; a following wait
        // counts from 1.6.
        if (waitUntil_ < 0.0) waitUntil_ = now + c.seconds;
        if (now < waitUntil_) return true;
        advance();
        break;
      }
      case Command::Op::Down:
        e.input.QueueTouchDown(c.id, c.a);
        advance();
        break;
      case Command::Op::Move:
        e.input.QueueTouchMove(c.id, c.a);
        advance();
        break;
      case Command::Op::Up:
        e.input.QueueTouchUp(c.id, c.a);
        advance();
        break;
      case Command::Op::Tap:
        // Press and release are queued in separate calls, so one frame runs with the finger down.
        // It is always touch 0, the same contact that "down 0" uses.
        if (!tapUpPending_) {
          e.input.QueueTouchDown(0, c.a);
          tapUpPending_ = true;
          return true;
        }
        e.input.QueueTouchUp(0, c.a);
        advance();
        break;
      case Command::Op::Drag:
        // -1 means not yet pressed; after that dragStep_ is the number of the next move. For x
        // from 100 to 300 in 4 frames, the first call presses at 100, the next four move to 150,
        // 200, 250 and 300, and the sixth releases at 300.
        if (dragStep_ < 0) {
          e.input.QueueTouchDown(c.id, c.a);
          dragStep_ = 1;
          return true;
        }
        if (dragStep_ <= c.frames) {
          const float t = static_cast<float>(dragStep_) / static_cast<float>(c.frames);
          e.input.QueueTouchMove(c.id, c.a + (c.b - c.a) * t);
          ++dragStep_;
          return true;
        }
        // No frame is given up after the release, so the next command starts in this same call.
        e.input.QueueTouchUp(c.id, c.b);
        advance();
        break;
      case Command::Op::Key:
        e.input.QueueKey(static_cast<Key>(c.key), c.down);
        advance();
        break;
      case Command::Op::Text:
        e.input.QueueText(c.text);
        advance();
        break;
      case Command::Op::AppPause:
        e.SendApplicationPause(c.down);
        advance();
        break;
      case Command::Op::AppFocus:
        // As a window that loses the focus: the fingers and keys it held are let go.
        if (!c.down) e.input.QueueReset();
        e.SendApplicationFocus(c.down);
        advance();
        break;
      case Command::Op::Dump:
        // Written inside this call, before the coming frame runs. A script that wants to see what
        // that frame does needs a "wait 1" first.
        if (!DumpScenes(e, c.text)) return Fail(c, "cannot write the dump " + c.text);
        advance();
        break;
      case Command::Op::Shot:
        if (!e.platform().Screenshot(c.text))
          return Fail(c, "cannot take the screenshot " + c.text +
                             (e.platform().IsHeadless() ? " (headless runs draw nothing)" : ""));
        advance();
        break;
      case Command::Op::Net:
        e.network.SetMode(static_cast<NetworkMode>(c.id));
        // The mode is set directly and not through the input queue, so the recorder has to be told
        // here.
        if (e.recorder && e.input.observerOpen) e.recorder->OnNet(static_cast<NetworkMode>(c.id));
        advance();
        break;
      case Command::Op::Secondary:
        e.input.QueueSecondary(c.down, c.a);
        advance();
        break;
      case Command::Op::PadAdd:
        e.input.QueuePadAdded(c.id);
        advance();
        break;
      case Command::Op::PadRemove:
        e.input.QueuePadRemoved(c.id);
        advance();
        break;
      case Command::Op::PadAxis:
        e.input.QueuePadAxis(static_cast<PadAxis>(c.key), static_cast<float>(c.seconds));
        advance();
        break;
      case Command::Op::PadButton:
        e.input.QueuePadButton(static_cast<PadButton>(c.key), c.down);
        advance();
        break;
      case Command::Op::Step:
        // Can only be checked now, as Parse does not know which clock the run uses. The command
        // does not give up a frame itself; a wait or another lasting command must follow for the
        // step to be used by a frame of its own.
        if (!e.Simulated()) return Fail(c, "step needs simulated time (a run without --realtime)");
        e.ForceNextStep(c.seconds);
        advance();
        break;
      case Command::Op::Quit:
        // Set only here, which lets QuitCommand tell an explicit quit from a script that merely
        // ran out of commands.
        quit_ = true;
        done_ = true;
        return false;
    }
  }
  done_ = true;
  return false;
}

}  // namespace eng
