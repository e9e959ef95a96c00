/*
 * Turns JSON text into checked point lists and name lists for the match, or into a sentence saying
 * why a file was refused. Cached finds the set for a data folder and runs LoadOnce for its three
 * files; LoadOnce loads the text, hands it to the matching parser and records either the value or
 * the reason. The parsers share Parse for syntax, then check structure, size and range themselves,
 * stopping at the first fault. Malformed content travels back as an empty optional plus an error
 * string. The sets stay in one process-wide map until ForgetCached clears it.
 */
#include "game/match/LevelData.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Utf8.h"
#include "engine/resources/Resources.h"

namespace leveldata {
namespace {

using nlohmann::json;

// Follows a failed parse to where it stopped, so the refusal can name the
// entry: the index in each open list and the key in each open object.
class Locator : public nlohmann::json_sax<json> {
 public:
  explicit Locator(std::string resource) : resource_(std::move(resource)) {}

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& k) override {
    // A key only arrives inside an open object, so frames_ is not empty here. The key stays until
    // the next one replaces it, so a failure in the value is reported under it.
    frames_.back().key = k;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  // Walks the open frames from outermost to innermost to build the path. Returning false ends the
  // parse at this first error.
  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& ex) override {
    std::string where = "\"" + resource_ + "\"";
    std::string field;  // the innermost key, which the reason names
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (f.array) {
        where += " entry " + std::to_string(f.count);
      } else if (!f.key.empty()) {
        // The innermost key is held back so the number message can put it next to the bad token. A
        // failure at "x" in the third object of "tallgrim" gives where = "PosCombine".tallgrim
        // entry 2 and field = "x". The dot after the file name matches the path ParsePosCombine
        // builds for its own errors.
        if (i + 1 == frames_.size())
          field = "\"" + f.key + "\" ";
        else
          where += i == 0 ? "." + f.key : " \"" + f.key + "\"";
      }
    }
    if (ex.id == 406) {  // a number beyond what a double holds
      message_ = where + ": " + field + Shortened(token) + " is too large a number";
    } else {
      // The parser's words from "line L, column C: ..." on.
      std::string detail = ex.what();
      if (const size_t at = detail.find(" at line "); at != std::string::npos) detail.erase(0, at + 4);
      if (detail.size() > 240) detail = detail.substr(0, 240) + "...";
      if (!field.empty()) where += " " + field.substr(0, field.size() - 1);
      // No open frame means the fault lies outside any list or object, such as in an empty file or
      // after the closing bracket, so there is no path to put before a colon.
      message_ = where + (frames_.empty() ? " is not valid JSON (" : ": not valid JSON (") + detail + ")";
    }
    // Runs last because the message quotes keys and tokens from the file, and the cuts above count
    // bytes, so they can split a multi-byte character.
    message_ = eng::utf8::Printable(message_);
    return false;
  }
  const std::string& Message() const { return message_; }

 private:
  struct Frame {
    bool array = false;
    size_t count = 0;  // values finished in a list
    std::string key;   // the key being read in an object
  };
  // Counts a finished value in the innermost list only; object members and a top-level scalar
  // change nothing. After two finished entries the count is 2, which is the zero-based index of
  // the entry now being read.
  bool Value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
    return true;
  }
  bool Open(bool array) {
    frames_.push_back({array, 0, {}});
    return true;
  }
  bool Close() {
    // The pop comes first so that Value counts the closed list or object as one entry of its
    // parent. In the other order the parent's index would fall behind.
    frames_.pop_back();
    return Value();
  }
  static std::string Shortened(const std::string& token) {
    // Tokens of up to 24 bytes stay whole; a 30-digit number becomes its first 20 digits and "...
    // (30 characters)".
    if (token.size() <= 24) return token;
    return token.substr(0, 20) + "... (" + std::to_string(token.size()) + " characters)";
  }
  std::string resource_;
  std::vector<Frame> frames_;
  std::string message_;
};

