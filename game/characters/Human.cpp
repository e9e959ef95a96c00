/*
 * Plays a computer-controlled rival: it picks a destination suited to the match mode, hands it to
 * the path agent, and chooses again on arrival, after a contact or when stuck. Run is the hub that
 * the other methods return to, and it reads isPlay, itemHolding and levelPass to decide where to
 * go. Delayed steps are named timers, so a death or a finish can cancel them by name. isDie is
 * checked at the start of most actions, because contacts and timers can still arrive after death.
 */
#include "game/characters/Human.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Nickname.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerRenderer.h"
#include "game/match/MatchContext.h"
#include "game/match/PatrolPoints.h"
#include "game/match/Tags.h"
#include "game/match/Tool.h"
#include "game/objectives/Block.h"
#include "game/objectives/Capacitor.h"
#include "game/objectives/Center.h"
#include "game/shell/Sounds.h"
#include "game/shop/DataShop.h"
#include "game/stage/MngPool.h"
#include "game/stage/ZenMontain.h"

namespace {
constexpr float kArrived = 0.2f;       // remaining path distance that counts as there
constexpr float kChoiceBlock = 0.2f;   // no second choice within this after one
constexpr float kStartAreaY = 1.24f;   // the height the starting-area and arena points are given at
constexpr float kStationPlay = 3.0f;   // seconds a rival spends at a station
constexpr float kTurnToStrike = 0.2f;  // the turn towards a victim
// Fits the sword swing, whose downstroke key at 0.55 of the 0.6 s Attack comes at 0.33 s.
constexpr float kStrikeWait = 0.33f;   // from the swing to the hit
constexpr float kFinishRadius = 10.0f;
constexpr float kDropTime = 0.25f;
constexpr float kDeactivateDelay = 2.5f;
// Where a dropped item comes to rest, by what it is.
constexpr float kEggRestY = 0.52f, kBatteryRestY = 1.27f, kPinRestY = 0.986f;

// Any null along the way gives false, so callers may use the player without a check of their own
// once this is true.
bool IsPlayersArrowAt(const Player* player, const eng::Node* node) {
  return player && player->directorItem && node && player->directorItem->GetTarget() == node;
}
}  // namespace

// Joins the pool's list of rivals, which DropItem walks to send idle ones after a dropped item.
void Human::Awake() {
  Character::Awake();
  if (MngPool* pool = MatchContext::Of(node()).pool) pool->humans.push_back(this);
}

void Human::Init(int idx, int indexSkin, const std::string& name) {
  if (nickname) nickname->AddText(name);
  index = idx;
  // A yaw of exactly 0 is taken as not set and gets a random one; any other placed yaw is kept.
  if (node().LocalEulerAngles().y == 0.0f) node().SetLocalEulerAngles({0.0f, E().random.Range(0.0f, 360.0f), 0.0f});
  const MatchContext& match = MatchContext::Of(node());
  if (const DataShop* shop = match.dataShop) {
    const Outfit outfit = looks::DressRival(node(), skineds, anim, *shop, indexSkin, match.Settings().weapons);
    hat = outfit.hat;
  }
  // Set before Run, so the first walk already has the mode's speed.
  if (aiPath) aiPath->maxSpeed = SpeedForMode(match.mode);
  Run();
}

// A mode speed of 0 or less keeps the rival's own speedBegin. The integer Range leaves out its
// upper bound, so a speed of 5 with 3 steps gives 5, 6 or 7.
float Human::SpeedForMode(MatchMode mode) {
  const ModeSettings& m = SettingsOf(mode);
  if (m.rivalSpeed <= 0.0f) return speedBegin;
  return m.rivalSpeedSteps > 0 ? m.rivalSpeed + static_cast<float>(E().random.Range(0, m.rivalSpeedSteps))
                               : m.rivalSpeed;
}

// Only halts the agent; its destination stays. Run does not set canMove again, so whoever stops a
// living rival for a while must turn it back on, as the strike and EndMiniGame do.
void Human::StopMove() {
  if (aiPath) aiPath->canMove = false;
}

// --- choosing where to go ---

