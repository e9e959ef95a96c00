#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Evidence wanted before a change: a step down needs half a second of slow
// frames, a step up three seconds of frames that would still fit after it.
constexpr size_t kDownSamples = 30;
constexpr size_t kUpSamples = 180;
constexpr size_t kMaxSamples = 240;
constexpr double kDownAbove = 0.9;  // of the budget, at the 90th percentile
constexpr double kUpBelow = 0.75;   // of the budget, predicted for the next step up, at the 95th
// A frame this much over the budget (and over kStallMs) is a stall, not drawing.
constexpr double kStallFactor = 8.0;
constexpr double kStallMs = 150.0;
// The automatic scale's first guess draws about 1280x720 pixels (a tenth more allowed).
constexpr double kFirstGuessPixels = 1.1 * 1280.0 * 720.0;
}  // namespace

const std::vector<float>& RenderScaleControl::Steps() {
  static const std::vector<float> steps{1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.55f, 0.5f};
  return steps;
}

void RenderScaleControl::Configure(const RenderScaleSettings& settings) {
  settings_ = settings;
  settings_.minScale = std::clamp(settings_.minScale, 0.1f, 1.0f);
  window_.clear();
  if (!Automatic())
    Set(std::clamp(settings_.fixedScale, Floor(), 1.0f));
  else if (height_ > 0)
    FirstGuess();
}

float RenderScaleControl::Floor() const {
  float f = settings_.minScale;
  if (height_ > 0) f = std::max(f, static_cast<float>(settings_.floorHeightPx) / static_cast<float>(height_));
  return std::min(f, 1.0f);
}

void RenderScaleControl::SetWindowSize(int widthPx, int heightPx) {
  const bool changed = heightPx != height_ || widthPx != width_;
  height_ = std::max(1, heightPx);
  width_ = std::max(1, widthPx);
  if (!Automatic()) {
    Set(std::clamp(settings_.fixedScale, Floor(), 1.0f));
    return;
  }
  if (changed) FirstGuess();
}

void RenderScaleControl::FirstGuess() {
  const double pixels = static_cast<double>(width_) * height_;
  float guess = Steps().back();
  for (float s : Steps())
    if (pixels * s * s <= kFirstGuessPixels) {
      guess = s;
      break;
    }
  window_.clear();
  Set(std::max(guess, Floor()));
}

double RenderScaleControl::Percentile(double p) const {
  std::vector<double> v = window_;
  std::sort(v.begin(), v.end());
  const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
  return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

void RenderScaleControl::NoteFrame(double workMs) {
  if (!Automatic() || workMs < 0.0 || workMs > std::max(kStallMs, kStallFactor * settings_.budgetMs)) return;
  window_.push_back(workMs);
  if (window_.size() > kMaxSamples) window_.erase(window_.begin());
  const std::vector<float>& steps = Steps();
  // The current step, or the first below it when the scale sits between steps.
  size_t at = 0;
  while (at + 1 < steps.size() && steps[at] > scale_ + 1e-4f) ++at;
  if (window_.size() >= kDownSamples && Percentile(0.9) > kDownAbove * settings_.budgetMs) {
    if (at + 1 < steps.size() && steps[at + 1] >= Floor() - 1e-4f) {
      Set(steps[at + 1]);
      window_.clear();
    } else if (scale_ > Floor() + 1e-4f) {
      Set(Floor());
      window_.clear();
    }
    return;
  }
  if (window_.size() >= kUpSamples && at > 0) {
    // Drawing cost grows with the pixels; the frame's other work does not, so
    // this overestimates and errs on the side of staying down.
    const double up = steps[at - 1];
    const double grow = (up * up) / (static_cast<double>(scale_) * scale_);
    if (Percentile(0.95) * grow < kUpBelow * settings_.budgetMs) {
      Set(static_cast<float>(up));
      window_.clear();
    }
  }
}

void RenderScaleControl::Set(float scale) {
  if (std::abs(scale - scale_) > 1e-4f) ++changes_;
  scale_ = scale;
}

}  // namespace eng
