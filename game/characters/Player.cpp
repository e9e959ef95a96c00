/*
 * Turns the match's stick input into heading and movement, and trigger contacts into pick-ups,
 * deliveries, checkpoints and coins. Update steps the lava sequence first, then the crouch, the
 * steering, the item pull with its finish test, and the obstacle probe. The carried stack
 * itemHoldings ties the parts together: TouchItem fills it, DeliverStack empties it, the lava
 * sequence hides and shows it, and the arrow's target depends on its size plus what is delivered
 * and what rivals hold or seek. Counts, pause holds and the outcome go through the state in
 * MatchContext. Init takes the animator from the renderer; animation calls are skipped while anim
 * is null.
 */
#include "game/characters/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "game/base/NicknameRules.h"
#include "game/base/PrefKeys.h"
#include "game/camera/SwipeLook.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Nickname.h"
#include "game/characters/PlayerRenderer.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/match/Tags.h"
#include "game/match/Tool.h"
#include "game/objectives/Block.h"
#include "game/objectives/Capacitor.h"
#include "game/objectives/Center.h"
#include "game/objectives/EffectPar.h"
#include "game/objectives/Item.h"
#include "game/services/MaxController.h"
#include "game/shell/MngSound.h"
#include "game/shell/Sounds.h"
#include "game/stage/MngPool.h"
#include "game/stage/ZenMontain.h"

namespace {
constexpr float kLavaWait = 2.0f;  // real seconds frozen, before and after the return
constexpr float kStrikeDelay = 0.3f;
constexpr float kDeactivateDelay = 2.5f;
}  // namespace

void Player::Awake() {
  Character::Awake();
  // Publishes the arrow through the match context, so directorItem has to be assigned before Awake
  // runs.
  MatchContext::Of(node()).guide = directorItem;
}

void Player::Start() {
  // Replaces whatever speed was set before Start, including one from BoostSpeed.
  if (kLevelNew) speed = 12.0f;
}

void Player::Init() {
  if (renderers) {
    anim = renderers->anim;
    const Outfit outfit = renderers->Dress(node());
    hat = outfit.hat;
    weapon = outfit.weapon;
  }
  if (nickname) nickname->AddText(nickname::Clean(prefs::Nickname().Get()));
  if (rb) rb->useGravity = true;
}

void Player::SetAnimRun(bool isRun) {
  if (anim) anim->SetBool("run", isRun);
  if (!MngSound::ins) return;
  if (isRun)
    MngSound::ins->PlaySoundRun(Sfx::RunLoop);
  else
    MngSound::ins->StopSoundRun();
}

void Player::BoostSpeed() {
  isBoostSpeed = true;
  speed = 20.0f;
}

eng::Vec3 Player::CheckpointFor(MatchMode mode) {
  // The 2D ground point maps its y to world z; the height is the same for all modes.
  const eng::Vec2 ground = SettingsOf(mode).playerStart.value_or(kPenStart);
  return {ground.x, 1.27f, ground.y};
}

void Player::ReturnToCheckpoint() {
  const eng::Vec3 at = CheckpointFor(MatchContext::Of(node()).mode);
  if (rb)
    rb->Teleport(at);
  else
    node().SetPosition(at);
  // Steer reads this pivot's yaw, so after the return the stick is interpreted relative to 180
  // degrees.
  if (eng::Node* pivot = camera ? camera->Parent() : nullptr) pivot->SetLocalEulerAngles({20.0f, 180.0f, 0.0f});
}

int Player::StandingsRow() const { return MatchState::kPlayerRow; }

void Player::Update() {
  // Runs ahead of the Playing check and on unscaled time, because the sequence holds the match
  // paused and must still count down to release that hold.
  if (InLava()) StepLava(E().time.unscaledDeltaTime);
  const MatchContext& match = MatchContext::Of(node());
  if (!match.Playing()) return;
  const float dt = E().time.deltaTime;
  const bool stickHeld = match.move.Held();
  const bool looking = match.look && match.look->isTapRight;
  // Comes before Steer, so a crouch ends in the same frame in which the stick starts to move the
  // player.
  FollowHide(stickHeld);
  if (stickHeld) Steer(dt, match.move.Angle());
  if (match.Settings().magnet) MagnetAndFinish(dt);
  if (stickHeld || looking) CheckObs();
}

