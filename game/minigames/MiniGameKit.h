#pragma once
// What the five station puzzles of mode 3 share: their panels by number (k 0
// to 4, as the stations name them), the one hint object over them, and the
// question the monsters ask before they go for the player.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

class MngUI;

namespace minigames {

inline constexpr int kPanelCount = 5;
// The hint clip each panel plays on the shared hint object, by k.
inline constexpr std::array<const char*, kPanelCount> kHintClips{"RecycleBin", "WashingMachine", "Experiment", "Music",
                                                                 "ClickNumber"};

// Panel k's object (recycleBin, washingMachine, experiment, music, clickNumber);
// nullptr for a k outside 0..4 or a panel the scene does not have.
eng::Node* PanelOf(const MngUI& ui, int k);
// True while any of the five panels is open (its object active in the
// hierarchy), the completion overlay's 2 s included: the monsters leave the
// player alone meanwhile.
bool AnyOpen(const MngUI& ui);

// Shows the shared hint object and plays `clip` on it; hides it again. Both
// quietly do nothing in a scene without a hint. `from` is any node of the match.
void ShowHint(const eng::Node& from, const std::string& clip);
void HideHint(const eng::Node& from);
// A tap on a panel that hits none of its pieces: the wrong-tap sound.
void MissedTap();

// The tweens a panel has running: a panel that closes midway (the player
// died) kills them, so none of them completes the puzzle afterwards.
class PanelTweens {
 public:
  void Add(eng::TweenRef tween);
  void KillAll();

 private:
  std::vector<eng::TweenRef> running_;
};

}  // namespace minigames
