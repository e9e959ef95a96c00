#pragma once
// --record FILE: every input that reaches the engine from outside (the
// platform's touches, mouse, keys and text, the app's pause and focus, a
// script's network switch) written with its frame as a script that --script
// plays back. A run on the real clock also writes each frame's time step, so
// its replay on simulated time sees the very same frames.
//
// The file is written as the run goes, flushed every frame; a crash (a fatal
// signal or an uncaught exception) writes what is pending and a closing line,
// so the file a player sends holds the run up to its end.
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Network.h"

namespace eng {

class Engine;
// Writes what a recording holds so far and a closing line (a fatal signal; 0: an uncaught exception).
void InputRecorderEmergencyClose(int signal);

class InputRecorder {
 public:
  // Opens (truncates) the file and writes `header`, one comment line each.
  // False, with `error` set, when the file cannot be written.
  bool Open(const std::string& path, const std::vector<std::string>& header, std::string& error);
  ~InputRecorder();
  // Engine: the frame `frame` begins; `step` is its clock step, written when `writeStep`.
  void FrameBegins(long frame, double step, bool writeStep);
  // Engine: the frame's input was taken; what comes now belongs to the next frame.
  void InputTaken();
  void OnInput(const Input::Event& e);
  void OnAppPause(bool paused);
  void OnAppFocus(bool focused);
  void OnNet(NetworkMode mode);
  // Writes the frames left since the last input and a closing comment.
  void Close(long framesRun, const std::string& why);
  bool IsOpen() const { return fd_ >= 0; }

 private:
  void Place();  // the wait that brings a replay to the frame in progress
  void Line(const std::string& text);
  void Flush();
  long frame_ = 0;     // the frame the engine is in
  bool taken_ = true;  // its input was taken
  long written_ = 1;   // frames a replay has run when it reaches the end of the file so far
  int fd_ = -1;
  std::string pending_;
  friend void InputRecorderEmergencyClose(int signal);
};

}  // namespace eng
