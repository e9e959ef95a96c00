#pragma once
// The preference store: int, float and string values under string keys, kept
// in an SQLite file (WAL journal, full sync). Every set is committed before it
// returns. A read of a key that holds another type gives the reader's default.
#include <memory>
#include <string>

namespace eng {

class Prefs {
 public:
  // How long a connection waits for another program's lock before a statement gives up.
  static constexpr int kBusyTimeoutMs = 300;

  // Opens (or creates) the store at path; an empty path keeps values in memory
  // only. Never fails:
  // - a damaged file (not a database, corrupt, a failed integrity check, a foreign
  //   table) is moved aside (path + ".damaged-<time>") and the store starts
  //   empty; a move that fails is logged as failed and the file is left alone;
  // - a file held locked by another program, or one that can be read but not
  //   written, is never moved aside: its values are loaded read-only with one
  //   warning that progress is not saved this time (a lock that lets nothing be
  //   read leaves the store at defaults and the file untouched);
  // - a write refused by a lock that outlasts the busy timeout keeps the value
  //   in memory and is retried at the next write and when the store closes.
  static std::unique_ptr<Prefs> Open(const std::string& path);
  virtual ~Prefs() = default;

  virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;

  // Sets between BeginBatch and the matching EndBatch are committed together
  // at EndBatch (batches nest), so values that belong together (a price and
  // what it bought) never reach the file one without the other.
  virtual void BeginBatch() = 0;
  virtual void EndBatch() = 0;

  // True when the file takes writes (false for a memory-only or read-only store).
  virtual bool Writable() const = 0;
  // Values set but not yet committed to the file (a lock refused them so far).
  virtual size_t Unsaved() const = 0;
};

// Holds a batch of the store open for its scope.
class PrefsBatch {
 public:
  explicit PrefsBatch(Prefs& store) : store_(store) { store_.BeginBatch(); }
  ~PrefsBatch() { store_.EndBatch(); }
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;

 private:
  Prefs& store_;
};

}  // namespace eng
