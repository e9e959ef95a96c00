/*
 * Builds a match for the chosen mode and ranks its runners during play. Awake reads the level
 * tables into statics, and Init checks them, spawns the map and objectives, places the rivals and
 * finally initialises the player. StartGame is a separate step that only raises the play flag.
 * Spawner and HUD are reached through Mng::ins; without the spawner nothing is built, while a
 * missing HUD just leaves the display calls out. Random picks that must not repeat share a list of
 * used values, which is why the data sizes are checked first.
 */
#include "game/match/MngLogic.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/match/EleRank.h"
#include "game/match/FollowCamera.h"
#include "game/match/Mng.h"
#include "game/match/MngPool.h"
#include "game/match/MngUI.h"
#include "game/match/Rank.h"
#include "game/match/Tool.h"
#include "game/match/UIPlay.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/monsters/ZenMontain.h"
#include "game/objectives/Block.h"
#include "game/objectives/Capacitor.h"
#include "game/objectives/Coin.h"
#include "game/objectives/Item.h"
#include "game/shell/PrefKeys.h"

// Static, so the chosen mode and the tables below outlast any one director; 2 is the batteries
// mode.
int MngLogic::indexMode = 2;
bool MngLogic::levelNew = true;
// Empty means not read yet or not readable, and LoadLevelData tries an empty table again on its
// next call.
std::optional<std::vector<eng::Vec2>> MngLogic::dataPosItem;
std::optional<std::vector<std::string>> MngLogic::dataNickname;
std::optional<PosCombineData> MngLogic::dataPosCombine;

namespace {
constexpr int kRivals = 9;
// The largest number of distinct places one mode draws: 13 eggs, against 12 batteries and 5 + 4
// points for the stations.
constexpr size_t kItemPosMinimum = 13;
constexpr size_t kNicknameMinimum = kRivals;
constexpr int kClouds = 400;

eng::Random& Rng() { return eng::Engine::Current().random; }

// Indices beyond the list and null entries are skipped, so a scene may hold fewer nodes than a
// mode asks for.
void SetActive(const std::vector<eng::Node*>& nodes, std::initializer_list<int> which) {
  for (int i : which)
    if (i >= 0 && static_cast<size_t>(i) < nodes.size() && nodes[static_cast<size_t>(i)])
      nodes[static_cast<size_t>(i)]->SetActive(true);
}
}  // namespace

// Empties the cached tables so that the next load reads the resources anew.
void MngLogic::ForgetLevelData() {
  dataPosItem.reset();
  dataNickname.reset();
  dataPosCombine.reset();
}

void MngLogic::Awake() {
  E().time.timeScale = 1.0f;
  // The result is not needed here: failures are logged, and Init later refuses a mode whose table
  // stayed empty.
  LoadLevelData();
}

// One bad table does not stop the others from loading, so a single call logs every problem. Tables
// already held are not read again.
bool MngLogic::LoadLevelData() {
  const eng::Resources& res = E().resources;
  std::string error;
  bool ok = true;
  auto fail = [&](const std::string& why) {
    eng::Log::Error("level data: " + why);
    ok = false;
  };
  if (!dataPosItem) {
    if (auto text = res.LoadText("ItemPos")) {
      dataPosItem = leveldata::ParsePoints("ItemPos", *text, kItemPosMinimum, error);
      if (!dataPosItem) fail(error);
    } else {
      fail("\"ItemPos\" is missing");
    }
  }
  if (!dataNickname) {
    if (auto text = res.LoadText("Nickname")) {
      dataNickname = leveldata::ParseNames("Nickname", *text, kNicknameMinimum, error);
      if (!dataNickname) fail(error);
    } else {
      fail("\"Nickname\" is missing");
    }
  }
  if (!dataPosCombine) {
    if (auto text = res.LoadText("PosCombine")) {
      dataPosCombine = leveldata::ParsePosCombine("PosCombine", *text, error);
      if (!dataPosCombine) fail(error);
    } else {
      fail("\"PosCombine\" is missing");
    }
  }
  return ok;
}

