#pragma once
// The home scene's root: it holds every home panel so the panels can reach
// each other. It knows them by name only; the panels include it, never the
// other way round.
#include "engine/core/Component.h"

class HomeClaim;
class Home;
class LuckyWheel;
class Messenge;
class Profile;
class Shop;
struct DataShop;

class MngHome : public eng::Component {
 public:
  Home* home = nullptr;
  // Panels opened from the home screen's corner buttons; a button shows only
  // when its panel is wired here (empty: that panel is not part of this build).
  eng::Component* setting = nullptr;  // the settings panel
  Shop* shop = nullptr;               // the shop
  LuckyWheel* luckyWheel = nullptr;
  HomeClaim* claimReward = nullptr;  // the claim popup of the wheel's hats and its bar's milestones
  Messenge* messenge = nullptr;
  Profile* profile = nullptr;
  // The shop's item table: every item is granted from it in the no-ads build.
  const DataShop* dataShop = nullptr;

  static MngHome* ins;  // the live home root; empty outside the home scene

  void Awake() override;  // time runs again (a result panel may have left it at 0)
  void Start() override;  // marks the first entry into the home scene; asks for the banner
  void OnDestroy() override;
  bool Started() const { return started_; }
  bool cardsShown = false;  // the mode cards are on show (set by the home panel)

 private:
  bool started_ = false;
};
