/*
 * Places a coin at a random yaw and spins it by 130 degrees per second.
 */
#include "game/objectives/Coin.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"

void Coin::Init(eng::Vec2 pos) {
  yaw_ = E().random.Range(0.0f, 360.0f);
  Turn();
  node().SetPosition({pos.x, node().Position().y, pos.y});
}

void Coin::Update() {
  // Wrapping at 360 keeps the angle small however long the coin spins.
  yaw_ = std::fmod(yaw_ + 130.0f * E().time.deltaTime, 360.0f);
  Turn();
}

void Coin::Turn() {
  if (spin)
    spin->SetLocalEulerAngles({0.0f, yaw_, 0.0f});
  else
    node().SetEulerAngles({0.0f, yaw_, 0.0f});
}
