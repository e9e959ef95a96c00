/*
 * Collects one sample per frame and reduces them to figures for a performance report. Add stores
 * samples and MarkDrawn notes when the first frames appeared; Summarize walks all samples or the
 * latest ones and hands the timing lists to SpreadOf for mean and percentiles. ToJson turns such a
 * summary into text, and WriteJson saves the one over all samples. Negative values mean not
 * measured throughout, and are left out of averages or written as null rather than counted as
 * zero.
 */
#include "engine/core/FrameStats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

// Takes its own copy because it sorts it; Percentile and the maximum both depend on that order. An
// empty list returns the default Spread with a count of 0.
Spread SpreadOf(std::vector<double> v) {
  Spread s;
  s.count = static_cast<long>(v.size());
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  double sum = 0.0;
  for (double x : v) sum += x;
  s.mean = sum / static_cast<double>(v.size());
  s.p50 = FrameStats::Percentile(v, 0.50);
  s.p95 = FrameStats::Percentile(v, 0.95);
  s.p99 = FrameStats::Percentile(v, 0.99);
  s.max = v.back();
  return s;
}

// Rounded to microseconds, so the file reads easily and compares cleanly.
double Round3(double x) { return std::round(x * 1000.0) / 1000.0; }

nlohmann::json SpreadJson(const Spread& s) {
  return {{"mean", Round3(s.mean)},
          {"p50", Round3(s.p50)},
          {"p95", Round3(s.p95)},
          {"p99", Round3(s.p99)},
          {"max", Round3(s.max)}};
}

}  // namespace

void FrameStats::Add(const FrameSample& s) {
  samples_.push_back({static_cast<float>(s.workMs), static_cast<float>(s.intervalMs), s.drawCalls, s.stateChanges,
                      s.triangles, s.renderScale, static_cast<float>(s.pacerCpuMs), s.worldPixels, s.uiPixels,
                      static_cast<float>(s.presentMs)});
}

void FrameStats::MarkDrawn(bool hadScene) {
  // A negative time means not yet seen, so only the first call sets it. The scene time is kept
  // apart because earlier frames may be drawn without a scene.
  if (firstDrawnMs_ < 0.0) firstDrawnMs_ = ProcessUptimeMs();
  if (hadScene && firstSceneMs_ < 0.0) firstSceneMs_ = ProcessUptimeMs();
}

void FrameStats::Clear() {
  samples_.clear();
  firstDrawnMs_ = firstSceneMs_ = -1.0;
}

// Nearest rank, without interpolation, so the result is a value that really occurred. With 10
// values, 0.5 takes the 5th and 0.95 the 10th, since 9.5 rounds up. The input must be sorted
// ascending; an empty one gives 0.
double FrameStats::Percentile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0.0;
  const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size()));
  const size_t i = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
  return sorted[std::min(i, sorted.size() - 1)];
}

double FrameStats::ShareOfIntervalsNear(double targetMs, double toleranceMs, long fromFrame) const {
  long counted = 0, near = 0;
  for (size_t i = fromFrame > 0 ? static_cast<size_t>(fromFrame) : 0; i < samples_.size(); ++i) {
    // Frames without an interval count neither way. For 16, 17 and 33 ms with target 16.7 and
    // tolerance 1, the share is 2 of 3.
    if (samples_[i].intervalMs < 0.0f) continue;
    ++counted;
    if (std::abs(samples_[i].intervalMs - targetMs) <= toleranceMs) ++near;
  }
  return counted > 0 ? static_cast<double>(near) / static_cast<double>(counted) : 0.0;
}

