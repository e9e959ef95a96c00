#pragma once
// The flying patrol monster. It flies between its patrol points (its own list
// in the race, the mode's item places elsewhere), chases whoever comes within
// distanceChase and kills within distanceAttack, hidden or not. It never
// shows the puzzled marker and plays no kill sound; what its voice plays is
// the scene's choice, the game only sets its volume and mute.
//
// Without its animator or path agent, or with fewer than two points to fly
// between, it stays where it is and hunts nobody (one error line).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/monsters/Monster.h"

class Skrawk : public Monster {
 public:
  // The item places it flies between outside the race (ground x, z); nullptr:
  // the data folder's "ItemPos".
  const std::vector<eng::Vec2>* dataPosItem = nullptr;

  Skrawk() : Monster("Run", 3.5f) {}

 private:
  bool TryBegin() override;
  std::string NotBegunReason() const override;
  void HuntPlayer(Character& player, float d, const MatchContext& match) override;
  void HuntRival(Character& rival, float d) override;
  void Patrol() override { Run(); }
  void Arrived() override { Idle(); }
  size_t PointCount() const override;
  eng::Vec3 Point(int index) const override;

  bool OwnList() const;
  void Run();
  void Idle();
};
