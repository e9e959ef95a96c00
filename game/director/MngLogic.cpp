/*
 * Builds a match, then drives its start and its end. Start scatters the clouds and calls Init,
 * which checks the data, builds the map, places the objectives, spawns the rivals and readies the
 * player, in an order where later steps read what earlier ones made. After that MatchState leads:
 * the handlers hooked up in Connect open the gate, release the rivals and stop the field on a
 * victory, so Connect has to come before play begins. A failed check goes through Refuse and
 * leaves the match unstarted.
 */
#include "game/director/MngLogic.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "game/base/PrefKeys.h"
#include "game/camera/FollowCamera.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/match/Tool.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/objectives/Block.h"
#include "game/objectives/Capacitor.h"
#include "game/objectives/Coin.h"
#include "game/objectives/Item.h"
#include "game/services/FirebaseController.h"
#include "game/shell/MngSound.h"
#include "game/shop/DataShop.h"
#include "game/stage/MngPool.h"
#include "game/stage/ZenMontain.h"

namespace {
// Raising this also raises the number of skins CheckData asks for, and MatchState's members must
// have a slot for each rival after slot 0, the player's.
constexpr int kRivals = 9;
constexpr int kClouds = 400;
constexpr float kGateHeight = 17.5f;
// Given to the rivals' aiPath only in the match where the tutorial flag is still 0.
constexpr float kFirstMatchRivalSpeed = 14.0f;

eng::Random& Rng() { return eng::Engine::Current().random; }

// Switches on the listed nodes and leaves the others as they are; indices out of range and empty
// slots are passed over.
void SetActive(const std::vector<eng::Node*>& nodes, const std::vector<int>& which) {
  for (int i : which)
    if (i >= 0 && static_cast<size_t>(i) < nodes.size() && nodes[static_cast<size_t>(i)])
      nodes[static_cast<size_t>(i)]->SetActive(true);
}
}  // namespace

MatchContext& MngLogic::Match() const { return MatchContext::Of(node()); }

void MngLogic::Awake() {
  if (!levelData) levelData = &leveldata::Cached(E().resources);
}

void MngLogic::Connect(MatchState& state) {
  state.phaseChanged.Connect(this, [this](MatchPhase phase) {
    if (phase != MatchPhase::Playing) return;
    // With a countdown the rivals wait for the gate. Without one they go at once, and the
    // first-match steps in ReleaseRivals are not run.
    if (Match().Settings().startCountdown) {
      OpenGate();
    } else if (MngPool* pool = Match().pool) {
      for (Human* h : pool->humans) h->Play();
    }
  });
  state.ended.Connect(this, [this](const Outcome& outcome) {
    // On a defeat this handler stops nobody.
    if (outcome.kind == OutcomeKind::Victory) StopEverybody();
  });
}

void MngLogic::Start() {
  MngPool* pool = Match().pool;
  if (!pool) return;
  clouds_.clear();
  clouds_.reserve(kClouds);
  for (int i = 0; i < kClouds; ++i) {
    eng::Node* cloud = pool->GetCloud();
    float x, z;
    bool clear;
    // Redraws until the centre is at least 5 units from each cloud already placed. 400 circles of
    // radius 5 cover about 31,000 of the 2,560,000 square units, so a redraw is rare; many more
    // clouds or a wider gap would make this loop slow or endless.
    do {
      x = Rng().Range(-800.0f, 800.0f);
      z = Rng().Range(-800.0f, 800.0f);
      clear = true;
      for (eng::Node* other : clouds_)
        if (Tool::DistanceXZ(other->Position(), eng::Vec2(x, z)) < 5.0f) {
          clear = false;
          break;
        }
    } while (!clear);
    cloud->SetPosition({x, cloud->Position().y, z});
    // Whole-number draws with an exclusive upper bound, so 15 to 34 on each side.
    const int a = Rng().Range(15, 35);
    const int b = Rng().Range(15, 35);
    cloud->SetLocalScale({static_cast<float>(a), 3.0f, static_cast<float>(b)});
    clouds_.push_back(cloud);
  }
  // Tested after the scatter, so a match set up by hand still gets its clouds.
  if (!setUpOnStart) return;
  MatchState& state = *Match().state;
  // A refusal has said why, once; the model keeps the match from starting.
  if (!Init()) return;
  const bool countdown = Match().Settings().startCountdown;
  // Called in both cases; without a countdown it gets 0 seconds and StartPlay follows separately.
  state.BeginCountdown(countdown ? MatchState::kCountdownSeconds : 0);
  // The booster popup starts the battle when it closes; a scene without one starts it now.
  if (!countdown && !(Match().ui && Match().ui->boosters)) state.StartPlay();
}

