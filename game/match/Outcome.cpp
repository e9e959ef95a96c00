/*
 * Works out the figures of a finished match. The reward ladder's fields keep their defaults here,
 * since the recorder fills them in later.
 */
#include "game/match/Outcome.h"

namespace {

struct RacePay {
  int bonus;
  int diamonds;
};

// Third place is paid more than first, as the table has it.
RacePay RacePayFor(int place) {
  switch (place) {
    case 0:
      return {500, 2};
    case 1:
      return {250, 1};
    case 2:
      return {1000, 0};
    default:
      return {0, 0};
  }
}

constexpr int kGoldPerItem = 50;
constexpr int kGoldBase = 600;
constexpr int kGoldPerCoin = 10;
constexpr int kVictoryDiamonds = 1;

}  // namespace

Outcome VictoryOf(MatchMode mode, int place, int items, int coins) {
  Outcome o;
  o.kind = OutcomeKind::Victory;
  o.mode = mode;
  o.items = items;
  o.coins = coins;
  // In a standings mode 12 coins at place 0 pay 12 * 10 + 500 = 620 gold; a place outside 0..2
  // earns coin gold only. Elsewhere 5 items pay 5 * 50 + 600 = 850.
  if (SettingsOf(mode).standings) {
    const RacePay pay = RacePayFor(place);
    o.place = place;
    o.gold = coins * kGoldPerCoin + pay.bonus;
    o.diamonds = pay.diamonds;
  } else {
    o.gold = items * kGoldPerItem + kGoldBase;
    o.diamonds = kVictoryDiamonds;
  }
  return o;
}

Outcome DefeatOf(MatchMode mode) {
  Outcome o;
  o.kind = OutcomeKind::Defeat;
  o.mode = mode;
  return o;
}

std::string PlaceTitle(int place) { return std::to_string(place + 1); }