void MngLogic::Start() {
  MngPool* pool = Mng::ins ? Mng::ins->pool : nullptr;
  if (!pool) return;
  clouds_.clear();
  clouds_.reserve(kClouds);
  for (int i = 0; i < kClouds; ++i) {
    eng::Node* cloud = pool->GetCloud();
    float x, z;
    bool clear;
    // Draws again until the spot is at least 5 units from every cloud placed so far. The 400
    // clouds block at most about 31,400 of 2,560,000 square units, a little over 1%, so redraws
    // are rare. Many more clouds or a wider gap would slow this loop, and could keep it from
    // ending.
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
    // Only the ground position is drawn; the height the spawner gave stays.
    cloud->SetPosition({x, cloud->Position().y, z});
    const int a = Rng().Range(15, 35);
    const int b = Rng().Range(15, 35);
    cloud->SetLocalScale({static_cast<float>(a), 3.0f, static_cast<float>(b)});
    clouds_.push_back(cloud);
  }
}

// Draws a value from 0 to count - 1 that is not yet in `used`, and adds it there. At least one
// value must still be free or the loop never ends. Drawing the 13th of 13 values, only one try in
// 13 succeeds, so tight lists cost extra draws but still finish.
int MngLogic::DrawDistinct(int count, std::vector<int>& used) {
  int v;
  do {
    v = Rng().Range(0, count);
  } while (std::find(used.begin(), used.end(), v) != used.end());
  used.push_back(v);
  return v;
}

bool MngLogic::CheckDataFor(int mode) {
  // The distinct draws below would never finish on short data: refuse instead.
  auto fail = [](const std::string& why) {
    eng::Log::Error("match set-up stopped: " + why);
    return false;
  };
  if (!dataNickname) return fail("the \"Nickname\" data could not be read");
  if (!dataShop || dataShop->skinTexture.size() < static_cast<size_t>(kRivals + 1))
    return fail("the shop table needs at least 10 skins (the player's and 9 rivals')");
  // Only the table a mode draws from is demanded, so broken race routes don't stop an egg match,
  // and the fight needs neither table.
  if ((mode == 0 || mode == 2 || mode == 3) && !dataPosItem) return fail("the \"ItemPos\" data could not be read");
  if (mode == 4 && !dataPosCombine) return fail("the \"PosCombine\" data could not be read");
  return true;
}

// Measures on the ground, ignoring height, from where the player stands now, so the objects must
// be placed before the call. Entries must not be null. On equal distances the earlier one wins,
// and an empty list leaves the arrow's target alone.
template <class T>
void MngLogic::GuideToNearest(const std::vector<T*>& list) {
  if (!player || !player->directorItem) return;
  const eng::Vec3 p = player->node().Position();
  eng::Node* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (T* obj : list) {
    const float d = Tool::DistanceXZ(obj->node().Position(), p);
    if (d < bestDistance) {
      bestDistance = d;
      best = &obj->node();
    }
  }
  if (best) player->directorItem->SetTarget(best);
}