void Human::FindMonsters() {
  // Set even if the lookups give null, so they are made once. A route that is null then simply
  // yields no point in PatrolPoint.
  monstersFound_ = true;
  const MatchContext& match = Match();
  tallgrim_ = match.patrols.giant;
  nimmara_ = match.patrols.nimmara;
  skrawk_ = match.patrols.flyer;
}

// On false, out is left as it was, and the caller keeps its earlier destination.
bool Human::PatrolPoint(const PatrolPoints* patrol, float y, eng::Vec3& out) {
  if (!patrol || patrol->posItems.empty()) return false;
  out = patrol->Draw(y);
  return true;
}

// Items nobody has: not yet picked up at the centre, and neither carried nor headed for by any
// character, this one included. Modes with items other than eggs or batteries get an empty list.
std::vector<eng::Node*> Human::FreeItems() const {
  const MatchContext& match = Match();
  std::vector<eng::Node*> free;
  if (!match.pool) return free;
  const Center* center = match.bigMap ? match.bigMap->center : nullptr;
  auto consider = [&](eng::Node& item) {
    if (center && center->IsPickedUp(item)) return;
    for (const Character* c : match.characters)
      if (c->Carries(item) || c->Heads(item)) return;
    free.push_back(&item);
  };
  if (match.Settings().items == ItemKind::Egg)
    for (Block* b : match.pool->blocks) consider(b->node());
  else if (match.Settings().items == ItemKind::Battery)
    for (Capacitor* c : match.pool->capacitors) consider(c->node());
  return free;
}

void Human::Run() {
  if (isDie) return;
  if (!monstersFound_) FindMonsters();
  // Blocks Update from choosing again until WaitNextAction clears it after 0.2 s. Otherwise the
  // short remaining distance of the old path could set off another choice in the next frame.
  isNextAction = true;
  if (anim) anim->SetBool("run", true);
  MatchContext& match = Match();
  eng::Random& rng = E().random;
  const eng::Vec3 here = node().Position();
  eng::Vec3 dest = here;
  bool chosen = false;
  auto toCentre = [&] {
    const Center* center = match.bigMap ? match.bigMap->center : nullptr;
    if (!center) return;
    const eng::Vec3 c = center->node().Position();
    // Keeps the rival's own height, as the walk is only meant to change x and z.
    dest = {c.x, here.y, c.z};
    chosen = true;
  };
  if (!isPlay) {
    // Milling about in the starting area until the match begins.
    float x, z;
    if (match.Settings().arenaRivals) {
      x = rng.Range(-60.0f, 60.0f);
      z = rng.Range(-20.0f, 20.0f);
    } else {
      x = rng.Range(-10.0f, 10.0f) + match.Settings().rivalShiftX;
      z = 54.0f + rng.Range(-8.0f, 8.0f);
    }
    dest = {x, kStartAreaY, z};
    chosen = true;
  } else {
    switch (match.Settings().pursuit) {
      case Pursuit::Collect: {
        if (itemHolding) {
          toCentre();
          break;
        }
        // Its own old target counts as taken: it has just been there, or lost it.
        std::vector<eng::Node*> free = FreeItems();
        itemTarget = nullptr;
        std::vector<eng::Node*> reachable;
        for (eng::Node* n : free)
          if (std::find(outOfReach_.begin(), outOfReach_.end(), n) == outOfReach_.end()) reachable.push_back(n);
        // Items the rival got stuck on before are avoided while there is anything else. With A and
        // B free and A marked, only B can be drawn; with both marked, either can.
        const std::vector<eng::Node*>& pickFrom = reachable.empty() ? free : reachable;
        if (!pickFrom.empty()) {
          itemTarget = pickFrom[static_cast<size_t>(rng.Range(0, static_cast<int>(pickFrom.size())))];
          const eng::Vec3 p = itemTarget->Position();
          dest = {p.x, here.y, p.z};
          chosen = true;
        } else {
          // Nothing is free, so it wanders along a patrol route until a later choice finds an
          // item.
          chosen = PatrolPoint(tallgrim_, here.y, dest);
        }
        break;
      }
      case Pursuit::Strike: {
        const float x = rng.Range(-60.0f, 60.0f);
        const float z = rng.Range(-20.0f, 20.0f);
        dest = {x, kStartAreaY, z};
        chosen = true;
        break;
      }
      case Pursuit::Stations:
        chosen = PatrolPoint(nimmara_, here.y, dest);
        break;
      case Pursuit::Course:
        // Each value of levelPass is one leg of the course: three patrol routes in turn, then a
        // random spot around the finish house, then the house itself.
        switch (levelPass) {
          case 0:
            chosen = PatrolPoint(skrawk_, here.y, dest);
            break;
          case 1:
            chosen = PatrolPoint(tallgrim_, here.y, dest);
            break;
          case 2:
            chosen = PatrolPoint(nimmara_, here.y, dest);
            break;
          case 3:
            if (const eng::Node* house = match.bigMap ? match.bigMap->houseFinish : nullptr) {
              const eng::Vec3 h = house->Position();
              const float dx = rng.Range(-8.0f, 8.0f);
              const float dz = rng.Range(-8.0f, 8.0f);
              dest = {h.x + dx, here.y, h.z + dz};
              chosen = true;
            }
            break;
          default:
            // The course is run. Its last point may lie outside the finish
            // (an offset near a corner of the 16 x 16 square is over 10 from
            // the house), and a pin carried to the centre on the last leg
            // leaves the rival there: either way, keeping the destination
            // would hold it at a spot it has already reached, for good. It
            // heads for the house itself instead.
            if (const eng::Node* house = match.bigMap ? match.bigMap->houseFinish : nullptr) {
              const eng::Vec3 h = house->Position();
              dest = {h.x, here.y, h.z};
              chosen = true;
            }
            break;
        }
        // Counts up on every choice during play, even when the leg gave no point, so a missing
        // route is passed over at the next choice.
        levelPass += 1;
        break;
    }
    // Something in its hands outranks the destination chosen above, though the course leg has
    // already been counted.
    if (itemHolding) toCentre();
  }
  // With nothing chosen the agent keeps its previous destination.
  if (chosen && aiPath) aiPath->SetDestination(dest);
  Once("WaitNextAction", kChoiceBlock, [this] { WaitNextAction(); });
}

