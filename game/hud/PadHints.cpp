/*
 * Sets the badges on the first update, whatever state they were built in, and afterwards only on a
 * change.
 */
#include "game/hud/PadHints.h"

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"

void PadHints::Update() {
  const eng::Input& in = E().input;
  const bool show = in.PadCount() > 0 && in.LastSource() == eng::InputSource::Pad;
  if (set_ && show == showing_) return;
  set_ = true;
  showing_ = show;
  for (eng::Node* n : hints)
    if (n) n->SetActive(show);
}
