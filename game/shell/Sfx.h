#pragma once
// The game's sounds by name. Each value is the sound's slot in the sound
// manager's clip table, so the numbers are part of the table's layout: a new
// sound takes a new slot, never an old one.
#include <cstddef>

enum class Sfx : int {
  Click = 0,           // every button
  RunLoop = 1,         // the player's running steps, looped
  DeathCry = 2,        // the player's death cry, one of two drawn at random
  DeathCryHigh = 3,    // the player's other death cry
  WheelSpin = 4,       // the lucky wheel spinning (the long sound)
  Roar = 5,            // the giant's first roar
  RoarLow = 6,         // the giant's second roar
                       // slot 7 is empty
  PickUp = 8,          // the player picking up an objective item
  ClockTick = 9,       // each of the match clock's last ten seconds
  Death = 10,          // any character dying; at most one per 0.1 s
  Defeat = 11,         // the defeat panel opening
  GateOpen = 12,       // the start gate opening after the countdown
  RoarHigh = 13,       // the giant's third roar
  Delivery = 14,       // the player delivering items to the centre
  Victory = 15,        // the victory panel opening
  RewardShown = 16,    // the reward claim popup opening
  WheelPrize = 17,     // the lucky wheel stopping on a prize
  GiantStep = 18,      // the giant's footstep
  NimmaraKill = 19,    // Nimmara killing a character
  TallgrimKill = 20,   // Tallgrim killing a character
  Hide = 21,           // the player crouching into hiding
  PuzzleTap = 22,      // a tap on a station puzzle's piece
  PuzzleGood = 23,     // a puzzle's step done right
  PuzzleFail = 24,     // a puzzle's wrong tap
  Swing = 25,          // the player's attack swinging
  Hit = 26,            // the player's attack striking a rival
  StationSolved = 27,  // a station's puzzle solved
};

// The sounds' count of table slots, the empty one included.
inline constexpr std::size_t kSfxSlots = 28;

constexpr int ToIndex(Sfx s) { return static_cast<int>(s); }
