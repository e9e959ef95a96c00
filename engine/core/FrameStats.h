#pragma once
// Frame figures of a run: per-frame work time (the frame's own work, without
// the pacer's sleep), frame interval (start to start), draw calls, triangles
// and state changes per frame, peak memory and the time from process start to
// the first drawn frame. The engine loop adds one sample per frame; --stats
// writes the summary as JSON at exit and the F3 overlay shows recent figures.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct FrameSample {
  double workMs = 0.0;       // wall milliseconds from the frame's start to before the pacer sleeps
  double intervalMs = -1.0;  // wall milliseconds since the previous frame's start; <0: first frame
  int drawCalls = 0;         // of the frame's render (0 when nothing was drawn)
  int64_t triangles = 0;
  int stateChanges = -1;     // <0: the renderer does not count them
  float renderScale = 0.0f;  // the 3D view's share of the window's width and height; 0: no 3D view drawn
  double pacerCpuMs = 0.0;   // CPU time the frame pacer's own wait used on the main thread
  int64_t worldPixels = 0;   // pixels of the 3D view's target
  int64_t uiPixels = 0;      // fragments the UI layers covered (overdraw counts)
  double presentMs = 0.0;    // wall milliseconds of the buffer swap (0 when nothing was drawn)
};

// Mean, nearest-rank percentiles and maximum of one figure over the samples.
struct Spread {
  double mean = 0.0, p50 = 0.0, p95 = 0.0, p99 = 0.0, max = 0.0;
  long count = 0;
};

struct FrameSummary {
  long frames = 0;
  Spread workMs;
  Spread intervalMs;
  double drawCallsMean = 0.0;
  int drawCallsMax = 0;
  double trianglesMean = 0.0;
  int64_t trianglesMax = 0;
  bool stateChangesCounted = false;
  double stateChangesMean = 0.0;
  int stateChangesMax = 0;
  double peakRssMb = 0.0;
  double firstDrawnFrameMs = -1.0;  // <0: no frame was drawn (headless)
  double firstSceneFrameMs = -1.0;  // first drawn frame with a running scene; <0: none
  // Render scale over the frames that drew a 3D view (all 0 when none did):
  // the last one, the lowest and the highest.
  float renderScaleLast = 0.0f, renderScaleMin = 0.0f, renderScaleMax = 0.0f;
  Spread pacerCpuMs;                                 // over every frame
  Spread presentMs;                                  // over every frame
  double worldPixelsMean = 0.0, uiPixelsMean = 0.0;  // per frame
};

class FrameStats {
 public:
  void Add(const FrameSample& s);
  // Marks a drawn frame, `hadScene` when a scene was running in it; only the
  // first of each kind is kept, as milliseconds since the process started.
  void MarkDrawn(bool hadScene);
  // Summary of every sample, or of the last `lastFrames` (>0) samples.
  FrameSummary Summarize(long lastFrames = 0) const;
  long Frames() const { return static_cast<long>(samples_.size()); }
  // The last sample's work time (wall ms); <0 before the first frame.
  double LastWorkMs() const { return samples_.empty() ? -1.0 : samples_.back().workMs; }
  // Share (0..1) of the frame intervals from sample `fromFrame` on that lie
  // within `toleranceMs` of `targetMs` (a pacer's steadiness); 0 when none.
  double ShareOfIntervalsNear(double targetMs, double toleranceMs, long fromFrame = 0) const;
  void Clear();

  static std::string ToJson(const FrameSummary& s);
  // Writes the JSON of the whole run; false (with an error log line) on failure.
  bool WriteJson(const std::string& path) const;

  // Milliseconds since the process started (the kernel's start time of the
  // process, so loading the program's libraries counts too).
  static double ProcessUptimeMs();
  // Peak resident memory of the process so far, in MiB.
  static double PeakRssMb();
  // Percentile by nearest rank of sorted values (q in 0..1); 0 when empty.
  static double Percentile(const std::vector<double>& sorted, double q);

 private:
  struct Stored {
    float workMs, intervalMs;
    int drawCalls;
    int stateChanges;
    int64_t triangles;
    float renderScale;
    float pacerCpuMs;
    int64_t worldPixels, uiPixels;
    float presentMs;
  };

  std::vector<Stored> samples_;
  double firstDrawnMs_ = -1.0;
  double firstSceneMs_ = -1.0;
};

}  // namespace eng
