#pragma once
// The preference store: int, float and string values under string keys, kept
// in an SQLite file (WAL journal, full sync). Every set is committed before it
// returns. A read of a key that holds another type gives the reader's default.
#include <memory>
#include <string>

namespace eng {

class Prefs {
 public:
  // Opens (or creates) the store at path; an empty path keeps values in memory
  // only. A damaged file is moved aside (path + ".damaged-<time>"), an error
  // line is logged, and the store starts empty. Never fails.
  static std::unique_ptr<Prefs> Open(const std::string& path);
  virtual ~Prefs() = default;

  virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
};

}  // namespace eng
