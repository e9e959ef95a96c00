#pragma once
// The completion overlay of the station puzzles (MngUI.completeMini): a solved
// panel calls Init, the overlay plays for 2 s, then End closes the panel,
// ticks its item on the HUD and, with the fifth tick, wins the match.
#include "engine/core/Component.h"

namespace eng {
class LegacyClip;
class Node;
}  // namespace eng

class CompleteMiniGame : public eng::Component {
 public:
  static constexpr float kShowTime = 2.0f;  // scaled seconds from Init to End
  eng::LegacyClip* anim = nullptr;          // the overlay's animation, replayed from the start by each Init
  int index = 0;                            // the panel k that called Init last

  // Panel k (0..4) is solved. Every call schedules its own End: a panel that
  // reports completion twice gets two, each with the same effects.
  void Init(int index);
  // Closes panel k and the overlay, points the arrow anew, ticks item k and
  // calls the victory once all five ticks show.
  void End(int index);
  // The match is lost under the overlay: it goes without ticking anything,
  // and the ends still waiting are dropped.
  void Close();

  // Called by the panels: the match's overlay (MngUI.completeMini) is told
  // that panel k is solved; an error line in a scene without one.
  static void Solved(const eng::Node& from, int index);
};