// A well-formed file is parsed once. Only a refused one is read again through Locator, which
// builds no document and yields just the message.
std::optional<json> Parse(const std::string& resource, const std::string& text, std::string& error) {
  try {
    return json::parse(text);
  } catch (const json::exception&) {
    // Any refusal of the parser (bad syntax, bad UTF-8, a number past a
    // double's range) is the file's fault: say where, and go on without it.
    Locator locator(resource);
    json::sax_parse(text, &locator);
    error = locator.Message().empty() ? "\"" + resource + "\" is not valid JSON" : locator.Message();
    return std::nullopt;
  }
}

// A list longer than this is not level data the game could use: the race's
// coins alone would stall the set-up in the broad phase.
bool WithinSize(const std::string& where, const json& arr, std::string& error) {
  // The limit itself is allowed: 500 entries pass and 501 are refused.
  if (arr.size() <= kListMaximum) return true;
  error = where + " has " + std::to_string(arr.size()) + " entries; at most " + std::to_string(kListMaximum) +
          " are allowed";
  return false;
}

// The caller must have checked that v is a number, since get<double> throws on a string, for
// instance. The range is tested on the double before narrowing to float: 1000 and -1000 pass,
// 1000.5 is refused.
bool ReadCoordinate(const json& v, const char* axis, float& out, std::string& why) {
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::abs(d) > kMapBound) {
    std::ostringstream s;
    s << "\"" << axis << "\" " << d << " is outside the map (at most " << kMapBound << " either way)";
    why = s.str();
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

// Appends to out as it goes, so after a failure out still holds the points before the bad entry;
// both callers then drop the list. Entry numbers start at zero, as in Locator's messages.
bool ReadPointList(const std::string& where, const json& arr, std::vector<eng::Vec2>& out, std::string& error) {
  if (!arr.is_array()) {
    error = where + " must be an array of {\"x\", \"y\"} objects";
    return false;
  }
  if (!WithinSize(where, arr, error)) return false;
  for (size_t i = 0; i < arr.size(); ++i) {
    const json& e = arr[i];
    const std::string entry = where + " entry " + std::to_string(i) + ": ";
    // The order matters: contains must succeed before e["x"] is read, because indexing a const
    // object with an absent key is undefined behaviour. Extra keys are ignored.
    if (!e.is_object() || !e.contains("x") || !e.contains("y") || !e["x"].is_number() || !e["y"].is_number()) {
      error = entry + "needs numbers \"x\" and \"y\"";
      return false;
    }
    eng::Vec2 p;
    std::string why;
    if (!ReadCoordinate(e["x"], "x", p.x, why) || !ReadCoordinate(e["y"], "y", p.y, why)) {
      error = entry + why;
      return false;
    }
    out.push_back(p);
  }
  return true;
}

}  // namespace

std::optional<std::vector<eng::Vec2>> ParsePoints(const std::string& resource, const std::string& text, size_t minimum,
                                                  std::string& error) {
  auto doc = Parse(resource, text, error);
  if (!doc) return std::nullopt;
  std::vector<eng::Vec2> points;
  if (!ReadPointList("\"" + resource + "\"", *doc, points, error)) return std::nullopt;
  // Checked only after every point has been read, so a bad entry is reported ahead of a short
  // list.
  if (points.size() < minimum) {
    error = "\"" + resource + "\" has " + std::to_string(points.size()) + " entries; the match needs at least " +
            std::to_string(minimum);
    return std::nullopt;
  }
  return points;
}

