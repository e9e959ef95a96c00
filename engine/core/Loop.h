#pragma once
// What the running engine loop lends the modules below it: its clocks, its
// schedulers, the scenes, the screen, input, tweens and the sound device. The
// loop (engine/runtime) installs itself here for as long as it lives, so core
// and the modules never include the loop that ties them together.
namespace eng {

struct Time;
class TimerManager;
class TaskScheduler;
class SceneManager;
class Random;
class Input;
class TweenManager;
class AudioDevice;

// The screen in pixels.
struct Screen {
  int width = 1920;
  int height = 1080;
};

struct Loop {
  Time* time = nullptr;
  TimerManager* timers = nullptr;
  TaskScheduler* tasks = nullptr;
  SceneManager* scenes = nullptr;
  Random* random = nullptr;
  Screen* screen = nullptr;
  Input* input = nullptr;
  TweenManager* tweens = nullptr;
  AudioDevice* audio = nullptr;  // empty until the platform has opened one

  // The running loop's; every pointer is empty while no engine runs.
  static Loop& Current();
  static bool Running() { return Current().time != nullptr; }
};

}  // namespace eng