bool MngLogic::Init() {
  Mng* mng = Mng::ins;
  if (!mng || !mng->pool) {
    eng::Log::Error("match set-up stopped: the scene has no spawner");
    return false;
  }
  MngPool& pool = *mng->pool;
  UIPlay* hud = mng->ui ? mng->ui->uiPlay : nullptr;
  if (followCamera) followCamera->isInit = true;
  const int mode = indexMode;
  // Checked before anything is spawned, so a refusal here leaves no half-built field behind.
  if (!CheckDataFor(mode)) return false;

  switch (mode) {
    case 0: {
      bigMap = pool.GetBigMap1();
      std::vector<int> used;
      const int count = static_cast<int>(dataPosItem->size());
      for (int k = 0; k < 13; ++k) {
        const eng::Vec2 pos = (*dataPosItem)[static_cast<size_t>(DrawDistinct(count, used))];
        Block* egg = pool.GetBlock();
        const int tex = Rng().Range(0, static_cast<int>(texEggs.size()));
        if (egg) egg->Init(tex, {pos.x, 0.52f, pos.y});
        // Each egg's place also joins tallgrim's points, tying its list to where the eggs lie.
        if (tallgrim) tallgrim->AddPos(pos.x, pos.y);
      }
      GuideToNearest(pool.blocks);
      SetActive(huvariFriends, {0, 1});
      break;
    }
    case 1: {
      pool.GetBigMap2();
      if (player) {
        const eng::Vec3 p = player->node().Position();
        player->node().SetPosition({-19.0f, p.y, 38.3f});
      }
      // The fight spawns its rivals here rather than after the switch, because the arrow picks its
      // target from them just below.
      SpawnRivals(true);
      if (player && player->directorItem && !pool.humans.empty()) {
        const int i = Rng().Range(0, static_cast<int>(pool.humans.size()));
        player->directorItem->SetTarget(&pool.humans[static_cast<size_t>(i)]->node());
      }
      break;
    }
    case 2: {
      bigMap = pool.GetBigMap1();
      pool.GetFeedMachine();
      std::vector<int> used;
      const int count = static_cast<int>(dataPosItem->size());
      for (int k = 0; k < 12; ++k) {
        const eng::Vec2 pos = (*dataPosItem)[static_cast<size_t>(DrawDistinct(count, used))];
        Capacitor* battery = pool.GetCapacitor();
        if (battery) {
          battery->node().SetPosition({pos.x, 1.27f, pos.y});
          // Whole degrees from 0 to 359 on each axis, so the batteries lie at random angles.
          const int a = Rng().Range(0, 360);
          const int b = Rng().Range(0, 360);
          const int c = Rng().Range(0, 360);
          battery->node().SetEulerAngles({static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)});
        }
        if (tallgrim) tallgrim->AddPos(pos.x, pos.y);
      }
      GuideToNearest(pool.capacitors);
      SetActive(huvariFriends, {0, 2});
      if (hud) hud->ShowFoodCounter();
      break;
    }
    case 3: {
      bigMap = pool.GetBigMap1();
      // Places and kinds are drawn from different ranges and need separate lists; in a shared one,
      // a drawn place 3 would rule out kind 3.
      std::vector<int> usedPos, usedKind;
      const int count = static_cast<int>(dataPosItem->size());
      for (int k = 0; k < 5; ++k) {
        const eng::Vec2 pos = (*dataPosItem)[static_cast<size_t>(DrawDistinct(count, usedPos))];
        Item* station = pool.GetItem();
        if (station) station->node().SetPosition({pos.x, 0.986f, pos.y});
        if (nimmara) nimmara->AddPos(pos.x, pos.y);
        // Five distinct draws from five kinds give each kind exactly once, in random order.
        const int kind = DrawDistinct(5, usedKind);
        if (station) station->Init(kind);
      }
      // Goes on with usedPos, so these four extra points never fall on a station's place. They go
      // to nimmara alone, which ends up with nine.
      for (int k = 0; k < 4; ++k) {
        const eng::Vec2 pos = (*dataPosItem)[static_cast<size_t>(DrawDistinct(count, usedPos))];
        if (nimmara) nimmara->AddPos(pos.x, pos.y);
      }
      GuideToNearest(pool.items);
      SetActive(huvariFriends, {0, 3});
      if (hud) hud->ShowFindItemRow();
      break;
    }
    case 4: {
      bigMap = pool.GetBigMap6();
      // The race takes the routes whole and in file order, with no random draw.
      for (const eng::Vec2& p : dataPosCombine->tallgrim)
        if (tallgrim) tallgrim->AddPos(p.x, p.y);
      for (const eng::Vec2& p : dataPosCombine->skrawk)
        if (skrawk) skrawk->AddPos(p.x, p.y);
      for (const eng::Vec2& p : dataPosCombine->nimmara)
        if (nimmara) nimmara->AddPos(p.x, p.y);
      if (player) {
        const eng::Vec3 p = player->node().Position();
        player->node().SetPosition({-15.9f, p.y, 54.0f});
        if (player->directorItem) player->directorItem->node().SetActive(false);
      }
      SetActive(huvariFriends, {1, 2, 3});
      if (hud) hud->HideItemIcon();
      // Coins are optional: without this parent or with unreadable data the set-up still succeeds.
      eng::Node* coinParent = bigMap ? bigMap->node().Child(9) : nullptr;
      if (!coinParent) {
        eng::Log::Error("match set-up: the race map has no coin parent (child 9); coins are left out");
      } else if (auto text = E().resources.LoadText("CoinPos")) {
        std::string error;
        // A minimum of 0 accepts an empty coin list.
        if (auto coins = leveldata::ParsePoints("CoinPos", *text, 0, error)) {
          for (const eng::Vec2& p : *coins)
            if (Coin* coin = pool.GetCoin(coinParent)) coin->Init(p);
        } else {
          eng::Log::Error("level data: " + error);
        }
      }
      break;
    }
    // CheckDataFor lets an unknown mode through when names and skins are there, so it is turned
    // away here, before any rival is spawned.
    default:
      eng::Log::Error("match set-up stopped: unknown mode " + std::to_string(mode));
      return false;
  }
  if (mode != 1) SpawnRivals(false);
  // The player comes last, when the map, objectives and rivals are in place.
  if (player) player->Init();
  return true;
}