void Player::Hide() {
  hideHeld_ = true;
  const MatchContext& match = MatchContext::Of(node());
  // At once, so the press and the crouch fall in the same frame.
  if (match.Playing()) FollowHide(match.move.Held());
}

void Player::StopHiding() {
  hideHeld_ = false;
  // With hideHeld_ already false the crouch ends whatever the argument says, and no Playing check
  // delays it.
  FollowHide(false);
}

void Player::FollowHide(bool moving) {
  const bool crouch = hideHeld_ && !moving && !isDie && !InLava();
  if (crouch == crouching_) return;
  crouching_ = crouch;
  // Only the changes are written: whatever else set the flag keeps it until then.
  isHide = crouch;
  if (anim) anim->SetBool("hide", crouch);
  if (crouch) sound::Play(Sfx::Hide);
}

void Player::Steer(float dt, float stickAngle) {
  const MatchContext& match = MatchContext::Of(node());
  // Under the revive offer the player keeps its heading.
  if (!match.state->Pause().Holds(PauseReason::Revive)) {
    const float c = node().LocalEulerAngles().y;
    const float p = camera && camera->Parent() ? camera->Parent()->LocalEulerAngles().y : 0.0f;
    // The target heading is the pivot's yaw minus the stick angle: yaw 180 and stick 90 aim at 90
    // degrees. The blend weight grows with frame time, 0.1 for a 0.02 s frame.
    node().SetLocalEulerAngles({0.0f, Tool::BlendAngle(c, p - stickAngle, 5.0f * dt), 0.0f});
  }
  const float y = node().LocalEulerAngles().y * 3.1415927f / 180.0f;
  const eng::Vec3 pos = node().Position();
  // Moves along the heading reached so far, not straight along the stick, so a sharp change of
  // direction runs in a curve. At 90 degrees, speed 12 and a 0.02 s frame, x grows by 0.24 and z
  // stays.
  node().SetPosition({pos.x + dt * speed * std::sin(y), pos.y, pos.z + dt * speed * std::cos(y)});
  // Walls hold the move now, so this frame's probes, camera and picture see
  // the character in front of them.
  if (rb) rb->Settle();
}

void Player::MagnetAndFinish(float dt) {
  const eng::Vec3 me = node().Position();
  eng::PhysicsWorld::Of(node()).OverlapSphere(me, isMagnet ? 10.0f : 3.0f, layerItem, colTmp);
  // The share of the remaining ground distance an item covers this frame, 0.1 for 0.02 s. The cap
  // at 1 keeps a long frame from throwing items past the player; their height is left alone.
  const float k = std::min(1.0f, 5.0f * dt);
  for (eng::Collider* c : colTmp) {
    eng::Node& n = c->node();
    const eng::Vec3 p = n.Position();
    n.SetPosition({p.x + (me.x - p.x) * k, p.y, p.z + (me.z - p.z) * k});
  }
  MatchContext& match = MatchContext::Of(node());
  // isWin makes the finish count once, as this test runs again each frame the player stays near
  // the house. A levelRank of 10 or less does not qualify yet.
  if (!match.Settings().finishHouse || isWin || levelRank <= 10 || !match.bigMap || !match.bigMap->houseFinish) return;
  if (Tool::DistanceXZ(me, match.bigMap->houseFinish->Position()) >= 7.0f) return;
  // Reads finishers before it is raised: the first one home gets 20, the second 19. SetLevel has
  // to store the value before the standings are sorted.
  levelRank = 20 - match.state->finishers;
  match.state->finishers += 1;
  match.state->SetLevel(StandingsRow(), levelRank);
  match.state->SortStandings();
  isWin = true;
  match.state->stickReleased.Emit(true);
  const float r = E().random.Range(0.0f, 360.0f);
  eng::Animator* a = anim;
  // The upper bound is exclusive, as the index draw in SetTargetAgain also relies on, so this
  // gives 1 to 6. The dance starts when the half-second turn completes.
  const int dance = E().random.Range(1, 7);
  eng::Tweens::Rotate(node(), {0.0f, r, 0.0f}, 0.5f)
      ->SetEase(eng::Ease::Linear)
      ->SetTarget(&node())
      ->OnComplete([a, dance] {
        if (a) a->Play("Win" + std::to_string(dance));
      });
  match.state->Win();
}

