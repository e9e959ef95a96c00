#pragma once
// The game scene's root: reaches the three match managers for everybody.
#include "engine/core/Component.h"

class MngLogic;
class MngUI;
class MngPool;

class Mng : public eng::Component {
 public:
  MngLogic* logic = nullptr;
  MngUI* ui = nullptr;
  MngPool* pool = nullptr;
  static Mng* ins;  // the live instance; set when created, cleared when destroyed

  void Awake() override;
  void OnDestroy() override;  // also writes "Time offline"
};
