#include "game/characters/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tween.h"
#include "game/characters/Nickname.h"
#include "game/characters/PlayerRenderer.h"
#include "game/match/Joystick.h"
#include "game/match/Mng.h"
#include "game/match/MngLogic.h"
#include "game/match/MngUI.h"
#include "game/match/Tool.h"
#include "game/match/UIPlay.h"
#include "game/monsters/ZenMontain.h"
#include "game/results/Win.h"
#include "game/shell/MngSound.h"
#include "game/shell/PrefKeys.h"

namespace {
// Moves from a by min(1, t) of the shortest signed difference towards b.
float Blend(float a, float b, float t) {
  float d = b - a;
  d -= 360.0f * std::floor(d / 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return a + std::min(1.0f, t) * d;
}
}  // namespace

void Player::Start() {
  if (MngLogic::levelNew) speed = 12.0f;
}

void Player::Init() {
  if (renderers) {
    anim = renderers->anim;
    renderers->Dress(*this);
  }
  if (nickname) nickname->AddText(prefs::Nickname().Get());
  if (rb) rb->useGravity = true;
}

void Player::SetAnimRun(bool isRun) {
  if (anim) anim->SetBool("run", isRun);
  if (!MngSound::ins) return;
  if (isRun) MngSound::ins->PlaySoundRun(1);
  else MngSound::ins->StopSoundRun();
}

void Player::BoostSpeed() {
  isBoostSpeed = true;
  speed = 20.0f;
}

eng::Vec3 Player::CheckpointFor(int mode) {
  if (mode == 4) return {-15.9f, 1.27f, 54.0f};
  if (mode == 1) return {-19.0f, 1.27f, 38.3f};
  return {0.0f, 1.27f, 54.0f};
}

void Player::ReturnToCheckpoint() {
  const eng::Vec3 at = CheckpointFor(MngLogic::indexMode);
  if (rb) rb->Teleport(at);
  else node().SetPosition(at);
  if (eng::Node* pivot = camera ? camera->Parent() : nullptr) pivot->SetLocalEulerAngles({20.0f, 180.0f, 0.0f});
}

void Player::Update() {
  MngLogic* logic = Mng::ins ? Mng::ins->logic : nullptr;
  if (!logic || !logic->isPlay) return;
  const float dt = E().time.deltaTime;
  UIPlay* hud = Mng::ins->ui ? Mng::ins->ui->uiPlay : nullptr;
  const bool stickHeld = hud && hud->joystickLeft && hud->joystickLeft->node().ActiveInHierarchy();
  if (stickHeld) Steer(dt);
  if (isTapRight) DragCamera(dt);
  if (MngLogic::indexMode != 3) MagnetAndFinish(dt);
  if (stickHeld || isTapRight) CheckObs();
}

void Player::Steer(float dt) {
  UIPlay* hud = Mng::ins->ui->uiPlay;
  const bool revivePanelUp = Mng::ins->ui->revive && Mng::ins->ui->revive->ActiveInHierarchy();
  if (!revivePanelUp) {
    const float c = node().LocalEulerAngles().y;
    const float p = camera && camera->Parent() ? camera->Parent()->LocalEulerAngles().y : 0.0f;
    const float j = hud->joystickLeft->dir ? hud->joystickLeft->dir->LocalEulerAngles().z : 0.0f;
    node().SetLocalEulerAngles({0.0f, Blend(c, p - j, 5.0f * dt), 0.0f});
  }
  const float y = node().LocalEulerAngles().y * 3.1415927f / 180.0f;
  const eng::Vec3 pos = node().Position();
  node().SetPosition({pos.x + dt * speed * std::sin(y), pos.y, pos.z + dt * speed * std::cos(y)});
  // Walls hold the move now, so this frame's probes, camera and picture see
  // the character in front of them.
  if (rb) rb->Settle();
}

void Player::DragCamera(float dt) {
  const float half = Mng::ins->ui && Mng::ins->ui->uiPlay ? Mng::ins->ui->uiPlay->halfWidth : E().screen.width * 0.5f;
  for (const eng::Touch& t : E().input.Touches())
    if (t.position.x > half) {
      touch = t;
      break;
    }
  angleXCamera = std::clamp(angleTapRightBegin.x + speedRotate.y * (posTapRightBegin.y - touch.position.y), -90.0f, 90.0f);
  const float yawAim = angleTapRightBegin.y - speedRotate.x * (posTapRightBegin.x - touch.position.x);
  if (eng::Node* pivot = camera ? camera->Parent() : nullptr) {
    const eng::Vec3 cur = pivot->LocalEulerAngles();
    pivot->SetLocalEulerAngles({Blend(cur.x, angleXCamera, 5.0f * dt), Blend(cur.y, yawAim, 5.0f * dt), 0.0f});
  }
  if (angleXCamera == 90.0f || angleXCamera == -90.0f) {
    // Dragging past the limit is forgotten, so reversing acts at once.
    posTapRightBegin.y = touch.position.y;
    angleTapRightBegin.x = angleXCamera;
  }
}

void Player::MagnetAndFinish(float dt) {
  const eng::Vec3 me = node().Position();
  eng::PhysicsWorld::Of(node()).OverlapSphere(me, isMagnet ? 10.0f : 3.0f, layerItem, colTmp);
  const float k = std::min(1.0f, 5.0f * dt);
  for (eng::Collider* c : colTmp) {
    eng::Node& n = c->node();
    const eng::Vec3 p = n.Position();
    n.SetPosition({p.x + (me.x - p.x) * k, p.y, p.z + (me.z - p.z) * k});
  }
  MngLogic* logic = Mng::ins->logic;
  if (MngLogic::indexMode != 4 || isWin || levelRank <= 10 || !logic->bigMap || !logic->bigMap->houseFinish) return;
  if (Tool::DistanceXZ(me, logic->bigMap->houseFinish->Position()) >= 7.0f) return;
  levelRank = 20 - logic->countPlayerWin;
  logic->countPlayerWin += 1;
  logic->SortRank();
  isWin = true;
  if (UIPlay* hud = Mng::ins->ui->uiPlay) {
    hud->isTap = false;
    hud->LeftUp();
  }
  const float r = E().random.Range(0.0f, 360.0f);
  eng::Animator* a = anim;
  const int dance = E().random.Range(1, 7);
  eng::Tweens::Rotate(node(), {0.0f, r, 0.0f}, 0.5f)
      ->SetEase(eng::Ease::Linear)
      ->SetTarget(&node())
      ->OnComplete([a, dance] {
        if (a) a->Play("Win" + std::to_string(dance));
      });
  if (Mng::ins->ui->win) Mng::ins->ui->win->Init();
}

void Player::CheckObs() {
  if (!objCheckObs) return;
  const eng::Vec3 half = objCheckObs->LocalScale() * 0.5f;
  eng::PhysicsWorld::Of(node()).OverlapBox(objCheckObs->Position(), half, objCheckObs->Rotation(), obsLayer, tmpColObs,
                                           false);
  if (!tmpColObs.empty() && speedTmp == -1.0f) {
    speedTmp = speed;
    speed = 10.0f;
  } else if (tmpColObs.empty() && speedTmp != -1.0f) {
    speed = speedTmp;
    speedTmp = -1.0f;
  }
}