void MngLogic::SpawnRivals(bool fight) {
  MngPool& pool = *Mng::ins->pool;
  UIPlay* hud = Mng::ins->ui ? Mng::ins->ui->uiPlay : nullptr;
  const int mode = indexMode;
  // The player's own skin counts as used from the start, so no rival wears it. That is why nine
  // rivals need ten skins.
  std::vector<int> usedSkins{prefs::Use(prefs::kSkin, 0).Get()};
  std::vector<int> usedNames;
  if (mode == 4 && hud) hud->HideMemberRow();
  const int skinCount = static_cast<int>(dataShop->skinTexture.size());
  const int nameCount = static_cast<int>(dataNickname->size());
  for (int j = 0; j < kRivals; ++j) {
    Human* rival = pool.GetHuman();
    // When the spawner gives no more, the match goes on with the rivals placed so far.
    if (!rival) return;
    float x, z;
    if (fight) {
      x = Rng().Range(-60.0f, 60.0f);
      z = Rng().Range(-20.0f, 20.0f);
    } else {
      x = Rng().Range(-10.0f, 10.0f);
      // Moves the pen to the race's start: x from -10 to 10 becomes -25.9 to -5.9, centred on the
      // player's -15.9.
      if (mode == 4) x -= 15.9f;
      z = 54.0f + Rng().Range(-8.0f, 8.0f);
    }
    rival->node().SetPosition({x, 1.24f, z});
    const int skin = DrawDistinct(skinCount, usedSkins);
    const std::string& name = (*dataNickname)[static_cast<size_t>(DrawDistinct(nameCount, usedNames))];
    // Member slot 0 is the player's, so rival j takes slot j + 1. Rank rows put the player last,
    // in row 9, so there rival j keeps row j: the first rival has icon 1 but row 0.
    rival->Init(j + 1, skin, name);
    if (!hud) continue;
    if (!fight && mode == 4) hud->SetRankRow(j, EleRank::RankText(j), name);
    else hud->SetMemberIcon(j + 1, skin);
  }
}

void MngLogic::StartGame() {
  // Sets the flag on the director the scene root names, which need not be this object.
  if (Mng::ins && Mng::ins->logic) Mng::ins->logic->isPlay = true;
}

void MngLogic::SortRank() {
  MngPool* pool = Mng::ins ? Mng::ins->pool : nullptr;
  if (!pool || !player) return;
  std::vector<Rank> ranks;
  ranks.reserve(pool->humans.size() + 1);
  // The player goes in first, and the stable sort keeps that lead over rivals on the same level.
  ranks.push_back({true, -1, player->levelRank});
  for (size_t i = 0; i < pool->humans.size(); ++i) {
    Human* h = pool->humans[i];
    // An inactive rival counts as -2 whatever level it reached, which puts it behind all with a
    // higher level.
    ranks.push_back({false, static_cast<int>(i), h->node().ActiveInHierarchy() ? h->levelRank : -2});
  }
  std::stable_sort(ranks.begin(), ranks.end(), [](const Rank& a, const Rank& b) { return a.level > b.level; });
  UIPlay* hud = Mng::ins->ui ? Mng::ins->ui->uiPlay : nullptr;
  if (!hud) return;
  // The position in the sorted list is the place, 0 for the lead. A rival's row is its index in
  // the spawner's list.
  for (size_t p = 0; p < ranks.size(); ++p) hud->MoveRankRow(ranks[p].isPlayer ? 9 : ranks[p].index, static_cast<int>(p));
}