void Human::WaitNextAction() { isNextAction = false; }

void Human::Idle() {
  if (isDie) return;
  isNextAction = true;
  if (anim) anim->SetBool("run", false);
  Once("Run", E().random.Range(1.0f, 2.0f), [this] { Run(); });
  Once("WaitNextAction", kChoiceBlock, [this] { WaitNextAction(); });
}

// --- every frame ---

void Human::Update() {
  MatchContext& match = Match();
  // All three must hold: there is an agent, it has arrived, and the last choice is over 0.2 s old.
  if (aiPath && aiPath->RemainingDistance() <= kArrived && !isNextAction) {
    if (isDie) return;
    if (isPlay)
      Run();
    else
      Idle();
  }
  if (match.Settings().weapons) {
    if (isDie) {
      // Repeated every frame because a strike already under way when the rival died still sets
      // canMove to true when its timer fires.
      if (aiPath && aiPath->canMove) aiPath->canMove = false;
    } else if (isPlay && !(anim && anim->IsInState("Attack")) && !tweenerRotate) {
      // Not reached while the rival is turning or in its Attack state, so one strike is not
      // started on top of another.
      LookForVictim();
    }
  }
  if (match.Settings().finishHouse && !isWin && !isDie) Finish();
  WatchStand(E().time.deltaTime);
}

