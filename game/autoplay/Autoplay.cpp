#include "game/autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/base/ScreenSplit.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/hud/Boosters.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/match/Tags.h"
#include "game/match/Tool.h"
#include "game/minigames/MiniGames.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/objectives/Block.h"
#include "game/objectives/Capacitor.h"
#include "game/objectives/Center.h"
#include "game/objectives/Item.h"
#include "game/results/Win.h"
#include "game/services/HouseAds.h"
#include "game/services/MaxController.h"
#include "game/stage/MngPool.h"
#include "game/stage/ZenMontain.h"

namespace {
constexpr float kThumbReach = 110.0f;   // pixels from the stick's base: pushed all the way
constexpr float kCornerReached = 1.2f;  // a path corner this close is passed
constexpr float kRepathAge = 0.5f;      // seconds a path is followed before it is planned again
// The player's swing lands 0.3 s after the press, on a box from 0.3 to 2.3
// ahead and 1 to each side; a rival's body reaches a little beyond.
constexpr float kSwingDelay = 0.3f, kSwingNear = 0.0f, kSwingFar = 2.5f, kSwingWide = 1.2f;
constexpr float kAttackPause = 0.6f;        // between two presses of it
constexpr float kStuckTime = 1.0f;          // the player's own stand watch: this long ...
constexpr float kStuckDistance = 0.4f;      // ... within this distance ...
constexpr float kDetourTime = 0.6f;         // ... and it steps sideways this long
constexpr size_t kDeliverAtOnce = 3;        // items carried before it heads for the centre
constexpr float kContestedPenalty = 15.0f;  // an item a rival is walking to counts as this much further
constexpr float kDanger = 6.0f;             // a rival that can still strike is fled within this
constexpr float kFollow = 6.0f;             // how close it follows a rival to the stations
constexpr int kTapFinger = 9002;            // the finger that taps the station puzzles and the booster popup
constexpr float kBoosterRetry = 1.0f;       // unpaused seconds after a booster's tap before the popup is closed
constexpr float kVideoWait = 3.0f;          // real seconds the bot waits for a video to load before it taps
// The hunting monsters: an item this close to one's chase range counts as
// this much further, and within kFleeMargin of that range the run bends away.
constexpr float kHunterMargin = 3.0f, kHunterPenalty = 40.0f;
constexpr float kFleeMargin = 5.0f, kFleeWeight = 2.5f;

struct Hunter {
  eng::Vec3 at;
  float chase, attack;
};

// The monsters that hunt whoever comes near (the giants and the flyer), where they are now.
std::vector<Hunter> Hunters(const MatchContext& match) {
  std::vector<Hunter> out;
  if (!match.logic) return out;
  for (const Tallgrim* t : {match.logic->tallgrim, match.logic->nimmara})
    if (t && t->node().ActiveInHierarchy()) out.push_back({t->node().Position(), t->distanceChase, t->distanceAttack});
  if (const Skrawk* s = match.logic->skrawk; s && s->node().ActiveInHierarchy())
    out.push_back({s->node().Position(), s->distanceChase, s->distanceAttack});
  return out;
}

bool NearHunter(const std::vector<Hunter>& hunters, const eng::Vec3& at) {
  return std::any_of(hunters.begin(), hunters.end(),
                     [&](const Hunter& h) { return Tool::DistanceXZ(at, h.at) < h.chase + kHunterMargin; });
}

// The walkable ground of a map for the player's own planning: the map's
// ground and obstacles, with every lava surface raised into a wall, since
// lava (harmless to the rivals' agents) throws the player back to the start.
eng::NavGeometry PlayerGround(const eng::Node& map) {
  eng::LayerMask solid;
  for (const int l : {layer::kGround, layer::kObstacle}) solid = solid | eng::LayerMask::Of(l);
  eng::NavGeometry g = eng::NavMesh::CollectGeometry(map, solid);
  std::vector<eng::BoxCollider*> boxes;
  map.GetComponentsInChildren<eng::BoxCollider>(boxes, true);
  for (const eng::BoxCollider* b : boxes) {
    if (b->node().tag != tag::kLava) continue;
    const eng::Mat4 at = b->node().LocalToWorld() * glm::translate(eng::Mat4(1.0f), b->center);
    g.AddBox(at, {b->size.x * 0.5f, 4.0f, b->size.z * 0.5f});
  }
  return g;
}
}  // namespace

