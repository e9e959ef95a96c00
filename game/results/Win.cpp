#include "game/results/Win.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "game/match/FollowCamera.h"
#include "game/match/MatchContext.h"

void Win::Init() {
  MatchContext& match = MatchContext::Of(node());
  if (!match.isPlay) return;
  E().time.timeScale = 0.0f;
  match.isPlay = false;
  if (eng::Camera* cam = eng::Camera::Main()) cam->node().SetParent(nullptr, true);
  if (match.followCamera) match.followCamera->Stop();
  opened_ = true;
  node().SetActive(true);
}
