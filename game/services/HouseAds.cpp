/*
 * Plays the game's own adverts by answering load, show and hide requests through the callbacks in
 * `events`. Awake reads the inventory once; after that each format's slot refers to its creative
 * by index, so the list must not change while a slot or the panel holds one. Load only starts a
 * timer, Update runs it down, and Answer then draws a creative by weight or reports a failure.
 * Show moves a full-screen creative from its slot to the panel, where Update plays it until its
 * end or Close. The banner keeps its creative in the slot and can be hidden and shown again
 * without a second impression.
 */
#include "game/services/HouseAds.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/ScreenFit.h"

// The strings reach further than the log: the ad controller also sends them as the "ad_format"
// value of its impression events, so a change here changes what is reported.
const char* NameOf(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::Banner:
      return "BANNER";
  }
  return "?";
}

// Faults are handled at two levels. A bad "network" or "loadSeconds" falls back to its default and
// a bad creative is skipped, each with a line in `errors`; only text that is no object, or has no
// creatives array, gives nullopt. An empty array is still an inventory.
std::optional<HouseInventory> ParseHouseInventory(const std::string& text, const std::string& source,
                                                  const std::vector<std::string>& posters,
                                                  std::vector<std::string>& errors) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check catches.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    errors.push_back(source + ": not a JSON object");
    return std::nullopt;
  }
  HouseInventory inv;
  // `j` is const, and reading a missing key of a const JSON object with [] is undefined, so each
  // lookup is guarded by contains() first.
  if (j.contains("network")) {
    if (j["network"].is_string() && !j["network"].get<std::string>().empty())
      inv.network = j["network"].get<std::string>();
    else
      errors.push_back(source + ": \"network\" must be a name; \"" + inv.network + "\" is used");
  }
  if (j.contains("loadSeconds")) {
    const auto& l = j["loadSeconds"];
    if (l.is_number() && l.get<double>() >= 0.0 && l.get<double>() <= 10.0)
      inv.loadSeconds = l.get<float>();
    else
      errors.push_back(source + ": \"loadSeconds\" must be from 0 to 10 seconds; " + std::to_string(inv.loadSeconds) +
                       " is used");
  }
  if (!j.contains("creatives") || !j["creatives"].is_array()) {
    errors.push_back(source + ": no \"creatives\" list");
    return std::nullopt;
  }
  int index = 0;
  for (const auto& c : j["creatives"]) {
    const std::string name =
        c.is_object() && c.contains("name") && c["name"].is_string() ? c["name"].get<std::string>() : std::string();
    // The index counts from 0 and moves on for faulty entries too, so it matches the entry's
    // position in the file's array.
    const std::string where = source + ": creative " + std::to_string(index++) +
                              (name.empty() ? std::string() : " (\"" + name + "\")") + ": ";
    auto bad = [&](const std::string& why) { errors.push_back(where + why + "; left out"); };
    if (!c.is_object()) {
      bad("not an object");
      continue;
    }
    if (name.empty()) {
      bad("\"name\" is missing");
      continue;
    }
    HouseCreative k;
    k.name = name;
    const std::string format = c.value("format", std::string());
    if (format == "interstitial")
      k.format = AdFormat::Interstitial;
    else if (format == "rewarded")
      k.format = AdFormat::Rewarded;
    else if (format == "banner")
      k.format = AdFormat::Banner;
    else {
      bad("\"format\" must be interstitial, rewarded or banner");
      continue;
    }
    // A banner needs a line of text and a full-screen advert needs a known poster. The poster must
    // be a key of the network's map, because Open finds the picture to switch on by that name.
    if (k.format == AdFormat::Banner) {
      if (!c.contains("text") || !c["text"].is_string() || c["text"].get<std::string>().empty()) {
        bad("a banner wants its \"text\"");
        continue;
      }
      k.text = c["text"].get<std::string>();
    } else if (!c.contains("poster") || !c["poster"].is_string() ||
               std::find(posters.begin(), posters.end(), c["poster"].get<std::string>()) == posters.end()) {
      std::string known;
      for (const auto& p : posters) known += (known.empty() ? "" : ", ") + p;
      bad("\"poster\" must name one of the network's pictures (" + known + ")");
      continue;
    } else {
      k.poster = c["poster"].get<std::string>();
    }
    // Only JSON integers pass, so 2.0 is refused. The lower bound gives every creative a share of
    // the draw, and the upper one keeps the sum in Draw small.
    if (!c.contains("weight") || !c["weight"].is_number_integer() || c["weight"].get<long long>() < 1 ||
        c["weight"].get<long long>() > 1000) {
      bad("\"weight\" must be a whole number from 1 to 1000");
      continue;
    }
    k.weight = c["weight"].get<int>();
    if (k.format != AdFormat::Banner) {
      if (!c.contains("seconds") || !c["seconds"].is_number() || c["seconds"].get<double>() <= 0.0 ||
          c["seconds"].get<double>() > 60.0) {
        bad("\"seconds\" must be more than 0 and at most 60");
        continue;
      }
      k.seconds = c["seconds"].get<float>();
    }
    // Revenue may be absent and then stays 0, but a wrong value drops the whole creative instead
    // of falling back.
    if (c.contains("revenue")) {
      if (!c["revenue"].is_number() || c["revenue"].get<double>() < 0.0) {
        bad("\"revenue\" must be a number of 0 or more");
        continue;
      }
      k.revenue = c["revenue"].get<double>();
    }
    const std::string click = c.value("click", std::string("none"));
    if (click == "leave") {
      // rfind with position 0 can match only at the very start, which makes it a prefix test.
      if (!c.contains("url") || !c["url"].is_string() || c["url"].get<std::string>().rfind("https://", 0) != 0) {
        bad("a \"leave\" click wants an \"url\" starting with https://");
        continue;
      }
      k.leaves = true;
      k.url = c["url"].get<std::string>();
    } else if (click != "none") {
      bad("\"click\" must be none or leave");
      continue;
    }
    // Every failed check above has already moved on to the next entry, so only complete creatives
    // get here.
    inv.creatives.push_back(std::move(k));
  }
  return inv;
}

