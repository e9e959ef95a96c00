#pragma once
// The lucky wheel panel: the disc of eight sectors, the free spin every three
// hours and the spin for a video, the coins of a gold prize, the claim of a
// hat, the reward bar below with its three milestones, and a character that
// dances beside it. The wheel's rules and every store change are the shop's
// (game/shop/Wheel.h): a spin's outcome is drawn and saved before the disc
// turns, and the panel steers the disc to the saved sector and shows it.
#include <array>
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "game/shop/Wheel.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng
struct DataShop;

class LuckyWheel : public eng::Component {
 public:
  eng::Node* popup = nullptr;        // the frame, fitted to the screen
  eng::Node* spin = nullptr;         // the disc
  eng::Text* textFillCur = nullptr;  // the bar's count; its parent is the marker
  eng::Image* fillAccumulate = nullptr;
  eng::Node* freeSpinBtn = nullptr;
  eng::Text* textFreeSpin = nullptr;
  eng::Node* adsSpinBtn = nullptr;
  eng::Node* rendererHuvari = nullptr;  // holds the dancers; its scale is fitted
  eng::Node* characterWheel = nullptr;
  eng::Text* textGold = nullptr;
  eng::Node* textNoteTibo = nullptr;
  eng::Node* exit = nullptr;
  eng::Node* top = nullptr;         // the dancer's height limit
  eng::Node* topHuvari = nullptr;   // the dancer's top, moving with its scale
  std::vector<eng::Node*> effGold;  // the flying coins
  std::array<eng::Node*, 3> objCheckReward{};
  std::vector<eng::Node*> characterWheelRenderer;        // the dancers
  std::array<eng::Node*, 3> hat{}, textHat{}, gemHat{};  // hat sectors, pictures 0..2 = hats 14, 13, 12
  std::vector<eng::Node*> text;                          // sector labels, kept upright
  std::array<eng::Node*, 5> gem{};                       // gold sectors' icons, 0..4 = sectors 7, 6, 4, 2, 0
  std::array<eng::Image*, 3> iconReward{};
  eng::Node* home = nullptr;  // the home screen the back button returns to
  const DataShop* dataShop = nullptr;

  static constexpr float kCoinFly = 0.8f, kCoinGap = 0.15f;
  static constexpr float kPulseScale = 1.2f, kPulseUp = 0.25f, kPulseDown = 0.1f;
  static constexpr float kBarMove = 0.5f;
  static constexpr float kMinScale = 0.3f;  // the dancer's fit never shrinks it further
  static constexpr float kFitStep = 0.05f, kFitEvery = 0.02f, kFitFirst = 0.1f;
  static inline float scaleRender = 1.0f;  // the dancer's fitted scale, for the life of the process

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void FreeSpin();
  void AdsSpin();
  bool Back();  // false while the back button is disabled (mid-spin, a claim waiting)
  // A milestone icon tapped: its item, reached and not owned, is owned (not equipped).
  void ClaimReward(int index);

  bool Spinning() const { return motion_.isSpin; }
  const wheel::Motion& Motion() const { return motion_; }
  // The countdown as shown: seconds left, 0 when a free spin is offered.
  int FreeWait() const { return freeWait_; }
  int ShownCharacter() const { return indexHuvariLast_; }
  // Offers of the bar waiting behind the one on show, lowest milestone first.
  const std::deque<int>& Offers() const { return offers_; }
  // The hat sector's picture index (hat[k]) of a hat, -1 for another item.
  static int HatPicture(int hatIndex);

 private:
  void FirstShow();
  void ShowHats();
  void ShowBar(int count);
  void ShowTicks(int count);
  void RefreshCountdown(bool force);
  void StartSpin(wheel::SpinKind kind);
  void Settle();
  void FlyCoins();
  void LastCoinLanded();
  void AdvanceBar();
  void BarMoved();
  void QueueOffers();
  void OfferNext();
  void EnableButtons();
  void SetInteractable(eng::Node* n, bool on);
  void ChangeAngle();
  void EndOfSpin();
  void HideAndSwap();
  void Swap();
  void Dance(const char* trigger);
  void FitStep();
  void SelectShopCell(int type, int index);

  wheel::Motion motion_;
  wheel::Outcome outcome_;
  bool shownOnce_ = false;
  int freeWait_ = 0;
  double lastCountdown_ = -1.0;
  int shownBar_ = 0;
  std::deque<int> offers_;
  int indexHuvariLast_ = -1;
  bool fitting_ = false;
  float fitTimer_ = 0.0f;
  bool settling_ = false;  // stopped, the prize still being shown
};