void MngLogic::OpenGate() {
  const MatchContext& match = Match();
  eng::Node* gate = match.bigMap ? match.bigMap->doorCheckPoint : nullptr;
  // Without a map or a gate there is nothing to wait for, so the rivals go at once.
  if (!gate) {
    ReleaseRivals();
    return;
  }
  eng::Tweens::LocalMoveY(*gate, kGateHeight, 0.5f)
      ->SetEase(eng::Ease::Linear)
      ->SetTarget(gate)
      ->OnComplete([this, gate] {
        // Runs when the slide is over, so the rivals start only after the gate is fully up.
        gate->SetActive(false);
        ReleaseRivals();
      });
}

void MngLogic::ReleaseRivals() {
  MatchContext& match = Match();
  if (match.pool)
    for (Human* h : match.pool->humans) h->Play();
  prefs::IntKey tutorial = prefs::Tutorial();
  // From here on the code runs once per save, because the flag is set to 1 below. It is set after
  // firstMatch is emitted, so a handler run by that signal still reads 0.
  if (tutorial.Get() != 0) return;
  FirebaseController::LogEvent("start_tut_1");
  match.state->firstMatch.Emit();
  tutorial.Set(1);
  // The first match is an easy one.
  if (match.pool)
    for (Human* h : match.pool->humans)
      if (h->aiPath) h->aiPath->maxSpeed = kFirstMatchRivalSpeed;
}

void MngLogic::MuteMonsters(bool mute) {
  for (Tallgrim* giant : {tallgrim, nimmara})
    if (giant && giant->audioSource) giant->audioSource->mute = mute;
  if (skrawk && skrawk->audioSource) skrawk->audioSource->mute = mute;
}

void MngLogic::StopEverybody() {
  MatchContext& match = Match();
  // The arrow has nothing left to show; in the fight it stays on the one struck last.
  if (match.guide && !match.Settings().weapons) match.guide->node().SetActive(false);
  // The camera stays where the match ended while the victory panel shows.
  if (eng::Camera* cam = eng::Camera::Main()) cam->node().SetParent(nullptr, true);
  if (match.followCamera) match.followCamera->Stop();
  if (match.pool) {
    // The player's own node and inactive rivals are left alone; without a player, `me` is null and
    // matches nobody.
    const eng::Node* me = match.player ? &match.player->node() : nullptr;
    for (Human* h : match.pool->humans)
      if (h && h->node().ActiveInHierarchy() && &h->node() != me) h->StopMove();
  }
  if (MngSound::ins) MngSound::ins->StopSoundRun();
}

// Draws from 0 to count - 1 until the value is not in `used`, then records it there. With count 10
// and used {3}, a 3 is drawn again, while a 7 is returned and leaves {3, 7}. At least one value
// must still be free, or the loop never ends.
int MngLogic::DrawDistinct(int count, std::vector<int>& used) {
  int v;
  do {
    v = Rng().Range(0, count);
  } while (std::find(used.begin(), used.end(), v) != used.end());
  used.push_back(v);
  return v;
}

// The false result lets a check report and fail in a single return statement. The log is used only
// when there is no MatchState to tell.
bool MngLogic::Refuse(const std::string& why) {
  if (MatchState* state = Match().state)
    state->RefuseSetUp(why);
  else
    eng::Log::Error("match not set up: " + why);
  return false;
}

bool MngLogic::CheckData(const ModeSettings& mode) {
  // The distinct draws below would never finish on short data: refuse instead,
  // naming the first file the mode needs that could not be used.
  const DataShop* shop = Match().dataShop;
  if (!levelData) return Refuse("the scene has no level data");
  if (!levelData->nickname) return Refuse("level data " + levelData->WhyRefused("Nickname"));
  if (mode.needsItemPlaces && !levelData->posItem) return Refuse("level data " + levelData->WhyRefused("ItemPos"));
  if (mode.needsPatrolRoutes && !levelData->posCombine)
    return Refuse("level data " + levelData->WhyRefused("PosCombine"));
  // SpawnRivals marks the player's skin as used and then draws nine more. With exactly 10 skins
  // the last rival has one left to find; with 9 it would have none.
  if (!shop || shop->skinTexture.size() < static_cast<size_t>(kRivals + 1))
    return Refuse("the shop table needs at least 10 skins (the player's and 9 rivals')");
  return true;
}

