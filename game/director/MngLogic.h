#pragma once
// The match director: the level data, the cloud scatter, the per-mode set-up
// and the standings sort. What the whole match shares (the mode, the start
// flag, the finish count, the map) lives in the scene's MatchContext.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "game/match/LevelData.h"
#include "game/match/MatchMode.h"

class MatchContext;
class MatchState;
class Tallgrim;
class Skrawk;

class MngLogic : public eng::Component {
 public:
  Tallgrim* tallgrim = nullptr;
  Skrawk* skrawk = nullptr;
  Tallgrim* nimmara = nullptr;
  std::vector<eng::Node*> huvariFriends;
  // The parsed level files; when the scene leaves it empty, the process's cache
  // of the data folder serves (read once per process).
  LevelDataSet* levelData = nullptr;

  static constexpr bool levelNew = kLevelNew;
  // Off where the one who builds the match sets it up and starts it by hand
  // (a test staging its pieces first).
  bool setUpOnStart = true;

  void Awake() override;  // the level data
  // The cloud scatter, then the set-up; a set-up that succeeds starts the
  // countdown (the fight: play at once, unless the booster popup will start it).
  void Start() override;
  // The director drives the phases the model announces: play opens the gate
  // and lets the rivals go; an end stops everybody where they stand.
  void Connect(MatchState& state);

  // Builds the match for the context's mode. Returns false when the level
  // data cannot serve the set-up: the model is told, which logs one line
  // naming the file and entry at fault, and the match never starts.
  bool Init();
  // The monsters' voices follow the sound switch, the second giant's too.
  void MuteMonsters(bool mute);
  // Clouds placed by the scatter, in placement order.
  const std::vector<eng::Node*>& Clouds() const { return clouds_; }

 private:
  MatchContext& Match() const;
  // Says once why the match is not set up (the model holds it back); false.
  bool Refuse(const std::string& why);
  bool CheckData(const ModeSettings& mode);
  // What the built map must offer the mode: a centre to deliver to, room for every item place.
  bool CheckMap(const ModeSettings& mode);
  int DrawDistinct(int count, std::vector<int>& used);
  template <class T>
  void GuideToNearest(const std::vector<T*>& list);
  void PlaceObjectives(const ModeSettings& mode);
  void PlaceRaceCourse();
  void SpawnRivals(const ModeSettings& mode);
  void OpenGate();
  void ReleaseRivals();
  void StopEverybody();
  std::vector<eng::Node*> clouds_;
};
