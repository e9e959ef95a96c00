#pragma once
// Text resources by name from the data folder: "ItemPos" is <dataDir>/ItemPos.json
// (or <dataDir>/ItemPos.txt when there is no .json).
#include <optional>
#include <string>

namespace eng {

class Resources {
 public:
  std::string dataDir;
  // The file's whole text, or nullopt (with an error log line) when it cannot be read.
  std::optional<std::string> LoadText(const std::string& name) const;
  // How many text resources were read so far (lets tests see caching work).
  int LoadCount() const { return loads_; }

 private:
  mutable int loads_ = 0;
};

}  // namespace eng
