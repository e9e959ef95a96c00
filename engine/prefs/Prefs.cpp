#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <map>
#include <variant>

#include "engine/core/Log.h"

namespace eng {
namespace {

using Value = std::variant<int, float, std::string>;

// Values are cached in memory; every set also goes to SQLite in its own
// committed transaction before it returns.
class SqlitePrefs final : public Prefs {
 public:
  explicit SqlitePrefs(const std::string& path) {
    if (!path.empty()) OpenFile(path);
  }
  ~SqlitePrefs() override {
    if (put_) sqlite3_finalize(put_);
    if (db_) sqlite3_close(db_);
  }

  int GetInt(const std::string& key, int def) override { return Get<int>(key, def); }
  float GetFloat(const std::string& key, float def) override { return Get<float>(key, def); }
  std::string GetString(const std::string& key, const std::string& def) override { return Get<std::string>(key, def); }
  void SetInt(const std::string& key, int v) override { Set(key, v); }
  void SetFloat(const std::string& key, float v) override { Set(key, v); }
  void SetString(const std::string& key, const std::string& v) override { Set(key, v); }

 private:
  template <class T>
  T Get(const std::string& key, const T& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;  // another type: the reader's default
  }

  void Set(const std::string& key, Value v) {
    values_[key] = v;
    if (!put_) return;
    sqlite3_reset(put_);
    sqlite3_bind_text(put_, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(put_, 2, static_cast<int>(v.index()));
    if (auto* i = std::get_if<int>(&v))
      sqlite3_bind_int(put_, 3, *i);
    else if (auto* f = std::get_if<float>(&v))
      sqlite3_bind_double(put_, 3, *f);
    else
      sqlite3_bind_text(put_, 3, std::get<std::string>(v).c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(put_) != SQLITE_DONE)
      Log::Error("preference store: cannot save \"" + key + "\": " + sqlite3_errmsg(db_));
  }

  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  bool TryOpen(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) return false;
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
        !Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)"))
      return false;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &q, nullptr) != SQLITE_OK) return false;
    bool ok =
        sqlite3_step(q) == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) == "ok";
    sqlite3_finalize(q);
    if (!ok) return false;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &q, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
      const unsigned char* k = sqlite3_column_text(q, 0);
      if (!k) {
        Log::Error("preference store: a value without a key was ignored");
        continue;
      }
      std::string key = reinterpret_cast<const char*>(k);
      switch (sqlite3_column_int(q, 1)) {
        case 0:
          values_[key] = sqlite3_column_int(q, 2);
          break;
        case 1:
          values_[key] = static_cast<float>(sqlite3_column_double(q, 2));
          break;
        case 2: {
          const unsigned char* t = sqlite3_column_text(q, 2);
          values_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
          break;
        }
        default:
          Log::Error("preference store: key \"" + key + "\" has an unknown type; ignored");
      }
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) return false;
    return sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)", -1, &put_,
                              nullptr) == SQLITE_OK;
  }

  void Close() {
    if (put_) sqlite3_finalize(put_);
    put_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    values_.clear();
  }

  void OpenFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    if (TryOpen(path)) return;
    const std::string why = db_ ? sqlite3_errmsg(db_) : "cannot open";
    Close();
    if (!existed) {
      Log::Error("preference store " + path + " cannot be created (" + why + "); progress is kept in memory only");
      return;
    }
    // Keep the damaged file (and its journal) for inspection; start from defaults.
    std::string aside = path + ".damaged-" + std::to_string(std::time(nullptr));
    for (int n = 2; fs::exists(aside, ec); ++n)
      aside = path + ".damaged-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) fs::rename(path + suffix, aside + suffix, ec);
    Log::Error("preference store " + path + " is damaged (" + why + "); kept as " + aside + ", starting from defaults");
    if (!TryOpen(path)) {
      Log::Error("preference store " + path + " cannot be created; progress is kept in memory only");
      Close();
    }
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  std::map<std::string, Value> values_;
};

}  // namespace

std::unique_ptr<Prefs> Prefs::Open(const std::string& path) { return std::make_unique<SqlitePrefs>(path); }

}  // namespace eng
