#pragma once
// The match's level data files, read as text resources and checked against
// the structure and minimum size the set-up needs. A file that fails is
// reported with its name and what is wrong; the caller stops the set-up.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct PosCombineData {
  std::vector<eng::Vec2> tallgrim, skrawk, nimmara;
};

namespace leveldata {

// A list of {"x": number, "y": number} objects ("ItemPos", "CoinPos").
std::optional<std::vector<eng::Vec2>> ParsePoints(const std::string& resource, const std::string& text,
                                                  size_t minimum, std::string& error);
// A list of strings ("Nickname"); empty and repeated names are dropped before the minimum is checked.
std::optional<std::vector<std::string>> ParseNames(const std::string& resource, const std::string& text,
                                                   size_t minimum, std::string& error);
// {"tallgrim": [...], "skrawk": [...], "nimmara": [...]} ("PosCombine"); lists may be empty.
std::optional<PosCombineData> ParsePosCombine(const std::string& resource, const std::string& text,
                                              std::string& error);

}  // namespace leveldata
