#include "engine/audio/AudioDevice.h"
#include "engine/platform/Platform.h"

namespace eng {
namespace {

// No window, GL or sound: input comes only from tests and scripts.
class HeadlessPlatform final : public Platform {
 public:
  void PollEvents(Engine&) override {}
  AudioDevice& Audio() override { return audio_; }
  bool IsHeadless() const override { return true; }

 private:
  SilentAudioDevice audio_;
};

}  // namespace

std::unique_ptr<Platform> CreateHeadlessPlatform() { return std::make_unique<HeadlessPlatform>(); }

}  // namespace eng
