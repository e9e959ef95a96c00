#pragma once
// The puzzle of the music box and the number pad: one key of N blinks; three
// taps on the blinking key solve it. A tap on any other key is ignored. After
// each of the first two correct taps another key, never the one just tapped,
// starts blinking.
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class LegacyClip;
class Node;
}  // namespace eng

class BlinkPuzzle : public eng::Component {
 public:
  static constexpr int kTapsToSolve = 3;
  std::vector<eng::LegacyClip*> flickers;  // the blinking of each key
  std::vector<eng::Node*> whites;          // the glow of each key, hidden once it is tapped
  std::vector<eng::Node*> buttons;         // the key buttons (taps made by code)
  int indexTap;                            // the key to tap
  int countTap = 0;                        // correct taps so far

  void Start() override;       // the first opening shows the hint
  void Play(int index);        // the button of key `index`
  eng::Node* NextTap() const;  // the blinking key's button
  int Keys() const { return keys_; }

 protected:
  BlinkPuzzle(int keys, int firstKey, int panel) : indexTap(firstKey), keys_(keys), panel_(panel) {}

 private:
  int keys_;
  int panel_;
};