void Player::CheckObs() {
  if (!objCheckObs) return;
  const eng::Vec3 half = objCheckObs->LocalScale() * 0.5f;
  eng::PhysicsWorld::Of(node()).OverlapBox(objCheckObs->Position(), half, objCheckObs->Rotation(), obsLayer, tmpColObs,
                                           false);
  // speedTmp doubles as the slowed flag. Without the -1 test, a second frame at the obstacle would
  // save 10 as the normal speed; with it, 12 drops to 10 and comes back as 12 once the box is
  // clear. Update calls this while the stick is held or the view is being dragged, so a player at
  // rest keeps its current state.
  if (!tmpColObs.empty() && speedTmp == -1.0f) {
    speedTmp = speed;
    speed = 10.0f;
  } else if (tmpColObs.empty() && speedTmp != -1.0f) {
    speed = speedTmp;
    speedTmp = -1.0f;
  }
}

bool Player::Carries(const eng::Node& item) const {
  return std::find(itemHoldings.begin(), itemHoldings.end(), &item) != itemHoldings.end();
}

void Player::OnTriggerEnter(eng::Collider& other) {
  eng::Node& touched = other.node();
  const std::string& tag = touched.tag;
  if (tag == tag::kItem)
    TouchItem(touched);
  else if (tag == tag::kCenter)
    DeliverStack();
  else if (tag == tag::kRank)
    PassCheckpoint(touched);
  else if (tag == tag::kCoin)
    TakeCoin(touched);
}

void Player::TouchItem(eng::Node& item) {
  MatchContext& match = MatchContext::Of(node());
  if (match.Settings().items == ItemKind::Station) {
    TouchStation(item);
    return;
  }
  if (MayPickUp(item)) {
    const ModeSettings& mode = match.Settings();
    // Taken before the push, so the first item sits at carryBase and the third two carrySteps
    // above it.
    const float n = static_cast<float>(itemHoldings.size());
    PutOnBack(item, mode.carryBase + eng::Vec3(0.0f, n * mode.carryStep, 0.0f), 45.0f);
    itemHoldings.push_back(&item);
    sound::Play(Sfx::PickUp);
    // The item must already be on the stack here: the new target is chosen by asking who carries
    // what and by counting the stack.
    if (directorItem && directorItem->GetTarget() == &item) TargetAfterPickUp();
  }
  // Runs even when the item was not picked up.
  ReplanRivalsHeadingFor(item);
}

void Player::TouchStation(eng::Node& zone) {
  MatchContext& match = MatchContext::Of(node());
  match.state->stickReleased.Emit(false);
  // The touched zone is a child of its station, and the whole station goes, even when there is no
  // UI to open a game.
  if (eng::Node* station = zone.Parent()) station->SetActive(false);
  MngUI* ui = match.ui;
  if (!ui) return;
  eng::Node* const games[] = {ui->recycleBin, ui->washingMachine, ui->experiment, ui->music, ui->clickNumber};
  const std::string& name = zone.Name();
  // The zone's name is the index into games: "3" opens music. Checking for a single digit from 0
  // to 4 keeps the index inside the array; a null entry opens nothing.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '4') {
    if (eng::Node* game = games[name[0] - '0']) game->SetActive(true);
  } else {
    eng::Log::Error("station zone \"" + name + "\" names no mini-game");
  }
}

void Player::DeliverStack() {
  if (itemHoldings.empty()) return;
  sound::Play(Sfx::Delivery);
  // Counted before the move below, which leaves the stack empty.
  MatchContext::Of(node()).state->countItemPicked += static_cast<int>(itemHoldings.size());
  // Taken out first: the centre's victory call may already read the stack.
  const std::vector<eng::Node*> stack = std::move(itemHoldings);
  itemHoldings = {};
  Deliver(stack);
}

void Player::TakeCoin(eng::Node& coin) {
  coin.SetActive(false);
  MatchContext::Of(node()).state->coinPicked += 1;
  MngPool* pool = MatchContext::Of(node()).pool;
  if (EffectPar* effect = pool ? pool->GetEffCoin() : nullptr) {
    // The coin is inactive by now but its position is still readable; the coin counts even when no
    // effect is available.
    effect->node().SetPosition(coin.Position());
    effect->Init();
  }
}

