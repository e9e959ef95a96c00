#pragma once
// A door that keeps opening and closing for as long as it lives: up to local
// height 17.5 over 0.25 s, 4 s open, down to 8.78 over 0.25 s, 1.5 s shut. It
// runs on scaled time, so it stands still while the game is paused.
#include "engine/core/Component.h"

class Door : public eng::Component {
 public:
  static constexpr float kOpenHeight = 17.5f;
  static constexpr float kClosedHeight = 8.78f;
  static constexpr float kMoveTime = 0.25f;
  static constexpr float kOpenTime = 4.0f;
  static constexpr float kClosedTime = 1.5f;

  void Start() override;

 private:
  void Open();
  void Close();
};
