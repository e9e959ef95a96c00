/*
 * Turns input events, app pause, focus and network changes into lines of a replay script, timed by
 * counting frames. Lines collect in `pending_` and reach the file when the next frame begins or
 * the recording closes. Timing rests on `written_`, the number of frames the script has waited out
 * so far: an entry for a later frame is preceded by a "wait" for the difference. `Open` comes
 * first; it also hooks fatal signals and `std::terminate`, so that a crash still writes out the
 * pending lines and an end marker.
 */
#include "engine/platform/InputRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/ScriptRunner.h"

namespace eng {

namespace {

// The recorder the crash handlers write for, not owned; null makes them skip the file.
InputRecorder* g_active = nullptr;
std::terminate_handler g_previousTerminate = nullptr;
const int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};

// `write` may take fewer bytes than asked, so the loop moves on by what was taken. An interrupted
// call is repeated; another error or a zero return ends it.
void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<size_t>(n);
  }
}

// Nine significant digits: 0.1f becomes 0.100000001, which parses back to the same float.
std::string Number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.9g", v);  // a float's every bit survives
  return buf;
}

std::string Position(Vec2 p) { return Number(p.x) + " " + Number(p.y); }

// Quotes and backslashes get a backslash in front: a"b is written as "a\"b".
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\n' || c == '\r') continue;  // a script line cannot hold them; typed text never needs them
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Raising the signal again under its default action lets the process still die of it, with the
// usual exit status.
void OnFatalSignal(int signal) {
  InputRecorderEmergencyClose(signal);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// The `abort` that ends this raises SIGABRT and so enters `OnFatalSignal`, which finds `g_active`
// already null and adds no second end marker.
void OnTerminate() {
  InputRecorderEmergencyClose(0);
  if (g_previousTerminate) g_previousTerminate();
  std::abort();
}

}  // namespace

// Async-signal-safe as far as it can be: plain writes of what was already formatted.
void InputRecorderEmergencyClose(int signal) {
  InputRecorder* r = g_active;
  if (!r || r->fd_ < 0) return;
  g_active = nullptr;
  WriteAll(r->fd_, r->pending_.data(), r->pending_.size());
  char line[64];
  const int n = signal ? std::snprintf(line, sizeof line, "# ended: crash (signal %d)\n", signal)
                       : std::snprintf(line, sizeof line, "# ended: crash (uncaught exception)\n");
  if (n > 0) WriteAll(r->fd_, line, static_cast<size_t>(n));
  ::fsync(r->fd_);
}

bool InputRecorder::Open(const std::string& path, const std::vector<std::string>& header, std::string& error) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error = ScriptRunner::Printable(path) + ": cannot write the recording (" + std::strerror(errno) + ")";
    return false;
  }
  for (const std::string& h : header) Line("# " + h);
  Flush();
  // Set before the handlers go in, so that they find the recorder from their first call.
  g_active = this;
  for (const int s : kFatalSignals) std::signal(s, OnFatalSignal);
  g_previousTerminate = std::set_terminate(OnTerminate);
  return true;
}

InputRecorder::~InputRecorder() {
  // Passing `written_` as the frame count means no closing "wait" is added.
  if (fd_ >= 0) Close(written_, "the program's end");
}

void InputRecorder::Line(const std::string& text) {
  pending_ += text;
  pending_ += '\n';
}

void InputRecorder::Flush() {
  if (fd_ < 0 || pending_.empty()) return;
  WriteAll(fd_, pending_.data(), pending_.size());
  pending_.clear();
}

void InputRecorder::FrameBegins(long frame, double step, bool writeStep) {
  Flush();  // the frames before are whole on disk
  frame_ = frame;
  taken_ = false;
  if (!writeStep) return;
  if (frame <= 1) {  // it runs before a replay's script starts, which reads it from its first line
    char first[48];
    std::snprintf(first, sizeof first, "first-step %.17g", step);
    Line(first);
    return;
  }
  // With 5 frames written, a step for frame 9 gives "wait 3" and leaves `written_` at 8.
  if (frame - 1 > written_) Line("wait " + std::to_string(frame - 1 - written_));
  written_ = frame - 1;
  char buf[40];
  std::snprintf(buf, sizeof buf, "step %.17g", step);  // a double's every bit survives
  Line(buf);
}

void InputRecorder::InputTaken() { taken_ = true; }

void InputRecorder::OnInput(const Input::Event& e) {
  using T = Input::Event::Type;
  std::string line;
  switch (e.type) {
    case T::Down:
      line = "down " + std::to_string(e.id) + " " + Position(e.pos);
      break;
    case T::Move:
      line = "move " + std::to_string(e.id) + " " + Position(e.pos);
      break;
    case T::Up:
      line = "up " + std::to_string(e.id) + " " + Position(e.pos);
      break;
    case T::Key:
      line = std::string("key ") + ScriptRunner::KeyName(e.key) + (e.down ? " down" : " up");
      break;
    case T::Text:
      line = "text " + Quoted(e.text);
      break;
    case T::Secondary:
      line = std::string("secondary ") + (e.down ? "on " : "off ") + Position(e.pos);
      break;
    case T::PadAdded:
      line = "pad add " + std::to_string(e.id);
      break;
    case T::PadRemoved:
      line = "pad remove " + std::to_string(e.id);
      break;
    case T::PadAxis:
      line = std::string("pad axis ") + ScriptRunner::PadAxisName(static_cast<PadAxis>(e.padControl)) + " " +
             Number(e.value);
      break;
    case T::PadButton:
      line = std::string("pad button ") + ScriptRunner::PadButtonName(static_cast<PadButton>(e.padControl)) +
             (e.down ? " down" : " up");
      break;
    case T::Reset:
      return;  // the focus loss that causes it is written, and its replay lets go again
  }
  // Comes before the event's own line, since any "wait" has to precede it.
  Place();
  Line(line);
}

// Input arriving in frame 5 after that frame took its input belongs to frame 6: with `written_` at
// 2 this writes "wait 3" and sets it to 5. The floor of 2 is there because frame 1 runs before a
// replay's script starts.
void InputRecorder::Place() {
  // The frame this enters: the next one once this frame's input was taken.
  const long frame = std::max(2L, frame_ + (taken_ ? 1 : 0));
  if (frame - 1 > written_) Line("wait " + std::to_string(frame - 1 - written_));
  written_ = std::max(written_, frame - 1);
}

void InputRecorder::OnAppPause(bool paused) {
  Place();
  Line(paused ? "app pause" : "app resume");
}

void InputRecorder::OnAppFocus(bool focused) {
  Place();
  Line(focused ? "app focus on" : "app focus off");
}

void InputRecorder::OnNet(NetworkMode mode) {
  Place();
  Line(mode == NetworkMode::Online ? "net online" : mode == NetworkMode::Offline ? "net offline" : "net auto");
}

void InputRecorder::Close(long framesRun, const std::string& why) {
  if (fd_ < 0) return;
  // Covers the frames after the last entry, so a replay runs as long as the recording did.
  if (framesRun > written_) Line("wait " + std::to_string(framesRun - written_));
  written_ = std::max(written_, framesRun);
  Line("# ended: " + why + " after " + std::to_string(framesRun) + " frames");
  Flush();
  // Another recorder may have been opened since; its crash cover stays.
  if (g_active == this) g_active = nullptr;
  ::close(fd_);
  // Makes a second `Close`, such as the destructor's, do nothing.
  fd_ = -1;
}

}  // namespace eng