void Player::OnCollisionEnter(eng::Collision& hit) {
  // A further lava contact during the sequence is ignored; otherwise it would restart the wait.
  if (hit.node && hit.node->tag == tag::kLava && !InLava()) EnterLava();
}

void Player::EnterLava() {
  MatchContext& match = MatchContext::Of(node());
  match.state->Pause().Hold(PauseReason::LavaFreeze);
  if (rb) rb->useGravity = false;
  match.state->stickReleased.Emit(false);
  if (match.look) match.look->End();
  if (anim) anim->SetTrigger("die");
  // The items are hidden but stay in itemHoldings, so the player still carries them and StepLava
  // can show them again.
  for (eng::Node* item : itemHoldings) item->SetActive(false);
  timer = 0.0f;
  lavaStep_ = LavaStep::Frozen;
  eng::Log::Info("match: the player fell into lava; back to the checkpoint");
}

void Player::StepLava(float unscaledDt) {
  timer += unscaledDt;
  if (timer < kLavaWait) return;
  timer = 0.0f;
  // The wait runs twice: after about 2 s the player is moved and its gravity and items return,
  // after about 4 s the pause hold is released and control comes back.
  if (lavaStep_ == LavaStep::Frozen) {
    ads::ShowInterstitial();
    if (anim) {
      anim->SetBool("run", false);
      anim->SetTrigger("revive");
    }
    ReturnToCheckpoint();
    if (rb) rb->useGravity = true;
    for (eng::Node* item : itemHoldings) item->SetActive(true);
    lavaStep_ = LavaStep::BackAtCheckpoint;
    return;
  }
  MatchContext::Of(node()).state->Pause().Release(PauseReason::LavaFreeze);
  lavaStep_ = LavaStep::None;
}

void Player::Attack() {
  if (anim) anim->SetTrigger("attack");
  sound::Play(Sfx::Swing);
  // The hit is tested when the delay ends, so it counts who stands in the probe box then, not at
  // the press.
  Once("Strike", kStrikeDelay, [this] { Strike(); });
}

void Player::Strike() {
  if (!objFindEnemy) return;
  // The probe's local scale is multiplied by the player's x scale, which presumes uniform scaling:
  // a probe 2 wide on a player scaled 1.5 gives a half extent of 1.5.
  const eng::Vec3 half = objFindEnemy->LocalScale() * 0.5f * node().LocalScale().x;
  eng::PhysicsWorld::Of(node()).OverlapBox(objFindEnemy->Position(), half, objFindEnemy->Rotation(), layerEnemy,
                                           colliderEnemy);
  if (colliderEnemy.empty()) return;
  // One swing fells at most one rival, as just the first collider found is considered.
  Character* victim = Character::Of(colliderEnemy.front()->node());
  if (!victim || !victim->IsRival()) return;
  sound::Play(Sfx::Hit);
  victim->Die();
  // In the fight a struck rival adds to the same counter as delivered items.
  MatchContext::Of(node()).state->countItemPicked += 1;
}

void Player::Die() {
  sound::Play(Sfx::Death);
  speed = 0.0f;
  isDie = true;
  MatchContext& match = MatchContext::Of(node());
  // Slot 0 is the player's; rivals use 1 to 9.
  match.state->memberDied.Emit(0);
  if (anim) anim->SetTrigger("die");
  // The pending check keeps a second call from scheduling another deactivation.
  if (!IsPending("Disable")) Once("Disable", kDeactivateDelay, [this] { node().SetActive(false); });
  // Picks among the sounds from DeathCry to DeathCryHigh inclusive, so the death cries must stay
  // contiguous in the enum.
  sound::Play(static_cast<Sfx>(E().random.Range(ToIndex(Sfx::DeathCry), ToIndex(Sfx::DeathCryHigh) + 1)));
  eng::Log::Info("match: the player was caught");
  match.state->Lose();
  if (match.Settings().weapons) node().layer = InvisibleLayer();
}

void Player::Revive() {
  if (anim) anim->SetBool("run", false);
}