// Needs the map already built, and reads posItem without a null test because CheckData has refused
// a mode that needs places and has none.
bool MngLogic::CheckMap(const ModeSettings& mode) {
  const ZenMontain* map = Match().bigMap;
  if (mode.delivery != Delivery::None && (!map || !map->center))
    return Refuse("the map of this mode has no delivery centre");
  if (!mode.needsItemPlaces || !map) return true;
  for (const eng::Vec2& p : *levelData->posItem)
    if (!map->Inside(p))
      return Refuse("\"ItemPos\" has the place (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                    ") outside the map");
  return true;
}

// Measures on the ground plane from where the player stands now. An empty list leaves the arrow's
// target unchanged.
template <class T>
void MngLogic::GuideToNearest(const std::vector<T*>& list) {
  Player* player = Match().player;
  if (!player || !player->directorItem) return;
  const eng::Vec3 p = player->node().Position();
  eng::Node* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (T* obj : list) {
    const float d = Tool::DistanceXZ(obj->node().Position(), p);
    // Strictly less, so of two equally near objects the earlier in the list wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = &obj->node();
    }
  }
  if (best) player->directorItem->SetTarget(best);
}

bool MngLogic::Init() {
  MatchContext& match = Match();
  if (!match.pool) return Refuse("the scene has no spawner");
  if (match.followCamera) match.followCamera->isInit = true;
  const ModeSettings& mode = match.Settings();
  // Comes before anything is taken from the pool, so unusable data leaves no half-built map
  // behind.
  if (!CheckData(mode)) return false;

  MngPool& pool = *match.pool;
  switch (mode.map) {
    case MatchMap::BigMap1:
      match.bigMap = pool.GetBigMap1();
      break;
    case MatchMap::BigMap2:
      pool.GetBigMap2();
      break;  // the arena is not kept
    case MatchMap::BigMap6:
      match.bigMap = pool.GetBigMap6();
      break;
  }
  if (!CheckMap(mode)) return false;
  // Must come before PlaceObjectives, whose search for the nearest objective starts from the
  // player's position. Only X and Z change; the height is kept.
  if (mode.playerStart && match.player) {
    const eng::Vec3 p = match.player->node().Position();
    match.player->node().SetPosition({mode.playerStart->x, p.y, mode.playerStart->y});
  }
  PlaceObjectives(mode);
  if (mode.guide == Guide::Hidden && match.player && match.player->directorItem)
    match.player->directorItem->node().SetActive(false);
  SetActive(huvariFriends, mode.colourMonsters);
  SpawnRivals(mode);
  // Picks from the pool's humans, so it has to follow SpawnRivals.
  if (mode.guide == Guide::RandomRival && match.player && match.player->directorItem && !pool.humans.empty()) {
    const int i = Rng().Range(0, static_cast<int>(pool.humans.size()));
    match.player->directorItem->SetTarget(&pool.humans[static_cast<size_t>(i)]->node());
  }
  if (match.player) {
    match.player->Init();
    // Slot 0 of the members is the player's; rivals fill the slots from 1.
    match.state->members[0].skin = prefs::Use(prefs::kSkin, 0).Get();
  }
  return true;
}

void MngLogic::PlaceObjectives(const ModeSettings& mode) {
  MatchContext& match = Match();
  MngPool& pool = *match.pool;
  // Stays 0 without item places; drawPlace must not be called then, as it dereferences posItem.
  const int places = levelData->posItem ? static_cast<int>(levelData->posItem->size()) : 0;
  auto drawPlace = [&](std::vector<int>& used) {
    return (*levelData->posItem)[static_cast<size_t>(DrawDistinct(places, used))];
  };
  switch (mode.objective) {
    case Objective::Eggs: {
      std::vector<int> used;
      for (int k = 0; k < mode.objectiveCount; ++k) {
        const eng::Vec2 pos = drawPlace(used);
        Block* egg = pool.GetBlock();
        const int tex = Rng().Range(0, static_cast<int>(match.texEggs.size()));
        if (egg) egg->Init(tex, {pos.x, 0.52f, pos.y});
        // The giant's patrol gets the place of each egg, so it passes by the objectives.
        if (tallgrim) tallgrim->AddPos(pos.x, pos.y);
      }
      GuideToNearest(pool.blocks);
      break;
    }
    case Objective::Batteries: {
      pool.GetFeedMachine();
      std::vector<int> used;
      for (int k = 0; k < mode.objectiveCount; ++k) {
        const eng::Vec2 pos = drawPlace(used);
        Capacitor* battery = pool.GetCapacitor();
        if (battery) {
          battery->node().SetPosition({pos.x, 1.27f, pos.y});
          const int a = Rng().Range(0, 360);
          const int b = Rng().Range(0, 360);
          const int c = Rng().Range(0, 360);
          battery->node().SetEulerAngles({static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)});
        }
        if (tallgrim) tallgrim->AddPos(pos.x, pos.y);
      }
      GuideToNearest(pool.capacitors);
      break;
    }
    case Objective::FindItems: {
      std::vector<int> usedPos, usedKind;
      for (int k = 0; k < mode.objectiveCount; ++k) {
        const eng::Vec2 pos = drawPlace(usedPos);
        Item* station = pool.GetItem();
        if (station) station->node().SetPosition({pos.x, 0.986f, pos.y});
        if (nimmara) nimmara->AddPos(pos.x, pos.y);
        // As many draws as there are kinds, without repeats, so each kind turns up exactly once:
        // three stations may get 2, 0, 1.
        const int kind = DrawDistinct(mode.objectiveCount, usedKind);
        if (station) station->Init(kind);
      }
      // Shares usedPos with the stations, so an extra point never falls on one. The places must
      // therefore number at least objectiveCount plus extraPatrolPoints.
      for (int k = 0; k < mode.extraPatrolPoints; ++k) {
        const eng::Vec2 pos = drawPlace(usedPos);
        if (nimmara) nimmara->AddPos(pos.x, pos.y);
      }
      GuideToNearest(pool.items);
      break;
    }
    case Objective::Coins:
      PlaceRaceCourse();
      break;
    case Objective::None:
      break;
  }
}

