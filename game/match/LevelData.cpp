/*
 * Reads the match's point lists and names from JSON resources, checks them and keeps the results
 * per data folder. Cached is the way in: for each of its three resources LoadOnce fetches the text
 * and hands it to a parser, which returns either a whole checked value or nothing plus an error
 * text. A resource that fails is logged and leaves its slot empty, so callers of Cached must test
 * a slot before using it. The parsers share the size check and know nothing of the cache.
 */
#include "game/match/LevelData.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace leveldata {
namespace {

using nlohmann::json;

// Turns a json::parse_error into an empty result and a message naming the resource, so callers
// treat malformed text like their other failures.
std::optional<json> Parse(const std::string& resource, const std::string& text, std::string& error) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    error = "\"" + resource + "\" is not valid JSON: " + e.what();
    return std::nullopt;
  }
}

// A list longer than this is not level data the game could use: the race's
// coins alone would stall the set-up in the broad phase.
bool WithinSize(const std::string& where, const json& arr, std::string& error) {
  if (arr.size() <= kListMaximum) return true;
  error = where + " has " + std::to_string(arr.size()) + " entries; at most " + std::to_string(kListMaximum) +
          " are allowed";
  return false;
}

bool ReadCoordinate(const json& v, const char* axis, float& out, std::string& why) {
  // The range test is made on the double, before narrowing to float; a coordinate exactly at
  // kMapBound still passes.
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

// Appends as it goes, so after a failure out may hold the entries before the bad one; both callers
// then drop the list. An empty array is accepted here.
bool ReadPointList(const std::string& where, const json& arr, std::vector<eng::Vec2>& out, std::string& error) {
  if (!arr.is_array()) {
    error = where + " must be an array of {\"x\", \"y\"} objects";
    return false;
  }
  if (!WithinSize(where, arr, error)) return false;
  for (size_t i = 0; i < arr.size(); ++i) {
    const json& e = arr[i];
    const std::string entry = where + " entry " + std::to_string(i) + ": ";
    // The order matters: [] on a const object must not be given a missing key, so is_object and
    // contains have to come before the type tests.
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
    if (!name.empty() && distinct.insert(name).second) names.push_back(std::move(name));
  }
  // The minimum counts what is left after the drops: "A", "", "A", "B" leaves two names and fails
  // a minimum of 3.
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
  // Pairs each key with the list it fills, so the three go through the same checks. They have no
  // minimum: an empty array is accepted, but one missing key fails the whole resource.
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
std::map<std::string, LevelDataSet>& Cache() {
  static std::map<std::string, LevelDataSet> cache;  // by data folder
  return cache;
}

template <class T, class Parse>
void LoadOnce(const eng::Resources& res, const char* name, std::optional<T>& slot, Parse parse) {
  // A filled slot is kept and its resource is not read again. An empty one is tried again at each
  // later call of Cached, and its error is logged again if it still fails.
  if (slot) return;
  auto text = res.LoadText(name);
  if (!text) {
    eng::Log::Error(std::string("level data: \"") + name + "\" is missing");
    return;
  }
  std::string error;
  slot = parse(*text, error);
  if (!slot) eng::Log::Error("level data: " + error);
}
}  // namespace

LevelDataSet& Cached(const eng::Resources& res) {
  // The first use of a folder creates an empty set. Map entries stay in place when others are
  // added, so the returned reference holds until ForgetCached clears the map.
  LevelDataSet& data = Cache()[res.dataDir];
  LoadOnce(res, "ItemPos", data.posItem,
           [](const std::string& t, std::string& e) { return ParsePoints("ItemPos", t, kItemPosMinimum, e); });
  LoadOnce(res, "Nickname", data.nickname,
           [](const std::string& t, std::string& e) { return ParseNames("Nickname", t, kNicknameMinimum, e); });
  LoadOnce(res, "PosCombine", data.posCombine,
           [](const std::string& t, std::string& e) { return ParsePosCombine("PosCombine", t, e); });
  return data;
}

void ForgetCached() { Cache().clear(); }

}  // namespace leveldata