std::optional<std::vector<std::string>> ParseNames(const std::string& resource, const std::string& text, size_t minimum,
                                                   std::string& error) {
  auto doc = Parse(resource, text, error);
  if (!doc) return std::nullopt;
  if (!doc->is_array()) {
    error = "\"" + resource + "\" must be an array of names";
    return std::nullopt;
  }
  // Limits the raw length, before empty and repeated names are dropped, so 501 copies of one name
  // are refused for size.
  if (!WithinSize("\"" + resource + "\"", *doc, error)) return std::nullopt;
  std::vector<std::string> names;
  std::set<std::string> distinct;
  for (size_t i = 0; i < doc->size(); ++i) {
    if (!(*doc)[i].is_string()) {
      error = "\"" + resource + "\" entry " + std::to_string(i) + " is not a string";
      return std::nullopt;
    }
    // Rivals draw distinct entries, so repeated or empty names are dropped
    // here: distinct entries then always read as different names.
    std::string name = (*doc)[i].get<std::string>();
    // The insert copies the name, so it must run before the move. The first occurrence wins and
    // file order is kept: "Ana", "", "Ana", "Bo" gives "Ana", "Bo", which counts as 2 towards the
    // minimum.
    if (!name.empty() && distinct.insert(name).second) names.push_back(std::move(name));
  }
  if (names.size() < minimum) {
    error = "\"" + resource + "\" has " + std::to_string(names.size()) +
            " distinct non-empty names; the match needs at least " + std::to_string(minimum);
    return std::nullopt;
  }
  return names;
}

std::optional<PosCombineData> ParsePosCombine(const std::string& resource, const std::string& text,
                                              std::string& error) {
  auto doc = Parse(resource, text, error);
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    error = "\"" + resource + "\" must be an object with \"tallgrim\", \"skrawk\" and \"nimmara\"";
    return std::nullopt;
  }
  PosCombineData data;
  // Pairs each required key with the list it fills, so one loop checks all three. The pointers aim
  // into the local data, which must outlive the loop.
  struct Field {
    const char* key;
    std::vector<eng::Vec2>* out;
  } fields[] = {{"tallgrim", &data.tallgrim}, {"skrawk", &data.skrawk}, {"nimmara", &data.nimmara}};
  for (auto& f : fields) {
    if (!doc->contains(f.key)) {
      error = "\"" + resource + "\" lacks the key \"" + f.key + "\"";
      return std::nullopt;
    }
    if (!ReadPointList("\"" + resource + "\"." + f.key, (*doc)[f.key], *f.out, error)) return std::nullopt;
  }
  return data;
}

namespace {
// Map elements keep their address when other folders are added, so a reference returned by Cached
// stays good until the map is cleared.
std::map<std::string, LevelDataSet>& Cache() {
  static std::map<std::string, LevelDataSet> cache;  // by data folder
  return cache;
}

template <class T, class Parse>
void LoadOnce(const eng::Resources& res, const char* name, std::optional<T>& slot,
              std::map<std::string, std::string>& refused, Parse parse) {
  // A filled slot is not read again, while an empty one is retried on each call. A file refused
  // once and later readable fills its slot and loses its entry in refused, so the two never
  // disagree.
  if (slot) return;
  auto text = res.LoadText(name);
  if (!text) {
    refused[name] = std::string("\"") + name + "\" is missing";
    return;
  }
  std::string error;
  slot = parse(*text, error);
  if (slot)
    refused.erase(name);
  else
    refused[name] = error;
}
}  // namespace

LevelDataSet& Cached(const eng::Resources& res) {
  LevelDataSet& data = Cache()[res.dataDir];
  LoadOnce(res, "ItemPos", data.posItem, data.refused,
           [](const std::string& t, std::string& e) { return ParsePoints("ItemPos", t, kItemPosMinimum, e); });
  LoadOnce(res, "Nickname", data.nickname, data.refused,
           [](const std::string& t, std::string& e) { return ParseNames("Nickname", t, kNicknameMinimum, e); });
  LoadOnce(res, "PosCombine", data.posCombine, data.refused,
           [](const std::string& t, std::string& e) { return ParsePosCombine("PosCombine", t, e); });
  return data;
}

// Destroys the sets themselves, so references obtained earlier from Cached must not be used after
// this.
void ForgetCached() { Cache().clear(); }

}  // namespace leveldata

std::string LevelDataSet::WhyRefused(const std::string& file) const {
  auto it = refused.find(file);
  // The plain wording also covers a name that was never tried or that loaded well, so the answer
  // means something only when the file's slot is empty.
  return it != refused.end() ? it->second : "\"" + file + "\" could not be read";
}
