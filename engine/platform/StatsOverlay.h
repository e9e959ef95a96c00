#pragma once
// The live frame figures (F3 in a windowed run): a small panel at the top left
// on its own canvas in the persistent scene, made the first time it is shown
// so runs that never ask for it keep their scene tree as it was.
#include "engine/core/Handle.h"

namespace eng {

class Engine;
class Node;
class Text;

class StatsOverlay {
 public:
  // Render phase, before drawing: F3 pressed this frame shows or hides the
  // panel; while shown its text follows the recent frames a few times a second.
  void BeforeDraw(Engine& engine);
  bool Shown() const { return shown_; }

 private:
  void Build(Engine& engine);
  Handle<Node> node_;
  Text* text_ = nullptr;
  bool shown_ = false;
  double lastRefreshMs_ = -1e9;
};

}  // namespace eng
