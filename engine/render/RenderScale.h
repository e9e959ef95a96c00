#pragma once
// The render scale of the 3D view: the world is drawn at this fraction of the
// window's width and height and upscaled once, while the UI is drawn at the
// window's full size. A fixed scale is taken as it is (clamped to the floor);
// the automatic one follows the frames' work time against the frame budget,
// one step at a time, with hysteresis so it does not flicker between two steps.
#include <vector>

namespace eng {

struct RenderScaleSettings {
  // 0: automatic; otherwise the scale to draw at (clamped to floor..1). Full
  // size unless asked: pictures of tests and tools never depend on how fast
  // the machine happened to be.
  float fixedScale = 1.0f;
  // Never drawn shorter than this many pixels (3D name tags stay legible),
  // nor below minScale of the window.
  int floorHeightPx = 600;
  float minScale = 0.5f;
  // Work time a frame may take, wall milliseconds (60 Hz: 16.7).
  double budgetMs = 1000.0 / 60.0;
};

class RenderScaleControl {
 public:
  // The steps the automatic scale moves through, largest first.
  static const std::vector<float>& Steps();

  void Configure(const RenderScaleSettings& settings);
  const RenderScaleSettings& Settings() const { return settings_; }
  // The window's drawable size; the first call (and a resize) picks the
  // automatic scale's first guess from the pixel count.
  void SetWindowSize(int widthPx, int heightPx);
  // One frame's work time in wall milliseconds, drawn at Scale(). Frames much
  // longer than the budget (a scene load, a stall) tell nothing of drawing and
  // are left out.
  void NoteFrame(double workMs);
  float Scale() const { return scale_; }
  float Floor() const;
  bool Automatic() const { return settings_.fixedScale <= 0.0f; }
  // How many times the automatic scale has changed (figures, tests).
  int Changes() const { return changes_; }

 private:
  void Set(float scale);
  void FirstGuess();
  double Percentile(double p) const;
  RenderScaleSettings settings_;
  int width_ = 0, height_ = 0;
  float scale_ = 1.0f;
  std::vector<double> window_;  // work times since the last change
  int changes_ = 0;
};

}  // namespace eng
