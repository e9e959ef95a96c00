#include "game/objectives/Coin.h"

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"

void Coin::Init(eng::Vec2 pos) {
  node().SetEulerAngles({0.0f, E().random.Range(0.0f, 360.0f), 0.0f});
  node().SetPosition({pos.x, node().Position().y, pos.y});
}

void Coin::Update() {
  const float yaw = node().EulerAngles().y + 130.0f * E().time.deltaTime;
  node().SetEulerAngles({0.0f, yaw, 0.0f});
}
