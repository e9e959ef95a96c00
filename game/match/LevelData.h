#pragma once
// The match's level data files, read as text resources and checked against
// the structure and size the set-up needs, with every point finite and on the
// map. A file that fails is reported with its name (and the entry, where one
// is at fault: "\"CoinPos\" entry 3: ..."); the caller stops the set-up.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Resources;
}

struct PosCombineData {
  std::vector<eng::Vec2> tallgrim, skrawk, nimmara;
};

// The parsed "ItemPos", "Nickname" and "PosCombine" files; a file that could
// not be read or parsed stays empty, and `refused` says why, by file name.
// Reading writes no log line: the one who needs the file says what it
// could not do without it, once.
struct LevelDataSet {
  std::optional<std::vector<eng::Vec2>> posItem;
  std::optional<std::vector<std::string>> nickname;
  std::optional<PosCombineData> posCombine;
  std::map<std::string, std::string> refused;
  // Why `file` stayed empty ("\"ItemPos\" entry 3: ..."), or a plain "could not be read".
  std::string WhyRefused(const std::string& file) const;
};

namespace leveldata {

// A list of {"x": number, "y": number} objects ("ItemPos", "CoinPos").
std::optional<std::vector<eng::Vec2>> ParsePoints(const std::string& resource, const std::string& text, size_t minimum,
                                                  std::string& error);
// A list of strings ("Nickname"); empty and repeated names are dropped before the minimum is checked.
std::optional<std::vector<std::string>> ParseNames(const std::string& resource, const std::string& text, size_t minimum,
                                                   std::string& error);
// {"tallgrim": [...], "skrawk": [...], "nimmara": [...]} ("PosCombine"); lists may be empty.
std::optional<PosCombineData> ParsePosCombine(const std::string& resource, const std::string& text, std::string& error);

// Every point lies on a map: all maps fit within this many metres of the
// origin on both axes (the race course, the longest, reaches about 310).
inline constexpr double kMapBound = 1000.0;
// No list may be longer: the game's own files hold fewer than a hundred.
inline constexpr size_t kListMaximum = 500;

// The minimum sizes the set-up needs: 13 distinct egg places, 9 distinct rival names.
inline constexpr size_t kItemPosMinimum = 13;
inline constexpr size_t kNicknameMinimum = 9;

// The level data of `res`'s data folder, read once per process: a file still
// empty (missing or malformed) is tried again on the next call.
LevelDataSet& Cached(const eng::Resources& res);
// Drops every cached file, so the next call reads them again.
void ForgetCached();

}  // namespace leveldata
