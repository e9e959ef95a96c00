#pragma once
// The settings panel's content, in its two uses: the home screen's settings
// (music, sound, nickname, close, the left-handed switch) and the match's
// pause panel (music, sound, resume, home, the left-handed switch).
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

class Setting;

namespace content {

// The panel under `parent` (a node of a canvas), inactive until its scene
// shows it. At home the scene wires `Setting::home` (what close shows again).
Setting& BuildSettingPanel(eng::Node& parent, bool inMatch);
// The match's pause panel on its own canvas above the HUD and the puzzles,
// with Escape and the loss of focus pausing the match.
Setting& BuildPausePanel(eng::Scene& scene);

}  // namespace content