// The poster map must be filled before this runs, since its keys decide which creatives are
// accepted. Without a usable inventory the list stays empty, each format is logged as having no
// advert, and every load ends in NO_FILL.
void HouseAds::Awake() {
  std::vector<std::string> names;
  for (const auto& [name, node] : posters) names.push_back(name);
  const auto text = E().resources.LoadText(inventoryName);
  std::vector<std::string> errors;
  std::optional<HouseInventory> inv;
  if (text) inv = ParseHouseInventory(*text, "data/" + inventoryName + ".json", names, errors);
  for (const auto& e : errors) eng::Log::Error("ads: " + e);
  if (inv) inventory_ = std::move(*inv);
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner})
    if (std::none_of(inventory_.creatives.begin(), inventory_.creatives.end(),
                     [f](const HouseCreative& c) { return c.format == f; }))
      eng::Log::Error(std::string("ads: the house inventory has no ") + NameOf(f) + " advert; that format never fills");
  fillRate = std::clamp(fillRate, 0.0f, 1.0f);
}

// The flag is set before the callback because the ad controller starts its first loads inside it,
// and Load would refuse them otherwise.
void HouseAds::Initialise(const AdConsent& consent, std::function<void()> initialised) {
  consent_ = consent;
  initialised_ = true;
  if (initialised) initialised();
}

void HouseAds::Load(AdFormat format, const std::string& unit) {
  Slot& s = SlotOf(format);
  s.unit = unit;
  // A repeated request joins the pending load: the timer isn't restarted, but the newer unit is
  // the one kept.
  if (s.loadLeft >= 0.0f) return;  // already on its way
  if (!initialised_) {
    if (events.loadFailed) events.loadFailed(format, "NOT_INITIALISED");
    return;
  }
  // A full-screen creative waits until it is shown, so asking again just reports it at once. A
  // banner goes on to a fresh load, and the old creative stays in place until a new one is drawn.
  if (s.creative >= 0 && format != AdFormat::Banner) {  // one is kept loaded already
    if (events.loaded) events.loaded(format);
    return;
  }
  s.loadLeft = inventory_.loadSeconds;
}

