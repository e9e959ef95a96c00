#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace eng {
// Until the SDL backend lands the game can only run headless.
std::unique_ptr<Platform> CreateDesktopPlatform(const WindowOptions&) {
  Log::Error("desktop backend not built yet");
  return nullptr;
}
}  // namespace eng
