#pragma once
// One entry of the standings list, made fresh by MngLogic::SortRank.
struct Rank {
  bool isPlayer = false;
  int index = -1;  // the rival's position in the spawner's list; -1 for the player
  int level = -1;  // the sort key, highest first
};
