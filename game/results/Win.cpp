#include "game/results/Win.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "game/match/FollowCamera.h"
#include "game/match/MatchContext.h"
#include "game/shell/MngSound.h"

void Win::Init() {
  MatchContext& match = MatchContext::Of(node());
  if (!match.isPlay) return;
  E().time.timeScale = 0.0f;
  match.isPlay = false;
  if (eng::Camera* cam = eng::Camera::Main()) cam->node().SetParent(nullptr, true);
  if (match.followCamera) match.followCamera->Stop();
  opened_ = true;
  waited_ = 0.0f;
  if (MngSound::ins) MngSound::ins->StopSoundRun();
  node().SetActive(true);
  eng::Log::Info("match: victory; the victory panel is open");
}

void Win::Update() {
  if (waited_ < 0.0f) return;
  waited_ += E().time.unscaledDeltaTime;
  if (waited_ < 3.0f) return;
  waited_ = -1.0f;
  if (noThanks) noThanks->SetActive(true);
}

void Win::NoThanks() {
  if (MngSound::ins) MngSound::ins->PlaySound(0);
  E().time.timeScale = 1.0f;
  E().scenes.LoadScene("Gameplay", MatchConfig{MatchContext::Of(node()).mode});
}
