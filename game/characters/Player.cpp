#include "game/characters/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "game/characters/Nickname.h"
#include "game/characters/PlayerRenderer.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/match/SwipeLook.h"
#include "game/match/Tool.h"
#include "game/monsters/ZenMontain.h"
#include "game/results/Win.h"
#include "game/shell/MngSound.h"
#include "game/shell/PrefKeys.h"

void Player::Start() {
  if (kLevelNew) speed = 12.0f;
}

void Player::Init() {
  if (renderers) {
    anim = renderers->anim;
    const Outfit outfit = renderers->Dress(node());
    hat = outfit.hat;
    weapon = outfit.weapon;
  }
  if (nickname) nickname->AddText(prefs::Nickname().Get());
  if (rb) rb->useGravity = true;
}

void Player::SetAnimRun(bool isRun) {
  if (anim) anim->SetBool("run", isRun);
  if (!MngSound::ins) return;
  if (isRun)
    MngSound::ins->PlaySoundRun(1);
  else
    MngSound::ins->StopSoundRun();
}

void Player::BoostSpeed() {
  isBoostSpeed = true;
  speed = 20.0f;
}

eng::Vec3 Player::CheckpointFor(MatchMode mode) {
  const eng::Vec2 ground = SettingsOf(mode).playerStart.value_or(kPenStart);
  return {ground.x, 1.27f, ground.y};
}

void Player::ReturnToCheckpoint() {
  const eng::Vec3 at = CheckpointFor(MatchContext::Of(node()).mode);
  if (rb)
    rb->Teleport(at);
  else
    node().SetPosition(at);
  if (eng::Node* pivot = camera ? camera->Parent() : nullptr) pivot->SetLocalEulerAngles({20.0f, 180.0f, 0.0f});
}

void Player::Update() {
  const MatchContext& match = MatchContext::Of(node());
  if (!match.isPlay) return;
  const float dt = E().time.deltaTime;
  const bool stickHeld = match.move.Held();
  const bool looking = match.look && match.look->isTapRight;
  if (stickHeld) Steer(dt, match.move.Angle());
  if (match.Settings().magnet) MagnetAndFinish(dt);
  if (stickHeld || looking) CheckObs();
}

void Player::Steer(float dt, float stickAngle) {
  const MatchContext& match = MatchContext::Of(node());
  const bool revivePanelUp = match.ui && match.ui->revive && match.ui->revive->ActiveInHierarchy();
  if (!revivePanelUp) {
    const float c = node().LocalEulerAngles().y;
    const float p = camera && camera->Parent() ? camera->Parent()->LocalEulerAngles().y : 0.0f;
    node().SetLocalEulerAngles({0.0f, Tool::BlendAngle(c, p - stickAngle, 5.0f * dt), 0.0f});
  }
  const float y = node().LocalEulerAngles().y * 3.1415927f / 180.0f;
  const eng::Vec3 pos = node().Position();
  node().SetPosition({pos.x + dt * speed * std::sin(y), pos.y, pos.z + dt * speed * std::cos(y)});
  // Walls hold the move now, so this frame's probes, camera and picture see
  // the character in front of them.
  if (rb) rb->Settle();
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
  MatchContext& match = MatchContext::Of(node());
  if (!match.Settings().finishHouse || isWin || levelRank <= 10 || !match.bigMap || !match.bigMap->houseFinish) return;
  if (Tool::DistanceXZ(me, match.bigMap->houseFinish->Position()) >= 7.0f) return;
  levelRank = 20 - match.countPlayerWin;
  match.countPlayerWin += 1;
  match.SortRank();
  isWin = true;
  match.ReleaseStick();
  const float r = E().random.Range(0.0f, 360.0f);
  eng::Animator* a = anim;
  const int dance = E().random.Range(1, 7);
  eng::Tweens::Rotate(node(), {0.0f, r, 0.0f}, 0.5f)
      ->SetEase(eng::Ease::Linear)
      ->SetTarget(&node())
      ->OnComplete([a, dance] {
        if (a) a->Play("Win" + std::to_string(dance));
      });
  if (match.ui && match.ui->win) match.ui->win->Init();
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
