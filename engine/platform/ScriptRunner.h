#pragma once
// Scripted runs (--script FILE): a list of input events, waits, scene dumps
// and screenshots, played one frame at a time. One command per line, '#'
// starts a comment; positions are screen pixels, origin bottom left:
//
//   wait N            run N frames          wait 1.5s   run for 1.5 s of the engine's clock
//                                           (simulated unless the run is on real time)
//   down ID X Y       touch ID goes down    move ID X Y / up ID X Y
//   tap X Y           touch 0 down, one frame, up
//   drag ID X1 Y1 X2 Y2 FRAMES   down, FRAMES frames of moves, up
//   key NAME down|up  (NAME: W A S D Up Down Left Right Space Escape Return
//                      Backspace Delete Home End Tab P M F1 F12 F3)
//   text "typed"      UTF-8 text input (\" and \\ escape)
//   app pause|resume  the app goes to the background / comes back (as a phone's lifecycle)
//   app focus on|off  the app gains / loses the input focus (losing it drops every contact)
//   dump FILE         the scene tree as JSON     shot FILE   a PNG screenshot
//   net online|offline|auto   forces the platform's network answer (auto: the system's)
//   secondary on|off X Y   the right mouse button held at / let go at (X, Y)
//   pad add|remove [ID]   a game controller is connected / pulled out (ID 0 unless given)
//   pad axis NAME V   a stick or trigger at V (-1..1; NAME: leftx lefty rightx righty
//                     lefttrigger righttrigger; a stick's y is positive pushed up)
//   pad button NAME down|up   (NAME: a b x y back guide start leftstick rightstick
//                     leftshoulder rightshoulder dpup dpdown dpleft dpright)
//   step SECONDS      the next frame's clock step (a recording of a run on the real clock)
//   first-step SECONDS   the first frame's step (only as the first command; it runs before the script)
//   quit              stop here and exit
//
// The whole script is checked before it runs: a malformed line is reported
// with its line number and nothing runs. A script is a regular file of at
// most 4 MB with lines of at most 4096 bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace eng {

class Engine;

class ScriptRunner {
 public:
  static constexpr size_t kMaxScriptBytes = size_t{4} << 20;
  static constexpr size_t kMaxLineLength = 4096;

  // Reads and checks a script file; nullptr with `error` set ("script.txt:3: ...").
  // Anything but a readable regular file within the limits is
  // "FILE: cannot read the script (why)".
  static std::unique_ptr<ScriptRunner> Load(const std::string& path, std::string& error);
  // Checks script text; `source` names it in error messages.
  static std::unique_ptr<ScriptRunner> Parse(const std::string& text, const std::string& source, std::string& error);

  // Call before each frame: runs commands up to the next wait and queues their
  // input into engine.input. False once the script has ended (or failed).
  bool BeforeFrame(Engine& engine);
  bool Finished() const { return done_; }
  // A command failed at run time (a dump or screenshot could not be written).
  bool Failed() const { return failed_; }
  // True when the script ended with `quit`.
  bool QuitCommand() const { return quit_; }
  const std::string& Error() const { return error_; }

  // Writes every running scene's nodes as JSON (what `dump` writes). False,
  // with an error log line, when the file cannot be written.
  static bool DumpScenes(Engine& engine, const std::string& path);
  static std::string SceneJson(Engine& engine);
  // `text` with control bytes and bytes that are not UTF-8 shown as \xNN, so
  // a message quoting a binary file cannot upset the terminal.
  static std::string Printable(const std::string& text);
  // The first frame's clock step from a leading `first-step`; 0 without one.
  double FirstStep() const { return firstStep_; }
  // A key's name in scripts ("Return").
  static const char* KeyName(Key k);
  // A controller axis's and button's names in scripts ("leftx", "dpup").
  static const char* PadAxisName(PadAxis a);
  static const char* PadButtonName(PadButton b);

 private:
  struct Command {
    enum class Op {
      WaitFrames,
      WaitSeconds,
      Down,
      Move,
      Up,
      Tap,
      Drag,
      Key,
      Text,
      AppPause,
      AppFocus,
      Dump,
      Shot,
      Net,
      Secondary,
      PadAdd,
      PadRemove,
      PadAxis,
      PadButton,
      Step,
      Quit
    } op;
    int line = 0;
    int id = 0;
    int frames = 0;
    double seconds = 0.0;
    Vec2 a{0.0f}, b{0.0f};
    int key = 0;
    bool down = false;
    std::string text;
  };
  bool Fail(const Command& c, const std::string& why);

  std::string source_;
  double firstStep_ = 0.0;
  std::vector<Command> commands_;
  size_t next_ = 0;
  // The command in progress across frames.
  int framesLeft_ = 0;
  double waitUntil_ = -1.0;
  int dragStep_ = -1;
  bool tapUpPending_ = false;
  bool done_ = false;
  bool failed_ = false;
  bool quit_ = false;
  std::string error_;
};

}  // namespace eng