void Human::LookForVictim() {
  const float r = E().random.Range(-1.0f, 1.0f);
  // The reach is drawn anew on each call, between 1 and 3, so how close a victim must come varies
  // from frame to frame.
  eng::PhysicsWorld::Of(node()).OverlapSphere(node().Position(), 2.0f + r, layerEnemy, colliderEnemy);
  if (colliderEnemy.size() <= 1) return;  // its own collider is always found
  eng::Node* victim = nullptr;
  for (eng::Collider* c : colliderEnemy)
    if (Character::Of(c->node()) != this) {
      // Takes the first collider that is not this character's own, which need not be the nearest.
      victim = &c->node();
      break;
    }
  if (!victim) return;
  StopMove();
  const eng::Vec3 d = victim->Position() - node().Position();
  // Converts the direction to a yaw where +z is 0: a victim along +z gives -90 + 90 = 0, one along
  // +x gives 0 + 90 = 90.
  const float yaw = -std::atan2(d.z, d.x) * eng::kRad2Deg + 90.0f;
  // A handle instead of a pointer, because the victim may be gone by the time the turn and the
  // swing are over; Get is checked before the hit.
  eng::Handle<eng::Node> target = victim->GetHandle();
  tweenerRotate = eng::Tweens::Rotate(node(), {0.0f, yaw, 0.0f}, kTurnToStrike)
                      ->SetEase(eng::Ease::Linear)
                      ->SetTarget(this)
                      ->OnComplete([this, target] {
                        if (anim) anim->SetTrigger("attack");
                        Once("Run", kStrikeWait, [this] { Run(); });
                        // Due at the same moment as Run: that one picks the new destination, and
                        // this one lets the agent move again and lands the hit.
                        Once("Strike", kStrikeWait, [this, target] {
                          if (aiPath) aiPath->canMove = true;
                          if (isDie) return;
                          eng::Node* hit = target.Get();
                          Character* struck = hit ? Character::Of(*hit) : nullptr;
                          // Struck down by someone else in the meantime: one death is enough.
                          if (struck && !struck->isDie) struck->Die();
                        });
                      });
}

void Human::Finish() {
  MatchContext& match = Match();
  const eng::Node* house = match.bigMap ? match.bigMap->houseFinish : nullptr;
  if (!house || Tool::DistanceXZ(node().Position(), house->Position()) >= kFinishRadius) return;
  isWin = true;
  // The count is read before it goes up, so the first to finish gets 20, the second 19, and so on
  // down.
  levelRank = 20 - match.state->finishers;
  match.state->finishers += 1;
  match.state->SetLevel(StandingsRow(), levelRank);
  match.state->SortStandings();
  // Pending timers such as Run would otherwise start the running animation again and choose a new
  // destination in the middle of the dance.
  CancelAll();
  // It dances where it stands rather than sliding on to its spot.
  StopMove();
  if (anim) anim->SetBool("run", false);
  eng::Animator* a = anim;
  eng::Tweens::Rotate(node(), {0.0f, E().random.Range(0.0f, 360.0f), 0.0f}, 0.5f)
      ->SetEase(eng::Ease::Linear)
      ->SetTarget(this)
      ->OnComplete([a] {
        // The upper bound 7 is left out, giving Win1 to Win6. Play is used because the "win"
        // trigger only leads to Win1.
        if (a) a->Play("Win" + std::to_string(E().random.Range(1, 7)));
      });
}

void Human::WatchStand(float dt) {
  const eng::Vec3 here = node().Position();
  const bool going = isPlay && !isDie && !isWin && aiPath && aiPath->canMove && dt > 0.0f;
  // Measures the distance from where the stand began, not the speed, so a rival jostling about
  // within kStuckDistance still counts as standing. Leaving that circle, or not being under way at
  // all, starts the count afresh.
  if (!going || Tool::DistanceXZ(here, standAnchor_) > kStuckDistance) {
    standAnchor_ = here;
    standTime_ = 0.0f;
    return;
  }
  // Comparing whole multiples before and after makes this fire once per period. If kStuckTime were
  // 2, a step from 1.99 to 2.01 takes the floor from 0 to 1 and passes, while 2.01 to 2.03 does
  // not.
  const float before = standTime_;
  standTime_ += dt;
  longestStand = std::max(longestStand, standTime_);
  // Every kStuckTime of standing it chooses again; the stand itself keeps counting.
  if (std::floor(standTime_ / kStuckTime) == std::floor(before / kStuckTime)) return;
  stuckReplans += 1;
  // Has to come before Run, which reads this list and replaces itemTarget.
  if (itemTarget) outOfReach_.push_back(itemTarget);
  // Read before Run overwrites it, so the log names the place that could not be reached.
  const eng::Vec3 was = aiPath->Destination();
  char line[160];
  std::snprintf(line, sizeof line,
                "rival %d stood still %.1f s at (%.1f, %.1f) on its way to (%.1f, %.1f); it chooses again", index,
                static_cast<double>(standTime_), static_cast<double>(here.x), static_cast<double>(here.z),
                static_cast<double>(was.x), static_cast<double>(was.z));
  eng::Log::Info(line);
  // Taken before Run raises levelPass. Above 3 means the random spot by the house was already
  // handed out. The house then also replaces the centre as the goal of a rival that is still
  // carrying something.
  const bool courseRun = Match().Settings().pursuit == Pursuit::Course && levelPass > 3;
  Run();
  // At the end of the course nothing new is chosen: the house itself is the way out.
  if (courseRun && aiPath)
    if (const eng::Node* house = Match().bigMap ? Match().bigMap->houseFinish : nullptr)
      aiPath->SetDestination(house->Position());
}

