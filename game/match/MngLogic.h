#pragma once
// The match director: the static match state, the level data, the cloud
// scatter, the per-mode set-up and the standings sort.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/render/Texture.h"
#include "game/home/DataShop.h"
#include "game/match/LevelData.h"

class Player;
class FollowCamera;
class Tallgrim;
class Skrawk;
class ZenMontain;

class MngLogic : public eng::Component {
 public:
  Player* player = nullptr;
  FollowCamera* followCamera = nullptr;
  bool isPlay = false;
  const DataShop* dataShop = nullptr;
  Tallgrim* tallgrim = nullptr;
  Skrawk* skrawk = nullptr;
  Tallgrim* nimmara = nullptr;
  std::vector<eng::Node*> huvariFriends;
  std::vector<eng::TexturePtr> texEggs;
  ZenMontain* bigMap = nullptr;
  int countPlayerWin = 0;

  static int indexMode;  // 0..4, initially 2
  static bool levelNew;  // always true
  static std::optional<std::vector<eng::Vec2>> dataPosItem;
  static std::optional<std::vector<std::string>> dataNickname;
  static std::optional<PosCombineData> dataPosCombine;

  void Awake() override;  // time scale 1; loads the level data once per process
  void Start() override;  // the cloud scatter

  // Builds the match for indexMode. Returns false (with an error line naming
  // the data file) when the level data cannot serve the set-up.
  bool Init();
  void StartGame();
  void SortRank();
  // Drops the cached level data so the next director reads the files again
  // (a fresh process does the same; tests use it between data folders).
  static void ForgetLevelData();
  // Clouds placed by the scatter, in placement order.
  const std::vector<eng::Node*>& Clouds() const { return clouds_; }

 private:
  bool LoadLevelData();
  bool CheckDataFor(int mode);
  int DrawDistinct(int count, std::vector<int>& used);
  template <class T>
  void GuideToNearest(const std::vector<T*>& list);
  void SpawnRivals(bool fight);
  std::vector<eng::Node*> clouds_;
};