FrameSummary FrameStats::Summarize(long lastFrames) const {
  FrameSummary out;
  const size_t n = samples_.size();
  // With 1000 samples, a request for 60 starts at index 940. Zero, a negative number or more than
  // are stored takes them all.
  const size_t from = lastFrames > 0 && static_cast<size_t>(lastFrames) < n ? n - static_cast<size_t>(lastFrames) : 0;
  std::vector<double> work, interval, pacer, present;
  work.reserve(n - from);
  pacer.reserve(n - from);
  interval.reserve(n - from);
  double draws = 0.0, tris = 0.0, states = 0.0;
  long stateFrames = 0;
  for (size_t i = from; i < n; ++i) {
    const Stored& s = samples_[i];
    work.push_back(s.workMs);
    if (s.intervalMs >= 0.0f) interval.push_back(s.intervalMs);
    pacer.push_back(s.pacerCpuMs);
    present.push_back(s.presentMs);
    out.worldPixelsMean += static_cast<double>(s.worldPixels);
    out.uiPixelsMean += static_cast<double>(s.uiPixels);
    if (s.renderScale > 0.0f) {
      // renderScaleLast doubles as the mark that a scale was seen: until then the minimum takes
      // the value outright instead of comparing with its starting value. So it has to be updated
      // after this line.
      out.renderScaleMin = out.renderScaleLast > 0.0f ? std::min(out.renderScaleMin, s.renderScale) : s.renderScale;
      out.renderScaleMax = std::max(out.renderScaleMax, s.renderScale);
      out.renderScaleLast = s.renderScale;
    }
    draws += s.drawCalls;
    tris += static_cast<double>(s.triangles);
    out.drawCallsMax = std::max(out.drawCallsMax, s.drawCalls);
    out.trianglesMax = std::max(out.trianglesMax, s.triangles);
    // Has its own frame count as divisor, so frames where the renderer reported nothing do not
    // pull the mean down.
    if (s.stateChanges >= 0) {
      states += s.stateChanges;
      ++stateFrames;
      out.stateChangesMax = std::max(out.stateChangesMax, s.stateChanges);
    }
  }
  out.frames = static_cast<long>(n - from);
  if (out.frames > 0) {
    out.drawCallsMean = draws / static_cast<double>(out.frames);
    out.trianglesMean = tris / static_cast<double>(out.frames);
    out.worldPixelsMean /= static_cast<double>(out.frames);
    out.uiPixelsMean /= static_cast<double>(out.frames);
  }
  out.stateChangesCounted = stateFrames > 0;
  if (stateFrames > 0) out.stateChangesMean = states / static_cast<double>(stateFrames);
  out.workMs = SpreadOf(std::move(work));
  out.intervalMs = SpreadOf(std::move(interval));
  out.pacerCpuMs = SpreadOf(std::move(pacer));
  out.presentMs = SpreadOf(std::move(present));
  // Peak memory and the two first-frame times describe the whole process, even when only the last
  // frames are summarized.
  out.peakRssMb = PeakRssMb();
  out.firstDrawnFrameMs = firstDrawnMs_;
  out.firstSceneFrameMs = firstSceneMs_;
  return out;
}

std::string FrameStats::ToJson(const FrameSummary& s) {
  nlohmann::json j;
  j["frames"] = s.frames;
  j["workMs"] = SpreadJson(s.workMs);
  j["intervalMs"] = SpreadJson(s.intervalMs);
  j["drawCalls"] = {{"mean", Round3(s.drawCallsMean)}, {"max", s.drawCallsMax}};
  j["triangles"] = {{"mean", Round3(s.trianglesMean)}, {"max", s.trianglesMax}};
  if (s.stateChangesCounted)
    j["stateChanges"] = {{"mean", Round3(s.stateChangesMean)}, {"max", s.stateChangesMax}};
  else
    j["stateChanges"] = nullptr;  // the renderer does not count them
  j["peakRssMb"] = Round3(s.peakRssMb);
  if (s.renderScaleLast > 0.0f)
    j["renderScale"] = {
        {"last", Round3(s.renderScaleLast)}, {"min", Round3(s.renderScaleMin)}, {"max", Round3(s.renderScaleMax)}};
  else
    j["renderScale"] = nullptr;  // no 3D view was drawn
  j["pacerCpuMs"] = SpreadJson(s.pacerCpuMs);
  j["presentMs"] = SpreadJson(s.presentMs);
  j["shadedPixels"] = {{"world", std::round(s.worldPixelsMean)}, {"ui", std::round(s.uiPixelsMean)}};
  // The explicit json wrapper gives both branches a common type; a double and nullptr have none.
  j["firstDrawnFrameMs"] = s.firstDrawnFrameMs >= 0.0 ? nlohmann::json(Round3(s.firstDrawnFrameMs)) : nullptr;
  j["firstSceneFrameMs"] = s.firstSceneFrameMs >= 0.0 ? nlohmann::json(Round3(s.firstSceneFrameMs)) : nullptr;
  return j.dump(2) + "\n";
}

bool FrameStats::WriteJson(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // A stream that failed to open skips the write and falls through to the error below.
  if (out) out << ToJson(Summarize());
  if (!out) {
    Log::Error("cannot write the frame figures to " + path);
    return false;
  }
  return true;
}

double FrameStats::ProcessUptimeMs() {
  // Field 22 of /proc/self/stat is the start time in clock ticks since boot;
  // CLOCK_BOOTTIME counts from the same moment.
  static const double startMs = [] {
    // Taken before the file is read: if the start time cannot be found, uptime counts from the
    // first call of this function instead. The static is set once, so later calls only read the
    // clock.
    const double fallback = BootClockMs();
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return fallback;
    std::istringstream rest(text.substr(close + 1));
    std::string field;
    // The text after the bracket begins with field 3, hence the starting index.
    for (int i = 3; i <= 22 && rest >> field; ++i) {
      if (i == 22) {
        const long ticks = sysconf(_SC_CLK_TCK);
        if (ticks <= 0) return fallback;
        // Ticks to milliseconds: 250 ticks at 100 per second are 2500 ms.
        return std::stod(field) * 1000.0 / static_cast<double>(ticks);
      }
    }
    return fallback;
  }();
  return std::max(0.0, BootClockMs() - startMs);
}

double FrameStats::PeakRssMb() {
  rusage u{};
  // A failed query reports 0 instead of an error.
  if (getrusage(RUSAGE_SELF, &u) != 0) return 0.0;
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace eng
