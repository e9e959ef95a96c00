#pragma once
// The desktop game's advert network: the game's own full-screen adverts,
// always ready, no network needed. A rewarded video plays for a few seconds
// with a visible countdown, then grants its reward and closes; its close
// control closes it at once and grants nothing. An interstitial can be closed
// once its short countdown has run. The advert's canvas takes every touch;
// the game under it stands still through the ad controller's screenTaken
// signal, as a phone pauses a game under an advert.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "game/services/AdProvider.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

class HouseAds : public eng::Component, public AdProvider {
 public:
  eng::Node* panel = nullptr;        // the full-screen advert; inactive between adverts
  eng::Node* stage = nullptr;        // holds the posters; fitted to the screen's aspect at each advert
  std::vector<eng::Node*> posters;   // the adverts' pictures, one shown per advert, in turn
  eng::Text* label = nullptr;        // what kind of advert this is
  eng::Text* countdown = nullptr;    // the seconds left
  eng::Image* progress = nullptr;    // a filled bar: how much of the video has played
  eng::Node* closeButton = nullptr;  // the close control
  float rewardedSeconds = 5.0f;      // real seconds a rewarded video plays
  float interstitialSeconds = 3.0f;  // real seconds before an interstitial may be closed

  bool InterstitialReady() const override { return !Showing(); }
  bool RewardedReady() const override { return !Showing(); }
  void ShowInterstitial() override;
  void ShowRewarded() override;
  // The close control: a rewarded video closed before its end grants nothing.
  void Close();
  bool Showing() const { return showing_ != Kind::None; }
  bool ShowingRewarded() const { return showing_ == Kind::Rewarded; }

  // Plays on real time: the game under the advert is paused.
  void Update() override;

 private:
  enum class Kind { None, Interstitial, Rewarded };
  void Open(Kind kind);
  void Shut();
  void ShowCountdown();
  Kind showing_ = Kind::None;
  float played_ = 0.0f;
  size_t nextPoster_ = 0;
};
