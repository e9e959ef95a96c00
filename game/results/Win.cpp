#include "game/results/Win.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "game/match/FollowCamera.h"
#include "game/match/Mng.h"
#include "game/match/MngLogic.h"

void Win::Init() {
  MngLogic* logic = Mng::ins ? Mng::ins->logic : nullptr;
  if (!logic || !logic->isPlay) return;
  E().time.timeScale = 0.0f;
  logic->isPlay = false;
  if (eng::Camera* cam = eng::Camera::Main()) cam->node().SetParent(nullptr, true);
  if (logic->followCamera) logic->followCamera->Stop();
  opened_ = true;
  node().SetActive(true);
}