bool HouseAds::IsReady(AdFormat format) const {
  if (format != AdFormat::Banner && Showing()) return false;
  return SlotOf(format).creative >= 0;
}

// Weighted draw by walking down the list. With weights 3 and 1 the total is 4 and the pick is 0 to
// 3: 0, 1 and 2 take the first creative, while 3 drops to 0 after the subtraction and takes the
// second.
int HouseAds::Draw(AdFormat format) {
  int total = 0;
  for (const auto& c : inventory_.creatives)
    if (c.format == format) total += c.weight;
  if (total <= 0) return -1;
  int pick = std::uniform_int_distribution<int>(0, total - 1)(draws_);
  for (size_t i = 0; i < inventory_.creatives.size(); ++i) {
    const HouseCreative& c = inventory_.creatives[i];
    if (c.format != format) continue;
    if (pick < c.weight) return static_cast<int>(i);
    pick -= c.weight;
  }
  return -1;
}

void HouseAds::Answer(AdFormat format) {
  Slot& s = SlotOf(format);
  // Cleared before any callback, so that a handler may call Load again without being taken for a
  // pending request.
  s.loadLeft = -1.0f;
  const bool fills =
      fillRate >= 1.0f || (fillRate > 0.0f && std::uniform_real_distribution<float>(0.0f, 1.0f)(draws_) < fillRate);
  const int creative = fills ? Draw(format) : -1;
  if (creative < 0) {
    if (events.loadFailed) events.loadFailed(format, "NO_FILL");
    return;
  }
  s.creative = creative;
  if (format == AdFormat::Banner) {
    bannerPaid_ = false;
    if (bannerText) bannerText->SetPlainText(inventory_.creatives[static_cast<size_t>(creative)].text);
  }
  if (events.loaded) events.loaded(format);
  // The ad controller's loaded handler may have shown the banner already; `bannerPaid_` keeps this
  // second call from reporting it twice.
  if (format == AdFormat::Banner && bannerWanted_) ShowBanner();
}

void HouseAds::Show(AdFormat format) {
  if (format == AdFormat::Banner) {
    bannerWanted_ = true;
    ShowBanner();
    return;
  }
  Slot& s = SlotOf(format);
  // Either full-screen format blocks the other. The refused creative stays in its slot and can be
  // shown later.
  if (Showing() || s.creative < 0) {
    if (events.displayFailed) events.displayFailed(format, Showing() ? "AD_ALREADY_SHOWING" : "NOT_READY");
    return;
  }
  const HouseCreative& c = inventory_.creatives[static_cast<size_t>(s.creative)];
  onShow_ = s.creative;
  // Copied because a Load from the displayed handler could replace the slot's unit before the
  // impression is reported.
  onShowUnit_ = s.unit;
  s.creative = -1;  // used up: the controller loads the next
  Open(format == AdFormat::Rewarded ? Kind::Rewarded : Kind::Interstitial, c);
  if (events.displayed) events.displayed(format);
  Impression(format, c, onShowUnit_);
}

void HouseAds::Hide(AdFormat format) {
  if (format != AdFormat::Banner) return;
  bannerWanted_ = false;
  if (banner) banner->SetActive(false);
}

// Displayed and the impression go out once per loaded creative: Answer resets `bannerPaid_`, while
// Hide leaves it alone.
void HouseAds::ShowBanner() {
  const Slot& s = SlotOf(AdFormat::Banner);
  if (!banner || s.creative < 0) return;  // shows once loaded
  banner->SetActive(true);
  if (bannerPaid_) return;
  bannerPaid_ = true;
  const HouseCreative& c = inventory_.creatives[static_cast<size_t>(s.creative)];
  if (events.displayed) events.displayed(AdFormat::Banner);
  Impression(AdFormat::Banner, c, s.unit);
}

void HouseAds::Impression(AdFormat format, const HouseCreative& c, const std::string& unit) {
  if (!events.revenuePaid) return;
  AdImpression paid;
  paid.platform = "HouseMediation";
  paid.network = inventory_.network;
  paid.unit = unit;
  paid.format = format;
  paid.revenue = c.revenue;
  events.revenuePaid(paid);
}