bool Player::IsCandidate(const eng::Node& item) const {
  const MatchContext& match = MatchContext::Of(node());
  const Center* center = match.bigMap ? match.bigMap->center : nullptr;
  if (center && center->IsPickedUp(item)) return false;
  // Asks who carries the item, not who walks to it, so one a rival is heading for still qualifies.
  for (const Character* c : match.characters)
    if (c->Carries(item)) return false;
  return true;
}

template <class T>
eng::Node* Player::NearestCandidate(const std::vector<T*>& list, bool activeOnly) const {
  const eng::Vec3 me = node().Position();
  eng::Node* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (T* obj : list) {
    eng::Node& n = obj->node();
    // activeOnly replaces the candidate test instead of adding to it: stations are judged by being
    // active, since a touched one is switched off.
    if (activeOnly ? !n.ActiveInHierarchy() : !IsCandidate(n)) continue;
    const float d = Tool::DistanceXZ(n.Position(), me);
    if (d < bestDistance) {
      bestDistance = d;
      best = &n;
    }
  }
  return best;
}

int Player::RivalsThat(bool (Character::*what)() const) const {
  int n = 0;
  // The call through the member pointer is still virtual, so a rival answers with its own Holds or
  // Seeks.
  for (const Character* c : MatchContext::Of(node()).characters)
    if (c->IsRival() && (c->*what)()) ++n;
  return n;
}

void Player::TargetAfterPickUp() {
  MatchContext& match = MatchContext::Of(node());
  const MngPool* pool = match.pool;
  const Center* center = match.bigMap ? match.bigMap->center : nullptr;
  if (!pool || !center || !directorItem) return;
  eng::Node* next = nullptr;
  switch (match.Settings().items) {
    case ItemKind::Egg:
      next = NearestCandidate(pool->blocks);
      break;
    case ItemKind::Battery:
      next = NearestCandidate(pool->capacitors);
      break;
    case ItemKind::Pin:
      next = NearestCandidate(match.pins);
      break;
    default:
      return;
  }
  // Carried, delivered and rival-sought items together. With a deliveryTarget of 5, two carried,
  // one delivered and two sought leave nothing to fetch, so the arrow turns to the centre.
  const int claimed =
      static_cast<int>(itemHoldings.size() + center->itemPickedUps.size()) + RivalsThat(&Character::Seeks);
  if (claimed == match.Settings().deliveryTarget || !next) next = &center->node();
  directorItem->SetTarget(next);
}

void Player::SetTargetAgain() {
  MatchContext& match = MatchContext::Of(node());
  const MngPool* pool = match.pool;
  if (!pool || !directorItem) return;
  if (match.Settings().guide == Guide::RandomRival) {
    // Collected first so that the random index covers living rivals alone; with none left the
    // arrow keeps its old target.
    std::vector<Character*> alive;
    for (Character* c : match.characters)
      if (c->IsRival() && !c->isDie) alive.push_back(c);
    if (alive.empty()) return;
    directorItem->SetTarget(&alive[static_cast<size_t>(E().random.Range(0, static_cast<int>(alive.size())))]->node());
    return;
  }
  const Center* center = match.bigMap ? match.bigMap->center : nullptr;
  if (!center) return;
  const int carried = static_cast<int>(itemHoldings.size() + center->itemPickedUps.size());
  const int target = match.Settings().guideCount;
  eng::Node* next = nullptr;
  // When the player's, the delivered and the rivals' held items reach guideCount, next stays null
  // and the arrow falls back to the centre.
  if (carried + RivalsThat(&Character::Holds) != target) {
    // Batteries and pins also send the arrow to the centre once rivals are walking to all the
    // rest; eggs and stations do not use this test.
    const bool allSought = carried + RivalsThat(&Character::Seeks) == target;
    switch (match.Settings().items) {
      case ItemKind::Egg:
        next = NearestCandidate(pool->blocks);
        break;
      case ItemKind::Battery:
        next = allSought ? nullptr : NearestCandidate(pool->capacitors);
        break;
      case ItemKind::Station:
        next = NearestCandidate(pool->items, true);
        break;
      case ItemKind::Pin:
        next = allSought ? nullptr : NearestCandidate(match.pins);
        break;
      case ItemKind::None:
        break;
    }
  }
  directorItem->SetTarget(next ? next : &center->node());
}
