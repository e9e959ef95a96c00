// How the frame pacer waits on a real clock: one sleep to an absolute
// deadline a millisecond before the slot's end and a spin over that last
// millisecond only; where presenting already waits for the display (vsync),
// no wait at all. The clock here is a script: it records every wait and
// moves a little at every reading, as real time does while the pacer spins.
#include <gtest/gtest.h>

#include <vector>

#include "content/scenes/LoadingScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr double kSlot = 1.0 / 60.0;
constexpr double kRead = 20e-6;  // real time between two readings of the clock

class ScriptedClock final : public eng::Clock {
 public:
  double Now() const override {
    now_ += kRead;
    ++reads;
    return now_;
  }
  void Sleep(double seconds) override {
    sleeps.push_back(seconds);
    if (seconds > 0) now_ += seconds;
  }
  void SleepUntil(double when) override {
    deadlines.push_back(when);
    if (when > now_) now_ = when;
  }
  double UnixNow() const override { return 1.8e9 + now_; }
  void Work(double seconds) { now_ += seconds; }
  mutable long reads = 0;
  std::vector<double> sleeps, deadlines;

 private:
  mutable double now_ = 0.0;
};

class VSyncPlatform final : public eng::Platform {
 public:
  explicit VSyncPlatform(bool paces) : paces_(paces) {}
  void PollEvents(eng::Engine&) override {}
  bool VSyncPaces() const override { return paces_ && vsync_; }
  void SetVSync(bool on) override { vsync_ = on; }
  eng::AudioDevice& Audio() override { return audio_; }
  bool IsHeadless() const override { return true; }

 private:
  bool paces_, vsync_ = false;
  eng::SilentAudioDevice audio_;
};

struct PacedRun {
  explicit PacedRun(bool vsyncPaces) {
    auto c = std::make_unique<ScriptedClock>();
    clock = c.get();
    eng::EngineConfig config;
    config.clock = std::move(c);
    config.platform = std::make_unique<VSyncPlatform>(vsyncPaces);
    engine = std::make_unique<eng::Engine>(std::move(config));
    engine->scenes.Register("S", [](eng::Scene& s) { content::BuildFrameRateManager(s); });
    engine->scenes.LoadScene("S");
    for (int i = 0; i < 5; ++i) engine->RunFrame();
    clock->deadlines.clear();
    clock->sleeps.clear();
  }
  ScriptedClock* clock = nullptr;
  std::unique_ptr<eng::Engine> engine;
};

}  // namespace

TEST(FramePacerWait, SleepsToAnAbsoluteDeadlineAndSpinsOnlyTheLastMillisecond) {
  PacedRun r(false);
  for (int i = 0; i < 30; ++i) {
    r.clock->Work(0.004 + 0.001 * (i % 5));  // the frame's own work, uneven
    const long readsBefore = r.clock->reads;
    r.engine->RunFrame();
    // A few readings for the frame itself; the spin reads every kRead for at most about 1 ms.
    EXPECT_LT(r.clock->reads - readsBefore, static_cast<long>(0.0012 / kRead) + 20) << "frame " << i;
  }
  ASSERT_EQ(r.clock->deadlines.size(), 30u);
  EXPECT_TRUE(r.clock->sleeps.empty()) << "no relative sleeps, whose late wake-ups would add up";
  // The deadlines sit on one grid of slots, a millisecond before each slot's end.
  for (size_t i = 1; i < r.clock->deadlines.size(); ++i)
    EXPECT_NEAR(r.clock->deadlines[i] - r.clock->deadlines[i - 1], kSlot, 1e-9);
}

TEST(FramePacerWait, WhereVSyncPacesThePresentTheFramesAreNotHeldAgain) {
  PacedRun r(true);
  const double before = r.clock->Now();
  for (int i = 0; i < 30; ++i) {
    r.clock->Work(0.004);
    r.engine->RunFrame();
  }
  EXPECT_TRUE(r.clock->deadlines.empty());
  // Only the engine's own cap (9999 frames a second) is left.
  for (double s : r.clock->sleeps) EXPECT_LE(s, 1.0 / 9999.0 + 1e-9);
  EXPECT_LT(r.clock->Now() - before, 30 * 0.0045);
}