const char* Autoplay::Name(Ending e) {
  switch (e) {
    case Ending::None:
      return "running";
    case Ending::Victory:
      return "victory";
    case Ending::Clock:
      return "clock";
    case Ending::Death:
      return "death";
    case Ending::Halted:
      return "halted";
  }
  return "?";
}

const char* Autoplay::Name(Booster b) {
  switch (b) {
    case Booster::None:
      return "none";
    case Booster::Speed:
      return "speed";
    case Booster::Time:
      return "time";
    case Booster::Magnet:
      return "magnet";
  }
  return "?";
}

std::optional<Autoplay::Booster> Autoplay::BoosterNamed(const std::string& name) {
  for (Booster b : {Booster::None, Booster::Speed, Booster::Time, Booster::Magnet})
    if (name == Name(b)) return b;
  return std::nullopt;
}

MatchContext* Autoplay::Match() const {
  // Its own scene when that is a match (tests), else the scene on show (the program).
  for (eng::Scene* s : {node().GetScene(), E().scenes.Active()}) {
    if (!s) continue;
    MatchContext* m = s->FindModule<MatchContext>();
    if (m && m->player) return m;
  }
  return nullptr;
}

void Autoplay::Restart(MatchContext& match) {
  scene_ = match.player->node().GetScene();
  sceneId_ = scene_ ? scene_->Id() : 0;
  outcome_ = Outcome{};
  outcome_.mode = match.mode;
  sinceEnd_ = 0.0f;
  thumbDown_ = false;  // the old scene's touches went with it
  path_.clear();
  mesh_.reset();
  meshChosen_ = false;
  still_ = detour_ = attackWait_ = 0.0f;
  boosterTaps_ = 0;
  sinceBoosterTap_ = 0.0f;
  anchor_ = match.player->node().Position();
}

Autoplay::Outcome Autoplay::Current() const {
  Outcome o = outcome_;
  MatchContext* match = Match();
  if (!match || !match->pool) return o;
  o.stuckReplans = 0;
  o.longestStand = 0.0f;
  for (const Human* h : match->pool->humans) {
    o.stuckReplans += h->stuckReplans;
    o.longestStand = std::max(o.longestStand, h->longestStand);
  }
  const Player& player = *match->player;
  const ModeSettings& mode = match->Settings();
  if (mode.deliveryTarget > 0) {
    const Center* center = match->bigMap ? match->bigMap->center : nullptr;
    const size_t delivered = center ? center->itemPickedUps.size() : 0;
    o.detail = "delivered " + std::to_string(delivered) + "/" + std::to_string(mode.deliveryTarget) + ", player " +
               std::to_string(match->state->countItemPicked);
  }
  if (mode.killsEndMatch) {
    int alive = 0;
    for (const Human* h : match->pool->humans) alive += h->isDie ? 0 : 1;
    o.detail = "rivals alive " + std::to_string(alive) + ", struck by the player " +
               std::to_string(match->state->countItemPicked);
  } else if (mode.items == ItemKind::Station && match->hud) {
    int ticks = 0;
    for (const eng::Node* t : match->hud->tickFindItem) ticks += t && t->ActiveSelf() ? 1 : 0;
    o.detail = "stations " + std::to_string(ticks) + "/5";
  } else if (mode.finishHouse) {
    o.detail += std::string(", finished: player ") + (player.isWin ? "yes" : "no") + ", rivals " +
                std::to_string(match->state->finishers - (player.isWin ? 1 : 0));
  }
  return o;
}

