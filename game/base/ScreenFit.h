#pragma once
// The panels' frames are laid out for a 16:9 screen; the canvas scales with
// the screen's width, so on a wider screen a frame would overflow the height.
// Each panel shrinks its frame by this factor when it first shows.
#include "engine/core/Node.h"

// 1 / ((width / height) / 1.7777778): 1 on 16:9, smaller on wider screens.
float ScreenFitFactor(int width, int height);
// Scales `frame` to (f, f, 1) for the running engine's screen.
void FitToScreen(eng::Node& frame);