void HouseAds::Click(AdFormat format) {
  const HouseCreative* c = nullptr;
  if (format == AdFormat::Banner) {
    const Slot& s = SlotOf(AdFormat::Banner);
    if (!BannerShown() || s.creative < 0) return;
    c = &inventory_.creatives[static_cast<size_t>(s.creative)];
  } else {
    if (!Showing() || onShow_ < 0) return;
    c = &inventory_.creatives[static_cast<size_t>(onShow_)];
  }
  // The desktop opens nothing: the page is named, as a phone would leave for it.
  if (c->leaves) eng::Log::Info("ads: the advert \"" + c->name + "\" leads to " + c->url);
  if (events.clicked) events.clicked(format);
}

void HouseAds::Open(Kind kind, const HouseCreative& creative) {
  showing_ = kind;
  played_ = 0.0f;
  (kind == Kind::Rewarded ? rewardedSeconds : interstitialSeconds) = creative.seconds;
  if (stage) FitToScreen(*stage);
  for (auto& [name, node] : posters)
    if (node) node->SetActive(name == creative.poster);
  if (label) label->SetText(kind == Kind::Rewarded ? "REWARDED VIDEO" : "ADVERT");
  // A video can be given up at any moment; an interstitial only once its countdown has run.
  if (closeButton) closeButton->SetActive(kind == Kind::Rewarded);
  ShowCountdown();
  if (panel) panel->SetActive(true);
  eng::Log::Info(std::string(kind == Kind::Rewarded ? "ads: a rewarded video shows" : "ads: an interstitial shows") +
                 " (\"" + creative.name + "\")");
}

void HouseAds::Shut() {
  showing_ = Kind::None;
  onShow_ = -1;
  if (panel) panel->SetActive(false);
}

// The time check is repeated here so that a call can't end an interstitial early, even with the
// button hidden. Shut comes before the hidden event, so a handler already finds the screen free.
void HouseAds::Close() {
  const Kind was = showing_;
  if (was == Kind::None) return;
  if (was == Kind::Interstitial && played_ < interstitialSeconds) return;  // its control is not up yet
  Shut();
  if (was == Kind::Rewarded) eng::Log::Info("ads: the rewarded video was closed before its end; no reward");
  if (events.hidden) events.hidden(was == Kind::Rewarded ? AdFormat::Rewarded : AdFormat::Interstitial);
}

void HouseAds::ShowCountdown() {
  const float total = showing_ == Kind::Rewarded ? rewardedSeconds : interstitialSeconds;
  const float left = std::max(0.0f, total - played_);
  if (progress) progress->fillAmount = total > 0.0f ? std::min(1.0f, played_ / total) : 1.0f;
  if (!countdown) return;
  // Rounded up, so 1.8 s left reads 2 and the number reaches 0 only when the time has run out.
  const int seconds = static_cast<int>(std::ceil(left));
  if (showing_ == Kind::Rewarded)
    countdown->SetText("REWARD IN <color=#FFD83A>" + std::to_string(seconds) + "</color>");
  else
    countdown->SetText(seconds > 0 ? "CLOSE IN <color=#FFD83A>" + std::to_string(seconds) + "</color>" : "");
}

void HouseAds::Update() {
  const float dt = E().time.unscaledDeltaTime;
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
    Slot& s = SlotOf(f);
    if (s.loadLeft < 0.0f) continue;
    s.loadLeft -= dt;
    // The small tolerance absorbs float remainders from the subtraction. A load time of 0 also
    // answers here, on the next Update, never inside Load.
    if (s.loadLeft <= 1e-6f) Answer(f);
  }
  if (!Showing()) return;
  played_ += dt;
  ShowCountdown();
  if (showing_ == Kind::Interstitial) {
    if (played_ >= interstitialSeconds && closeButton && !closeButton->ActiveSelf()) closeButton->SetActive(true);
    return;
  }
  if (played_ < rewardedSeconds) return;
  Shut();
  eng::Log::Info("ads: the rewarded video played to its end");
  // The reward must come before hidden: the ad controller treats a video that hides without its
  // reward as closed early and ends the wait unpaid.
  if (events.rewardReceived) events.rewardReceived();
  if (events.hidden) events.hidden(AdFormat::Rewarded);
}