// --- contacts ---

void Human::OnTriggerEnter(eng::Collider& other) {
  if (isDie) return;
  eng::Node& touched = other.node();
  const std::string& tag = touched.tag;
  const MatchContext& match = Match();
  if (tag == tag::kItem) {
    if (match.Settings().items == ItemKind::Station)
      PlayStation(touched);
    else if (match.Settings().items != ItemKind::None)
      TakeItem(touched);
  } else if (tag == tag::kCenter) {
    DeliverHeld();
  } else if (tag == tag::kRank) {
    PassCheckpoint(touched);
  }
}

void Human::OnTriggerStay(eng::Collider& other) {
  // Covers an item that comes into its hands while it already stands in the centre, where no new
  // enter event would follow.
  if (!isDie && other.node().tag == tag::kCenter) DeliverHeld();
}

void Human::TakeItem(eng::Node& item) {
  if (itemHolding || !MayPickUp(item)) return;
  MatchContext& match = Match();
  PutOnBack(item, match.Settings().carryBase, 10.0f);
  // Hands and target are updated before the calls below, because the choices they set off depend
  // on who holds and seeks what.
  itemHolding = &item;
  itemTarget = nullptr;
  if (IsPlayersArrowAt(match.player, &item)) match.player->SetTargetAgain();
  // Whoever was heading for it chooses again at once, also when the arrow pointed at it.
  ReplanRivalsHeadingFor(item);
  Run();
}

void Human::DeliverHeld() {
  // Contact with the centre repeats while the rival stays there, so arriving with empty hands is
  // normal and does nothing.
  if (!itemHolding || Match().Settings().delivery == Delivery::None) return;
  // Out of its hands first: the delivery may end the match, and the end reads who carries what.
  eng::Node* item = itemHolding;
  itemHolding = nullptr;
  Deliver({item});
}

void Human::PlayStation(eng::Node& zone) {
  if (itemHolding) return;
  StopMove();
  if (anim) anim->SetBool("run", false);
  // The zone is not carried; holding it marks the rival as busy. The station is switched off so
  // nobody else can play it. EndMiniGame leaves it off, while DropItem turns it back on if the
  // rival dies first.
  itemHolding = &zone;
  eng::Node* station = zone.Parent();
  if (station) station->SetActive(false);
  Player* player = Match().player;
  if (IsPlayersArrowAt(player, station) || IsPlayersArrowAt(player, &zone)) player->SetTargetAgain();
  Once("EndMiniGame", kStationPlay, [this] { EndMiniGame(); });
}

void Human::EndMiniGame() {
  MatchContext& match = Match();
  eng::Node* zone = itemHolding;
  // Emptied before Run, which would otherwise send the rival to the centre.
  itemHolding = nullptr;
  if (aiPath) aiPath->canMove = true;
  bool allDone = false;
  if (zone) {
    const std::string& name = zone->Name();
    // The zone's name carries the station kind as a single digit: "3" marks kind 3, while "5" or
    // "12" only logs an error.
    const bool kind = name.size() == 1 && name[0] >= '0' && name[0] <= '4';
    if (kind)
      allDone = match.state->MarkFound(name[0] - '0');
    else
      eng::Log::Error("station zone \"" + name + "\" names no station kind; no tick is set");
  }
  if (allDone) {
    if (match.guide) match.guide->node().SetActive(false);
    match.state->Win();
  }
  Run();
}

// --- death ---

