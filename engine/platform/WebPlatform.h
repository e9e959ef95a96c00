#pragma once
// The browser backend (built with emscripten only): a full-page canvas with a
// WebGL 2 context for the GL ES 3 renderer, touch, mouse and keys through
// emscripten's html5 events, Web Audio sound, and the frame run on the
// browser's animation frame, which paces it. A hidden tab is the app in the
// background. Every commit of the preference store is copied to IndexedDB.
#include <memory>

#include "engine/platform/Platform.h"

namespace eng {

class Engine;

// Returns nullptr, with an error log line and the page's "no WebGL 2"
// message, when the browser cannot make a WebGL 2 context.
std::unique_ptr<Platform> CreateWebPlatform();

// Hands the engine to the browser: every animation frame runs one engine
// frame until the engine quits. Returns at once (the browser calls back);
// the engine lives until then.
void RunOnAnimationFrames(std::unique_ptr<Engine> engine);

}  // namespace eng