// Reads posCombine without a test, so the mode must have needsPatrolRoutes set for CheckData to
// vouch for it.
void MngLogic::PlaceRaceCourse() {
  MatchContext& match = Match();
  const PosCombineData& routes = *levelData->posCombine;
  for (const eng::Vec2& p : routes.tallgrim)
    if (tallgrim) tallgrim->AddPos(p.x, p.y);
  for (const eng::Vec2& p : routes.skrawk)
    if (skrawk) skrawk->AddPos(p.x, p.y);
  for (const eng::Vec2& p : routes.nimmara)
    if (nimmara) nimmara->AddPos(p.x, p.y);
  // Found by position among the map's children, so reordering them moves the coins to another
  // parent. Trouble with the coins does not fail the set-up; the race goes on without them.
  eng::Node* coinParent = match.bigMap ? match.bigMap->node().Child(9) : nullptr;
  if (!coinParent) {
    eng::Log::Error("match set-up: the race map has no coin parent (child 9); coins are left out");
  } else if (auto text = E().resources.LoadText("CoinPos")) {
    std::string error;
    if (auto coins = leveldata::ParsePoints("CoinPos", *text, 0, error)) {
      for (const eng::Vec2& p : *coins)
        if (Coin* coin = match.pool->GetCoin(coinParent)) coin->Init(p);
    } else {
      eng::Log::Error("level data: " + error);
    }
  }
}

void MngLogic::SpawnRivals(const ModeSettings& mode) {
  MatchContext& match = Match();
  MngPool& pool = *match.pool;
  // Starting with the player's skin keeps rivals from wearing it.
  std::vector<int> usedSkins{prefs::Use(prefs::kSkin, 0).Get()};
  std::vector<int> usedNames;
  const int skinCount = static_cast<int>(match.dataShop->skinTexture.size());
  const int nameCount = static_cast<int>(levelData->nickname->size());
  for (int j = 0; j < kRivals; ++j) {
    Human* rival = pool.GetHuman();
    // A pool that runs out ends the spawning early; the rival count then matches those already
    // made.
    if (!rival) return;
    float x, z;
    if (mode.arenaRivals) {
      x = Rng().Range(-60.0f, 60.0f);
      z = Rng().Range(-20.0f, 20.0f);
    } else {
      // Before the shift, X runs from -10 to 10 and Z from 46 to 62; a rivalShiftX of 5 moves X to
      // -5 to 15.
      x = Rng().Range(-10.0f, 10.0f) + mode.rivalShiftX;
      z = 54.0f + Rng().Range(-8.0f, 8.0f);
    }
    rival->node().SetPosition({x, 1.24f, z});
    const int skin = DrawDistinct(skinCount, usedSkins);
    const std::string& name = (*levelData->nickname)[static_cast<size_t>(DrawDistinct(nameCount, usedNames))];
    rival->Init(j + 1, skin, name);
    match.state->members[static_cast<size_t>(j + 1)] = {skin, name};
    // Raised only once the rival's slot is filled, so the count never covers an empty one.
    match.state->SetRivalCount(j + 1);
  }
}