void Autoplay::EarlyUpdate() {
  MatchContext* match = Match();
  if (!match) return;
  const eng::Scene* shown = match->player->node().GetScene();
  if (shown != scene_ || (shown && shown->Id() != sceneId_)) Restart(*match);
  if (Ended()) {
    Release();
    sinceEnd_ += E().time.unscaledDeltaTime;
    if (quitAfterEnd >= 0.0f && sinceEnd_ >= quitAfterEnd) E().Quit();
    return;
  }
  // A match that could not be set up will never play: that is the end of it, at once.
  if (match->state->SetUpRefused()) {
    CheckEnd(*match);
    return;
  }
  if (CloseInterstitial()) return;
  if (AnswerBoosters(*match)) return;
  CheckEnd(*match);
  if (Ended() || !match->Playing()) {
    Release();
    return;
  }
  const float dt = E().time.deltaTime;
  outcome_.matchSeconds += dt;
  attackWait_ -= dt;
  const MngUI* ui = match->ui;
  bool miniGameOpen = false;
  if (ui)
    for (const eng::Node* panel : {ui->recycleBin, ui->washingMachine, ui->experiment, ui->music, ui->clickNumber})
      miniGameOpen = miniGameOpen || (panel && panel->ActiveInHierarchy());
  const bool paused = match->state->Pause().Paused();
  if (miniGameOpen && !paused) {
    // A puzzle is up: the thumb leaves the stick and a finger taps the
    // button that moves the puzzle on, down one frame and up the next. The
    // next tap waits until the finger is gone: the UI takes the release (the
    // click) only after this frame's updates.
    Release();
    if (const eng::Touch* tap = E().input.FindTouch(kTapFinger)) {
      if (tap->phase != eng::TouchPhase::Ended && tap->phase != eng::TouchPhase::Canceled)
        E().input.QueueTouchUp(kTapFinger, tap->position);
    } else if (const auto at = minigames::NextTapPoint(*ui)) {
      E().input.QueueTouchDown(kTapFinger, *at);
    }
    return;
  }
  eng::Vec3 goal;
  if (miniGameOpen || paused || !ChooseGoal(*match, goal)) {
    Release();
    return;
  }
  const Player& player = *match->player;
  const eng::Vec3 me = player.node().Position();
  // The player's own stand watch: pressed into a corner, it steps aside.
  if (Tool::DistanceXZ(me, anchor_) > kStuckDistance) {
    anchor_ = me;
    still_ = 0.0f;
  } else if (thumbDown_) {
    still_ += dt;
  }
  eng::Vec3 to = Waypoint(*match, me, goal) - me;
  to.y = 0.0f;
  if (const float n = glm::length(to); n > 1e-3f) to /= n;
  // A monster close to chasing range bends the run away from it, more the closer it is:
  // the player outruns a chase, so keeping out of reach is what keeps it alive.
  for (const Hunter& h : Hunters(*match)) {
    eng::Vec3 away = me - h.at;
    away.y = 0.0f;
    const float d = glm::length(away);
    const float reach = h.chase + kFleeMargin;
    if (d >= reach || d < 1e-3f) continue;
    to += away / d * (kFleeWeight * std::min(1.0f, (reach - d) / (reach - h.attack)));
  }
  float yaw = std::atan2(to.x, to.z) * eng::kRad2Deg;
  if (still_ > kStuckTime && detour_ <= 0.0f) {
    detour_ = kDetourTime;
    detourYaw_ = yaw + (E().random.Range(0, 2) == 0 ? 90.0f : -90.0f);
    still_ = 0.0f;
    path_.clear();
  }
  if (detour_ > 0.0f) {
    detour_ -= dt;
    yaw = detourYaw_;
  }
  const eng::Node* pivot = player.camera ? player.camera->Parent() : nullptr;
  const float pivotYaw = pivot ? pivot->LocalEulerAngles().y : 0.0f;
  // The player turns to (pivot yaw - stick angle): the stick angle that makes it face `yaw`.
  Push(pivotYaw - yaw);
  if (thumbDown_ && heldFrames_ > 3 && !match->move.Held()) Release();  // the HUD let go of the stick
}

bool Autoplay::CloseInterstitial() {
  HouseAds* ads = MaxController::ins ? MaxController::ins->node().GetComponent<HouseAds>() : nullptr;
  if (!ads || !ads->Showing() || ads->ShowingRewarded()) return false;
  Release();
  if (const eng::Touch* tap = E().input.FindTouch(kTapFinger)) {
    if (tap->phase != eng::TouchPhase::Ended && tap->phase != eng::TouchPhase::Canceled)
      E().input.QueueTouchUp(kTapFinger, tap->position);
    return true;
  }
  // The close control shows once the advert's countdown allows it.
  const eng::Node* close = ads->closeButton;
  const auto* rect = close && close->ActiveInHierarchy() ? close->GetComponent<eng::RectTransform>() : nullptr;
  if (rect) {
    eng::Vec2 corners[4];
    rect->WorldCorners(corners);
    E().input.QueueTouchDown(kTapFinger, (corners[0] + corners[2]) * 0.5f);
  }
  return true;
}

