#pragma once
// What the ad controller needs of an advert network, in the shape a mobile
// advert SDK offers: initialise once with the player's consent, then load,
// ask and show each format, and hear back through events. The desktop game's
// network is HouseAds (the game's own adverts); a phone or browser build puts
// a vendor SDK behind the same interface; tests bring one that answers as
// they tell it. Nothing else in the game talks to a network.
#include <functional>
#include <string>

enum class AdFormat { Interstitial, Rewarded, Banner };
inline constexpr int kAdFormatCount = 3;
// The format's name as networks report it ("INTER", "REWARDED", "BANNER").
const char* NameOf(AdFormat format);

// What the network is told at initialisation.
struct AdConsent {
  bool decided = false;       // the player answered the consent dialog
  bool personalised = false;  // adverts may be chosen by what is known of the player
};

// One paid impression, as the network reports it.
struct AdImpression {
  std::string platform;  // the mediation platform
  std::string network;   // the network that served it
  std::string unit;      // the ad unit identifier
  AdFormat format = AdFormat::Interstitial;
  double revenue = 0.0;
  std::string currency = "USD";
};

// The network's answers, set by the ad controller. Each may be empty.
struct AdEvents {
  std::function<void(AdFormat)> loaded;
  std::function<void(AdFormat, const std::string& error)> loadFailed;  // `error`: the error code's name
  std::function<void(AdFormat, const std::string& error)> displayFailed;
  std::function<void(AdFormat)> displayed;
  std::function<void(AdFormat)> hidden;  // the user closed it (a rewarded video: with or without its reward)
  std::function<void(AdFormat)> clicked;
  std::function<void()> rewardReceived;  // a rewarded video played to its end
  std::function<void(const AdImpression&)> revenuePaid;
};

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  // Once per process, before any load; `initialised` answers (perhaps later).
  virtual void Initialise(const AdConsent& consent, std::function<void()> initialised) = 0;
  // Requests one advert of the format for `unit`; answers loaded or loadFailed.
  // A banner that loads shows once Show(Banner) asked for it.
  virtual void Load(AdFormat format, const std::string& unit) = 0;
  virtual bool IsReady(AdFormat format) const = 0;
  // Interstitial and rewarded: call only when ready; the loaded advert is used up.
  virtual void Show(AdFormat format) = 0;
  // Banner only: takes the banner off the screen (it stays loaded).
  virtual void Hide(AdFormat format) = 0;

  AdEvents events;
};