void Human::Die() {
  // Makes a second call do nothing, so the sound, the drop and the memberDied signal happen once
  // per death.
  if (isDie) return;
  sound::Play(Sfx::Death);
  if (anim) anim->SetTrigger("die");
  itemTarget = nullptr;
  node().layer = InvisibleLayer();
  isDie = true;
  MatchContext& match = MatchContext::Of(node());
  Player* player = match.player;
  if (match.Settings().killsEndMatch) {
    if (tweenerRotate) tweenerRotate->Kill();
    tweenerRotate.reset();
    if (IsPlayersArrowAt(player, &node())) player->SetTargetAgain();
    Cancel("Run");
    Cancel("Idle");
    bool anyAlive = false;
    // isDie is already set above, so this rival does not count itself as a survivor.
    for (const Character* c : match.characters)
      if (c->IsRival() && !c->isDie) anyAlive = true;
    if (!anyAlive) match.state->Win();
  } else if (itemHolding) {
    DropItem();
  }
  StopMove();
  // Falling takes the first 0.8 s of the Die animation, which leaves the body lying in view for
  // about 1.7 s before the node is switched off.
  if (!IsPending("Disable"))
    Once("Disable", kDeactivateDelay, [this] {
      node().SetActive(false);
      MatchState& state = *MatchContext::Of(node()).state;
      state.SetOut(StandingsRow(), true);  // a rival who is gone sorts last
      if (MatchContext::Of(node()).Settings().standings) state.SortStandings();
    });
  // Sent last, so listeners find the rival marked dead and its item already dropped.
  match.state->memberDied.Emit(index);
}

void Human::DropItem() {
  MatchContext& match = MatchContext::Of(node());
  // Needs a held item, which Die checks before calling.
  eng::Node& item = *itemHolding;
  // Cleared first, so the rivals sent off at the end no longer find the item in this one's hands.
  itemHolding = nullptr;
  if (anim) anim->SetBool("holding", false);
  // A played station's zone stays in its station; only carried items fall back to the ground.
  if (match.Settings().items != ItemKind::Station) {
    if (match.itemParent) item.SetParent(match.itemParent, true);
    // Keeps the yaw and levels the other two angles, so an item tilted on the rival's back lands
    // upright.
    eng::Tweens::Rotate(item, {0.0f, item.EulerAngles().y, 0.0f}, kDropTime)
        ->SetEase(eng::Ease::Linear)
        ->SetTarget(&item);
  }
  auto fall = [&item](float y) {
    eng::Tweens::MoveY(item, y, kDropTime)->SetEase(eng::Ease::Linear)->SetTarget(&item);
  };
  auto* col = item.GetComponent<eng::Collider>();
  switch (match.Settings().items) {
    case ItemKind::Egg:
      // With its collider on again the item can be touched, and so picked up by someone else.
      if (col) col->SetEnabled(true);
      fall(kEggRestY);
      break;
    case ItemKind::Battery:
      if (col) col->SetEnabled(true);
      item.SetLocalScale({0.4f, 1.6f, 0.4f});
      fall(kBatteryRestY);
      break;
    case ItemKind::Station:
      // The station being played comes back for everybody.
      if (eng::Node* station = item.Parent()) station->SetActive(true);
      // Left running, the timer would turn canMove back on for a dead rival.
      Cancel("EndMiniGame");
      break;
    case ItemKind::Pin: {
      // The pin's own trigger, wherever its collider sits.
      if (match.pool)
        for (Pin* pin : match.pins)
          if (&pin->node() == &item && pin->col) col = pin->col;
      if (col) col->SetEnabled(true);
      fall(kPinRestY);
      break;
    }
    case ItemKind::None:
      break;
  }
  Player* player = match.player;
  const Center* center = match.bigMap ? match.bigMap->center : nullptr;
  if (center && IsPlayersArrowAt(player, &center->node())) player->SetTargetAgain();
  // A copy, so the loop does not depend on the pool's list staying unchanged while the rivals
  // choose.
  const std::vector<Human*> rivals = match.pool ? match.pool->humans : std::vector<Human*>{};
  // Only living rivals with empty hands and no target are sent off; the rest keep their errand.
  // They choose one after another, so once one has drawn the dropped item, the next sees it as
  // taken.
  for (Human* h : rivals)
    if (h != this && !h->isDie && !h->Holds() && !h->Seeks()) h->Run();
}