bool Autoplay::AnswerBoosters(MatchContext& match) {
  eng::Node* shown = match.ui ? match.ui->boosters : nullptr;
  const Boosters* popup = shown && shown->ActiveInHierarchy() ? shown->GetComponent<Boosters>() : nullptr;
  if (!popup || boosterTaps_ < 0) return false;
  Release();
  // An advert on screen holds the game paused: its end is waited for.
  if (match.state->Pause().Paused()) return true;
  // The last tap's finger lifts first (the click comes with the release).
  if (const eng::Touch* tap = E().input.FindTouch(kTapFinger)) {
    if (tap->phase != eng::TouchPhase::Ended && tap->phase != eng::TouchPhase::Canceled)
      E().input.QueueTouchUp(kTapFinger, tap->position);
    return true;
  }
  sinceBoosterTap_ += E().time.unscaledDeltaTime;
  if (boosterTaps_ > 0 && sinceBoosterTap_ < kBoosterRetry) return true;
  // A person waits a moment for the video to be there (the network loads it
  // as the match opens), though not for ever.
  const MaxController* ads = MaxController::ins;
  if (boosterTaps_ == 0 && booster != Booster::None && ads && !ads->no_ads && !ads->IsRewardedAdLoaded() &&
      sinceBoosterTap_ < kVideoWait)
    return true;
  eng::Node* button = popup->close;
  if (boosterTaps_ == 0) {
    eng::Node* chosen = booster == Booster::Speed    ? popup->speed
                        : booster == Booster::Time   ? popup->time
                        : booster == Booster::Magnet ? popup->magnet
                                                     : nullptr;
    if (chosen && chosen->ActiveInHierarchy())
      button = chosen;
    else if (booster != Booster::None)
      eng::Log::Info(std::string("autoplay: this match offers no ") + Name(booster) + " booster; the popup is closed");
  }
  const auto* rect = button ? button->GetComponent<eng::RectTransform>() : nullptr;
  if (!rect) {
    eng::Log::Error("autoplay: the booster popup has no button to tap; it is left alone");
    boosterTaps_ = -1;
    return false;
  }
  if (button != popup->close) eng::Log::Info(std::string("autoplay: takes the ") + Name(booster) + " booster");
  eng::Vec2 corners[4];
  rect->WorldCorners(corners);
  E().input.QueueTouchDown(kTapFinger, (corners[0] + corners[2]) * 0.5f);
  ++boosterTaps_;
  sinceBoosterTap_ = 0.0f;
  return true;
}

void Autoplay::CheckEnd(MatchContext& match) {
  const MngUI* ui = match.ui;
  const Player& player = *match.player;
  Ending e = Ending::None;
  if (match.state->SetUpRefused())
    e = Ending::Halted;
  else if (ui && ui->win && ui->win->Opened())
    e = Ending::Victory;
  else if (player.isDie)
    e = Ending::Death;
  else if (ui && ui->revive && ui->revive->ActiveSelf())
    e = Ending::Clock;
  else if (!match.Playing() && outcome_.matchSeconds > 0.0f)
    e = VictoryReached(match) ? Ending::Victory : Ending::Halted;  // a scene without its panels
  if (e == Ending::None) return;
  outcome_ = Current();
  outcome_.ending = e;
  if (match.state->SetUpRefused()) outcome_.detail = "the match was not set up: " + match.state->Refusal();
  if (onEnd) onEnd(outcome_);
}

bool Autoplay::VictoryReached(const MatchContext& match) {
  const ModeSettings& mode = match.Settings();
  const Center* center = match.bigMap ? match.bigMap->center : nullptr;
  if (center && mode.deliveryTarget > 0 && center->itemPickedUps.size() >= static_cast<size_t>(mode.deliveryTarget))
    return true;
  if (match.player->isWin) return true;
  if (mode.killsEndMatch && match.pool)
    return std::all_of(match.pool->humans.begin(), match.pool->humans.end(), [](const Human* h) { return h->isDie; });
  if (mode.items == ItemKind::Station && match.hud && !match.hud->tickFindItem.empty())
    return std::all_of(match.hud->tickFindItem.begin(), match.hud->tickFindItem.end(),
                       [](const eng::Node* t) { return t && t->ActiveSelf(); });
  return false;
}

