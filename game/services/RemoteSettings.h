#pragma once
// The two remote settings of the ad controller, resolved from layered sources:
// the defaults below, then each source in the order it was added (the shipped
// file, the cached copy in the data folder, a file named on the command line;
// later an HTTP source). A later source overrides an earlier one key by key; a
// key it lacks keeps the value below it, and a value out of range or of the
// wrong kind is refused with a log line, keeping the value below it too.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace remote {

struct Values {
  int ads_interval = 30;   // s after an interstitial closes before the next may show, 0..3600
  bool resume_ads = true;  // an interstitial may show when the app comes back
};

inline constexpr int kMaxAdsInterval = 3600;

// One place values come from. Fetch gives the JSON text of an object, or
// nothing when the source has nothing to give (a file that is not there); a
// failure puts its reason in `why`.
class Source {
 public:
  virtual ~Source() = default;
  virtual std::string Name() const = 0;
  virtual std::optional<std::string> Fetch(std::string& why) = 0;
  // A source reached over the network: what it gives is kept as the cached
  // copy, and it is asked no more often than its minimum interval.
  virtual bool Remote() const { return false; }
  virtual double MinimumFetchInterval() const { return 0.0; }
};

// A JSON file; a missing file is not an error (it simply gives nothing).
class FileSource : public Source {
 public:
  explicit FileSource(std::string path, std::string name = "") : path_(std::move(path)), name_(std::move(name)) {}
  std::string Name() const override { return name_.empty() ? path_ : name_; }
  std::optional<std::string> Fetch(std::string& why) override;
  const std::string& path() const { return path_; }

 private:
  std::string path_, name_;
};

class RemoteSettings {
 public:
  // Later sources win.
  void AddSource(std::unique_ptr<Source> source);
  // Where a remote source's answer is kept for the next run (empty: nowhere).
  void SetCachePath(std::string path) { cachePath_ = std::move(path); }
  // Reads every source in order and applies the result; `now` is the wall
  // clock in seconds, for the log line and the remote sources' minimum interval.
  // Returns false when a source failed (its values are then not used).
  bool Fetch(double now);
  // Applies one JSON text as a layer over the current values; false (and a
  // log line) when it is not a JSON object.
  bool ApplyText(const std::string& text, const std::string& origin);

  int AdsInterval() const { return values_.ads_interval; }
  bool ResumeAds() const { return values_.resume_ads; }
  const Values& values() const { return values_; }
  bool fetched() const { return fetched_; }

  // Back to the defaults, with no sources.
  void Reset();

 private:
  Values values_;
  std::vector<std::unique_ptr<Source>> sources_;
  std::vector<double> lastFetch_;
  std::string cachePath_;
  bool fetched_ = false;
};

// The process's settings, read by the ad controller.
RemoteSettings& Current();

}  // namespace remote
