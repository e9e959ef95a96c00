/*
 * Resolves the advert settings by laying JSON texts over the current values. Fetch walks the
 * sources in the order they were added and passes each text to ApplyText, which checks every known
 * key before it replaces the values. A remote text that was applied is also written to the cache
 * path. Each source shares its position with its last fetch time, so the two vectors must grow and
 * shrink together.
 */
#include "game/services/RemoteSettings.h"

#include <cmath>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/core/Utf8.h"

namespace remote {

namespace {

// A settings file is a few dozen bytes; anything far larger is not one.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::string Shown(const nlohmann::json& v) {
  // Replacing invalid UTF-8 keeps dump from throwing on a bad string that is only being logged.
  return eng::utf8::Printable(v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string FetchTimeText(double now) {
  const std::time_t t = static_cast<std::time_t>(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return text;
}

}  // namespace

std::optional<std::string> FileSource::Fetch(std::string& why) {
  const std::string odd = eng::privatefiles::NotRegular(path_);
  if (!odd.empty()) {
    why = "it is " + odd;
    return std::nullopt;
  }
  std::ifstream in(path_, std::ios::binary);
  // Leaving `why` empty is what tells Fetch that this is no failure.
  if (!in) return std::nullopt;  // not there: this layer gives nothing
  std::ostringstream text;
  text << in.rdbuf();
  if (text.str().size() > kMaxFileBytes) {
    why = "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    return std::nullopt;
  }
  return text.str();
}

void RemoteSettings::AddSource(std::unique_ptr<Source> source) {
  sources_.push_back(std::move(source));
  // A time far in the past makes a new remote source due at its first Fetch, whatever its minimum
  // interval.
  lastFetch_.push_back(-1e300);
}

bool RemoteSettings::ApplyText(const std::string& text, const std::string& origin) {
  const std::string where = eng::utf8::Printable(origin);
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::Log::Error("remote settings: " + where + " is not a JSON object; its values are not used");
    return false;
  }
  // Work goes on in a copy of the current values, so a missing or refused key keeps what it had.
  // The base is not the defaults: a key that vanishes from every source holds its last value until
  // Reset.
  Values next = values_;
  if (auto it = doc.find("ads_interval"); it != doc.end()) {
    // Whole seconds only, and checked before narrowing: a huge or negative
    // number must never become a negative (or wrapped) interval.
    const nlohmann::json& v = *it;
    bool ok = false;
    if (v.is_number_integer()) {
      // Unsigned numbers above 2^62 are cut to 2^62 before the signed conversion, so they reach
      // the range test as large positives and are refused there.
      const long long n =
          v.is_number_unsigned() && v.get<unsigned long long>() > 1ull << 62 ? (1ll << 62) : v.get<long long>();
      if (n >= 0 && n <= kMaxAdsInterval) {
        next.ads_interval = static_cast<int>(n);
        ok = true;
      }
    } else if (v.is_number_float()) {
      const double d = v.get<double>();
      // A float passes only if it is whole: 45.0 becomes 45, 45.5 is refused. The range is tested
      // before the cast, since converting an oversized double to int is undefined.
      if (std::isfinite(d) && d == std::floor(d) && d >= 0 && d <= kMaxAdsInterval) {
        next.ads_interval = static_cast<int>(d);
        ok = true;
      }
    }
    if (!ok)
      eng::Log::Error("remote settings: \"ads_interval\" " + Shown(v) + " from " + where +
                      " refused (a whole number of seconds from 0 to " + std::to_string(kMaxAdsInterval) +
                      "); keeping " + std::to_string(values_.ads_interval));
  }
  if (auto it = doc.find("resume_ads"); it != doc.end()) {
    // Only a JSON boolean counts; 1 or "true" is refused.
    if (it->is_boolean())
      next.resume_ads = it->get<bool>();
    else
      eng::Log::Error("remote settings: \"resume_ads\" " + Shown(*it) + " from " + where +
                      " refused (true or false); keeping " + (values_.resume_ads ? "true" : "false"));
  }
  values_ = next;
  return true;
}

bool RemoteSettings::Fetch(double now) {
  eng::Log::Info("Fetching data...");
  bool allOk = true;
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    Source& source = *sources_[i];
    // With a minimum interval of 3600 s, a source asked at 1000 is skipped at 2000 and asked again
    // from 4600 on. Local sources are read every time.
    if (source.Remote() && now - lastFetch_[i] < source.MinimumFetchInterval()) continue;
    // The time is noted before the attempt, so a remote source that fails also waits out its
    // interval.
    lastFetch_[i] = now;
    std::string why;
    std::optional<std::string> text = source.Fetch(why);
    if (!text) {
      if (!why.empty()) {
        eng::Log::Error("remote settings: " + eng::utf8::Printable(source.Name()) + " not read (" + why + ")");
        allOk = false;
      }
      continue;
    }
    if (!ApplyText(*text, source.Name())) {
      allOk = false;
      continue;
    }
    // Only text that parsed as an object gets this far, so a broken answer cannot overwrite the
    // cached copy. The raw text is stored, and any refused key in it is checked again when it is
    // next applied.
    if (source.Remote() && !cachePath_.empty()) {
      std::string err;
      if (eng::privatefiles::Prepare(cachePath_, err)) {
        std::ofstream out(cachePath_, std::ios::binary | std::ios::trunc);
        out << *text;
      } else {
        // A failed cache write is logged but leaves the result true, because the values are
        // already in use.
        eng::Log::Error("remote settings: cache not written (" + err + ")");
      }
    }
  }
  if (allOk) {
    eng::Log::Info("Fetch completed successfully!");
    eng::Log::Info("Remote data loaded and ready (last fetch time " + FetchTimeText(now) + ").");
  } else {
    // The layers that did read still apply (the defaults at least), but the
    // fetch as a whole failed, and the log says so rather than "ready".
    eng::Log::Info("Fetch encountered an error.");
    eng::Log::Info("Fetch failed for unknown reason");
  }
  eng::Log::Info("remote settings: ads_interval " + std::to_string(values_.ads_interval) + " s, resume_ads " +
                 (values_.resume_ads ? "true" : "false"));
  // Set after a failed fetch too: it says that a fetch ran, not that it succeeded.
  fetched_ = true;
  return allOk;
}

void RemoteSettings::Reset() {
  values_ = Values{};
  sources_.clear();
  lastFetch_.clear();
  cachePath_.clear();
  fetched_ = false;
}

RemoteSettings& Current() {
  // Built on the first call and shared by all callers from then on.
  static RemoteSettings settings;
  return settings;
}

}  // namespace remote