bool Autoplay::ChooseGoal(MatchContext& match, eng::Vec3& goal) {
  switch (match.Settings().pursuit) {
    case Pursuit::Collect:
      return CollectGoal(match, goal);
    case Pursuit::Strike:
      return FightGoal(match, goal);
    case Pursuit::Stations:
      return StationGoal(match, goal);
    case Pursuit::Course: {
      const eng::Node* house = match.bigMap ? match.bigMap->houseFinish : nullptr;
      if (!house || match.player->isWin) return false;
      goal = house->Position();
      return true;
    }
  }
  return false;
}

bool Autoplay::CollectGoal(MatchContext& match, eng::Vec3& goal) {
  const Player& player = *match.player;
  const Center* center = match.bigMap ? match.bigMap->center : nullptr;
  if (!match.pool || !center) return false;
  std::vector<eng::Node*> items;
  if (match.Settings().items == ItemKind::Egg)
    for (Block* b : match.pool->blocks) items.push_back(&b->node());
  else
    for (Capacitor* c : match.pool->capacitors) items.push_back(&c->node());
  const eng::Vec3 me = player.node().Position();
  const std::vector<Hunter> hunters = Hunters(match);
  const eng::Node* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const eng::Node* item : items) {
    if (!item->ActiveInHierarchy() || center->IsPickedUp(*item)) continue;
    bool carried = false, sought = false;
    for (const Character* c : match.characters) {
      carried = carried || c->Carries(*item);
      sought = sought || c->Heads(*item);
    }
    if (carried) continue;
    const float score = Tool::DistanceXZ(me, item->Position()) + (sought ? kContestedPenalty : 0.0f) +
                        (NearHunter(hunters, item->Position()) ? kHunterPenalty : 0.0f);
    if (score < bestScore) {
      bestScore = score;
      best = item;
    }
  }
  const size_t carrying = player.itemHoldings.size();
  if (best && carrying < kDeliverAtOnce) {
    goal = best->Position();
    return true;
  }
  // Full hands, or nothing left to fetch: to the centre (and wait there for the rest).
  goal = center->node().Position();
  return carrying > 0 || Tool::DistanceXZ(me, goal) > 4.0f;
}

bool Autoplay::FightGoal(MatchContext& match, eng::Vec3& goal) {
  if (!match.pool) return false;
  Player& player = *match.player;
  const eng::Vec3 me = player.node().Position();
  // A rival strikes once a match: one that has struck is fair game, the others are kept at bay.
  const Human* prey = nullptr;
  const Human* danger = nullptr;
  float preyD = std::numeric_limits<float>::max(), dangerD = preyD;
  for (const Human* h : match.pool->humans) {
    if (h->isDie || !h->node().ActiveInHierarchy()) continue;
    const float d = Tool::DistanceXZ(me, h->node().Position());
    const bool harmless = h->tweenerRotate != nullptr;
    if (harmless && d < preyD) {
      preyD = d;
      prey = h;
    } else if (!harmless && d < dangerD) {
      dangerD = d;
      danger = h;
    }
  }
  if (danger && prey && dangerD < kDanger && dangerD < preyD) {
    eng::Vec3 away = me - danger->node().Position();
    away.y = 0.0f;
    const float n = glm::length(away);
    away = n > 1e-3f ? away / n : eng::Vec3(1.0f, 0.0f, 0.0f);
    goal = me + away * 8.0f;
    // Not into the arena's walls, where it would be cornered.
    goal.x = std::clamp(goal.x, -50.0f, 50.0f);
    goal.z = std::clamp(goal.z, -15.0f, 15.0f);
    return true;
  }
  // With nobody harmless left it takes the nearest on, swinging early.
  const Human* victim = prey ? prey : danger;
  if (!victim) return false;
  goal = victim->node().Position();
  if (attackWait_ <= 0.0f && StrikeWouldLand(player, *victim)) {
    player.Attack();  // the HUD's attack button
    attackWait_ = kAttackPause;
  }
  return true;
}

