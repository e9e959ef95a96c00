/*
 * Reads a whole text file from the data folder by its bare name, trying .json before .txt and
 * logging an error when neither opens.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

std::optional<std::string> Resources::LoadText(const std::string& name) const {
  // Names are plain identifiers of shipped data; anything that could leave the folder is refused.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos) {
    Log::Error("text resource name \"" + name + "\" is not a plain name");
    return std::nullopt;
  }
  namespace fs = std::filesystem;
  for (const char* ext : {".json", ".txt"}) {
    fs::path p = fs::path(dataDir) / (name + ext);
    // Binary mode keeps the bytes as stored, without line-ending translation on Windows.
    std::ifstream in(p, std::ios::binary);
    if (!in) continue;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Counts successful opens only; mutable because LoadText is const.
    ++loads_;
    return ss.str();
  }
  Log::Error("text resource \"" + name + "\" not found in " + dataDir);
  return std::nullopt;
}

}  // namespace eng
