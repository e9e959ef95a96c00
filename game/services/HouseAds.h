#pragma once
// The desktop game's advert network: the game's own adverts, no network
// needed. Its inventory (which creatives each format has, how often each is
// drawn, how long it plays, what a click does) is the data file "HouseAds",
// checked when the network starts. A load takes a short real time and fills
// with the set fill rate (1: always; 0: never, so the controller's retries
// can be played). A rewarded video plays for its seconds with a visible
// countdown, then grants its reward and closes; its close control closes it
// at once and grants nothing. An interstitial can be closed once its short
// countdown has run. The advert's canvas takes every touch; the game under it
// stands still through the ad controller's screenTaken signal, as a phone
// pauses a game under an advert. The banner is a strip at the bottom of the
// screen, shown only while the controller asks for it.
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "game/services/AdProvider.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

// One advert of the inventory.
struct HouseCreative {
  std::string name;
  AdFormat format = AdFormat::Interstitial;
  std::string poster;    // the picture's name among the network's posters (full-screen formats)
  std::string text;      // a banner's line
  int weight = 1;        // how often it is drawn against the others of its format
  float seconds = 3.0f;  // a video's length; an interstitial's wait before its close control
  double revenue = 0.0;  // what one impression pays, in USD
  bool leaves = false;   // a click opens the advertised page (the player leaves the app)
  std::string url;       // that page
};

struct HouseInventory {
  std::string network = "HouseAds";  // the network's name in impression reports
  float loadSeconds = 0.5f;          // real seconds a load takes
  std::vector<HouseCreative> creatives;
};

// Reads the inventory; an entry with a fault is left out with a line in
// `errors` naming `source` and the entry. nullopt when the file itself is no
// inventory (not JSON, no creative list).
std::optional<HouseInventory> ParseHouseInventory(const std::string& text, const std::string& source,
                                                  const std::vector<std::string>& posters,
                                                  std::vector<std::string>& errors);

class HouseAds : public eng::Component, public AdProvider {
 public:
  eng::Node* panel = nullptr;                 // the full-screen advert; inactive between adverts
  eng::Node* stage = nullptr;                 // holds the posters; fitted to the screen's aspect at each advert
  std::map<std::string, eng::Node*> posters;  // the adverts' pictures by name
  eng::Text* label = nullptr;                 // what kind of advert this is
  eng::Text* countdown = nullptr;             // the seconds left
  eng::Image* progress = nullptr;             // a filled bar: how much of the video has played
  eng::Node* closeButton = nullptr;           // the close control
  eng::Node* banner = nullptr;                // the banner strip; inactive while not shown
  eng::Text* bannerText = nullptr;            // the banner's line
  std::string inventoryName = "HouseAds";     // the data file
  float fillRate = 1.0f;                      // chance that a load fills, 0..1
  // The seconds of the advert on show (or of the last one).
  float rewardedSeconds = 5.0f;
  float interstitialSeconds = 3.0f;

  void Initialise(const AdConsent& consent, std::function<void()> initialised) override;
  void Load(AdFormat format, const std::string& unit) override;
  bool IsReady(AdFormat format) const override;
  void Show(AdFormat format) override;
  void Hide(AdFormat format) override;

  // The close control: a rewarded video closed before its end grants nothing.
  void Close();
  // A tap on the poster or the banner.
  void Click(AdFormat format);
  bool Showing() const { return showing_ != Kind::None; }
  bool ShowingRewarded() const { return showing_ == Kind::Rewarded; }
  bool BannerShown() const { return banner && banner->ActiveSelf(); }
  const HouseInventory& Inventory() const { return inventory_; }
  const AdConsent& Consent() const { return consent_; }

  void Awake() override;
  // Loads and adverts play on real time: the game under an advert is paused.
  void Update() override;

 private:
  enum class Kind { None, Interstitial, Rewarded };
  struct Slot {
    std::string unit;
    float loadLeft = -1.0f;  // real seconds until the pending load answers; negative: none pending
    int creative = -1;       // the loaded creative; -1: none
  };
  Slot& SlotOf(AdFormat f) { return slots_[static_cast<size_t>(f)]; }
  const Slot& SlotOf(AdFormat f) const { return slots_[static_cast<size_t>(f)]; }
  void Answer(AdFormat format);
  int Draw(AdFormat format);
  void Open(Kind kind, const HouseCreative& creative);
  void Shut();
  void ShowCountdown();
  void ShowBanner();
  void Impression(AdFormat format, const HouseCreative& creative, const std::string& unit);

  HouseInventory inventory_;
  AdConsent consent_;
  bool initialised_ = false;
  bool bannerWanted_ = false;
  bool bannerPaid_ = false;  // the loaded banner's impression was reported
  Slot slots_[kAdFormatCount];
  int onShow_ = -1;  // the creative on the full-screen panel
  std::string onShowUnit_;
  Kind showing_ = Kind::None;
  float played_ = 0.0f;
  std::mt19937 draws_{20240601u};  // its own draws: a load never moves the match's random numbers
};