bool Autoplay::StrikeWouldLand(const Player& player, const Human& rival) {
  // Where the rival will stand, seen from the player, when the swing lands.
  const eng::Vec3 fwd = player.node().Forward();
  const eng::Vec3 vel = rival.aiPath ? rival.aiPath->Velocity() : eng::Vec3(0.0f);
  const eng::Vec3 then = rival.node().Position() + vel * kSwingDelay;
  const eng::Vec3 me = player.node().Position() + fwd * (player.speed * kSwingDelay);
  const eng::Vec3 rel = then - me;
  const float ahead = rel.x * fwd.x + rel.z * fwd.z;
  const float aside = std::abs(rel.x * fwd.z - rel.z * fwd.x);
  return ahead > kSwingNear && ahead < kSwingFar && aside < kSwingWide;
}

bool Autoplay::StationGoal(MatchContext& match, eng::Vec3& goal) {
  if (!match.pool) return false;
  const eng::Vec3 me = match.player->node().Position();
  // A station opens its mini-game for the player; without the panels the
  // touch would only use the station up, so the rivals are left to play them.
  const MngUI* ui = match.ui;
  const bool panels = ui && ui->recycleBin && ui->washingMachine && ui->experiment && ui->music && ui->clickNumber;
  float best = std::numeric_limits<float>::max();
  if (panels)
    for (const Item* station : match.pool->items) {
      if (!station->node().ActiveInHierarchy()) continue;
      const float d = Tool::DistanceXZ(me, station->node().Position());
      if (d < best) {
        best = d;
        goal = station->node().Position();
      }
    }
  if (best < std::numeric_limits<float>::max()) return true;
  // Along with the nearest rival, a few steps behind.
  for (const Human* h : match.pool->humans) {
    if (h->isDie || !h->node().ActiveInHierarchy()) continue;
    const float d = Tool::DistanceXZ(me, h->node().Position());
    if (d < best) {
      best = d;
      goal = h->node().Position();
    }
  }
  return best < std::numeric_limits<float>::max() && best > kFollow;
}

std::shared_ptr<eng::NavMesh> Autoplay::Mesh(MatchContext& match) {
  if (meshChosen_) return mesh_;
  meshChosen_ = true;
  if (match.bigMap) {
    const eng::Node& map = match.bigMap->node();
    eng::NavBakeSettings settings;
    settings.cellSize = 0.35f;
    settings.agentRadius = 1.0f;  // the player steers less exactly than an agent walks
    mesh_ = eng::NavMesh::ForMap(
        "autoplay/" + map.Name(), [&map] { return PlayerGround(map); }, settings);
  }
  if (!mesh_ && scene_) mesh_ = eng::NavWorld::Of(*scene_).Mesh();  // the arena has no lava
  if (!mesh_) eng::Log::Info("autoplay: no navmesh; the player runs straight at its goals");
  return mesh_;
}

eng::Vec3 Autoplay::Waypoint(MatchContext& match, const eng::Vec3& from, const eng::Vec3& goal) {
  const std::shared_ptr<eng::NavMesh> mesh = Mesh(match);
  if (!mesh) return goal;
  pathAge_ += E().time.deltaTime;
  if (path_.empty() || pathAge_ > kRepathAge || Tool::DistanceXZ(goal, pathGoal_) > 1.5f) {
    path_.clear();
    mesh->FindPath(from, goal, path_);
    pathGoal_ = goal;
    pathAge_ = 0.0f;
  }
  while (!path_.empty() && Tool::DistanceXZ(from, path_.front()) < kCornerReached) path_.erase(path_.begin());
  // Past the path's end (or with no path): straight at the goal.
  return path_.empty() ? goal : path_.front();
}

void Autoplay::Push(float stickAngle) {
  eng::Input& in = E().input;
  if (!thumbDown_) {
    // On the stick's half of the layout the player chose.
    thumbBase_ = ScreenSplit::Current().StickRest();
    in.QueueTouchDown(kThumb, thumbBase_);
    thumbDown_ = true;
    heldFrames_ = 0;
    return;
  }
  // The stick reads atan2 of the thumb's offset minus 90 degrees.
  const float a = (stickAngle + 90.0f) * eng::kDeg2Rad;
  in.QueueTouchMove(kThumb, thumbBase_ + kThumbReach * eng::Vec2(std::cos(a), std::sin(a)));
  heldFrames_ += 1;
}

void Autoplay::Release() {
  if (!thumbDown_) return;
  E().input.QueueTouchUp(kThumb, thumbBase_);
  thumbDown_ = false;
}
