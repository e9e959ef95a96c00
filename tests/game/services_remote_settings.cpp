#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/services/RemoteSettings.h"
#include "support/Harness.h"

using testing_support::TempDir;

namespace {

void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

// Each value is checked before it is used; a refused one keeps what was there
// (here the defaults 30 and true), and a key that is missing keeps its default
// rather than reading as 0 or false.
TEST(RemoteSettings, ValuesAreCheckedAndMissingKeysKeepTheirDefaults) {
  struct Case {
    const char* text;
    int interval;
    bool resume;
    bool refused;  // an error line names the refused value
  };
  const Case cases[] = {
      {R"({"ads_interval": 5, "resume_ads": false})", 5, false, false},
      {R"({})", 30, true, false},
      {R"({"other": 1})", 30, true, false},
      {R"({"ads_interval": 0})", 0, true, false},
      {R"({"ads_interval": 3600})", 3600, true, false},
      {R"({"ads_interval": 3601})", 30, true, true},
      {R"({"ads_interval": -5})", 30, true, true},
      {R"({"ads_interval": 1e12})", 30, true, true},
      {R"({"ads_interval": 4294967301})", 30, true, true},  // would narrow to 5
      {R"({"ads_interval": 18446744073709551615})", 30, true, true},
      {R"({"ads_interval": 2.5})", 30, true, true},
      {R"({"ads_interval": "10"})", 30, true, true},
      {R"({"ads_interval": 7.0, "resume_ads": 1})", 7, true, true},
      {R"({"resume_ads": "false"})", 30, true, true},
  };
  eng::Log::SetQuiet(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    remote::RemoteSettings s;
    eng::Log::Error("-");
    EXPECT_TRUE(s.ApplyText(c.text, "test"));
    EXPECT_EQ(s.AdsInterval(), c.interval);
    EXPECT_EQ(s.ResumeAds(), c.resume);
    EXPECT_EQ(eng::Log::LastError().find("refused") != std::string::npos, c.refused) << eng::Log::LastError();
  }
  eng::Log::SetQuiet(false);
}

// Later sources win key by key; a missing file gives nothing, and a damaged
// one is reported and leaves the layers below it as they were.
TEST(RemoteSettings, SourcesAreLayeredInOrder) {
  TempDir dir;
  const std::filesystem::path root = dir.path();
  Write(root / "shipped.json", R"({"ads_interval": 40, "resume_ads": false})");
  Write(root / "override.json", R"({"ads_interval": 5})");
  Write(root / "broken.json", R"({"ads_interval": 1)");
  eng::Log::SetQuiet(true);
  {
    remote::RemoteSettings s;
    s.AddSource(std::make_unique<remote::FileSource>((root / "shipped.json").string()));
    s.AddSource(std::make_unique<remote::FileSource>((root / "absent.json").string()));
    s.AddSource(std::make_unique<remote::FileSource>((root / "override.json").string()));
    EXPECT_TRUE(s.Fetch(0));
    EXPECT_TRUE(s.fetched());
    EXPECT_EQ(s.AdsInterval(), 5);
    EXPECT_FALSE(s.ResumeAds());
  }
  {
    remote::RemoteSettings s;
    s.AddSource(std::make_unique<remote::FileSource>((root / "shipped.json").string()));
    s.AddSource(std::make_unique<remote::FileSource>((root / "broken.json").string()));
    EXPECT_FALSE(s.Fetch(0));
    EXPECT_NE(eng::Log::LastError().find("broken.json is not a JSON object"), std::string::npos);
    EXPECT_EQ(s.AdsInterval(), 40);
    EXPECT_FALSE(s.ResumeAds());
  }
  eng::Log::SetQuiet(false);
}

namespace {

// A network source as an HTTP one would be: it is asked at most once per
// minimum interval, and what it gives becomes the cached copy.
class CountingRemote : public remote::Source {
 public:
  explicit CountingRemote(int& calls) : calls_(calls) {}
  std::string Name() const override { return "remote"; }
  std::optional<std::string> Fetch(std::string&) override {
    ++calls_;
    return std::string(R"({"ads_interval": 12})");
  }
  bool Remote() const override { return true; }
  double MinimumFetchInterval() const override { return 3600.0; }

 private:
  int& calls_;
};

}  // namespace

TEST(RemoteSettings, ARemoteSourceIsCachedAndNotAskedTooOften) {
  TempDir dir;
  const std::string cache = (std::filesystem::path(dir.path()) / "remote_config.json").string();
  int calls = 0;
  {
    remote::RemoteSettings s;
    s.AddSource(std::make_unique<CountingRemote>(calls));
    s.SetCachePath(cache);
    s.Fetch(1000.0);
    s.Fetch(2000.0);  // within the interval: not asked again
    EXPECT_EQ(calls, 1);
    s.Fetch(5000.0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.AdsInterval(), 12);
  }
  // The next run, offline, starts from the cached answer.
  remote::RemoteSettings next;
  next.AddSource(std::make_unique<remote::FileSource>(cache));
  next.Fetch(0);
  EXPECT_EQ(next.AdsInterval(), 12);
  EXPECT_EQ(std::filesystem::status(cache).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
}
