#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/core/Utf8.h"
#include "engine/prefs/StoreCommits.h"

namespace eng {
namespace {

using Value = std::variant<int, float, std::string>;
using ValueMap = std::map<std::string, Value>;

// What an attempt to open the file found. Only Damaged ever moves the file
// aside: a lock or a missing permission says nothing about the file itself.
enum class Outcome { Ok, Damaged, Busy, Unavailable };

Outcome Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Outcome::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Outcome::Busy;
    default:
      return Outcome::Unavailable;
  }
}

// How a file is opened: for writing; for reading only; or, when even a
// read-only connection cannot set up its shared-memory file (a read-only
// folder after a clean exit), as an immutable snapshot.
enum class Access { ReadWrite, ReadOnly, Immutable };

// A start-up lock gets this many statement timeouts before the store gives up on it.
constexpr int kStartAttempts = 4;

// The store's one table, as every version of the game has made it. A table of
// that name made otherwise (another key type, a CHECK, a default) belongs to
// another program, whose rules could refuse the game's writes.
constexpr const char* kTableSql = "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)";
// The index SQLite makes for the table's primary key.
constexpr const char* kKeyIndex = "sqlite_autoindex_prefs_1";

// Case and runs of blanks aside, as SQLite keeps the statement's own text.
std::string Normalized(const std::string& sql) {
  std::string out;
  bool blank = false;
  for (unsigned char c : sql) {
    if (std::isspace(c)) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += static_cast<char>(std::tolower(c));
  }
  return out;
}

std::string UriPath(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      out += static_cast<char>(c);
    } else {
      static const char* hex = "0123456789ABCDEF";
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Values are cached in memory; every set also goes to SQLite in its own
// committed transaction before it returns.
class SqlitePrefs final : public Prefs {
 public:
  explicit SqlitePrefs(const std::string& path) : path_(path) {
    if (!path.empty()) OpenFile();
  }
  ~SqlitePrefs() override {
    Flush();
    if (!unsaved_.empty())
      Log::Error("preference store " + path_ + ": " + std::to_string(unsaved_.size()) +
                 " changed values could not be saved before closing (" + lastWriteError_ + ")");
    Close();
  }

  int GetInt(const std::string& key, int def) override { return Get<int>(key, def); }
  float GetFloat(const std::string& key, float def) override { return Get<float>(key, def); }
  std::string GetString(const std::string& key, const std::string& def) override { return Get<std::string>(key, def); }
  void SetInt(const std::string& key, int v) override { Set(key, v); }
  void SetFloat(const std::string& key, float v) override { Set(key, v); }
  void SetString(const std::string& key, const std::string& v) override { Set(key, v); }
  void BeginBatch() override { ++batch_; }
  void EndBatch() override {
    if (batch_ == 0) {
      Log::Error("preference store " + path_ + ": a batch ended that was never begun");
      return;
    }
    if (--batch_ == 0) Flush();
  }
  bool Writable() const override { return put_ != nullptr; }
  size_t Unsaved() const override { return unsaved_.size(); }

 private:
  struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string why;
  };

  template <class T>
  T Get(const std::string& key, const T& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;  // another type: the reader's default
  }

  void Set(const std::string& key, Value v) {
    values_[key] = std::move(v);
    if (!saving_) return;
    unsaved_.insert(key);
    if (batch_ == 0) Flush();
  }

  // Commits every unsaved value in one transaction. A failure keeps them all
  // unsaved (the transaction is rolled back), to be tried again next time.
  void Flush() {
    if (unsaved_.empty() || !saving_) return;
    if (!put_ && !OpenWriter()) return;
    std::string failedKey, why;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) why = sqlite3_errmsg(db_);
    if (rc == SQLITE_OK) {
      for (const std::string& key : unsaved_) {
        const Value& v = values_[key];
        sqlite3_reset(put_);
        sqlite3_bind_text(put_, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(put_, 2, static_cast<int>(v.index()));
        if (auto* i = std::get_if<int>(&v))
          sqlite3_bind_int(put_, 3, *i);
        else if (auto* f = std::get_if<float>(&v))
          sqlite3_bind_double(put_, 3, *f);
        else
          sqlite3_bind_text(put_, 3, std::get<std::string>(v).c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(put_);
        sqlite3_reset(put_);
        if (rc != SQLITE_DONE) {
          // Read before the rollback, which would leave "not an error" in its place.
          why = sqlite3_errmsg(db_);
          failedKey = key;
          break;
        }
        rc = SQLITE_OK;
      }
      if (rc == SQLITE_OK && (rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK)
        why = sqlite3_errmsg(db_);
      if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
      if (!lastWriteError_.empty())
        Log::Info("preference store " + path_ + ": the values kept in memory are saved again");
      lastWriteError_.clear();
      unsaved_.clear();
      NoteStoreCommitted();
      return;
    }
    const bool firstFailure = lastWriteError_.empty();
    lastWriteError_ = why.empty() || why == "not an error" ? std::string(sqlite3_errstr(rc)) : why;
    if (firstFailure)
      Log::Error("preference store " + path_ + ": cannot save " +
                 (failedKey.empty() ? std::string("the changed values") : "\"" + failedKey + "\"") + " (" +
                 lastWriteError_ + "); kept in memory and tried again at the next change and at exit");
  }

  // After a start-up lock the values were read through a read-only
  // connection; a writer is opened once the lock has gone.
  bool OpenWriter() {
    if (!retryWriter_) return false;
    ValueMap ignored;  // the values in memory are at least as new
    Close();
    const Attempt a = TryOpen(Access::ReadWrite, ignored);
    if (a.outcome == Outcome::Ok && put_) {
      retryWriter_ = false;
      Log::Info("preference store " + path_ + ": the other program's lock has gone; saving again");
      return true;
    }
    Close();
    if (lastWriteError_.empty()) {
      lastWriteError_ = a.why.empty() ? "the file is still in use" : a.why;
      Log::Error("preference store " + path_ + ": still in use by another program (" + lastWriteError_ +
                 "); changes are kept in memory and tried again at the next change and at exit");
    }
    return false;
  }

  Attempt Failure(int rc, Outcome forced = Outcome::Ok) {
    Attempt a;
    a.outcome = forced != Outcome::Ok ? forced : Classify(rc);
    a.why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (a.why.empty() || a.why == "not an error") a.why = sqlite3_errstr(rc);
    return a;
  }

  // A statement that returns one text value (a pragma, a schema query).
  int QueryText(const char* sql, std::string& out, bool& gotRow) {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &q, nullptr);
    gotRow = false;
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(q);
      if (rc == SQLITE_ROW) {
        gotRow = true;
        const unsigned char* t = sqlite3_column_text(q, 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
        rc = SQLITE_OK;
      } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(q);
    return rc;
  }

  // What the file holds besides the game's table. `foreign` says why the file
  // is another program's: tables of its own and no prefs table, a prefs table
  // of another layout, or a trigger or index on it that could refuse a write.
  int Layout(bool& hasTable, std::string& foreign) {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &q, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::vector<std::string> others;  // objects that have nothing to do with the prefs table
    auto text = [q](int column) {
      const unsigned char* t = sqlite3_column_text(q, column);
      return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    hasTable = false;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
      const std::string type = text(0), name = text(1), table = text(2), sql = text(3);
      if (type == "table" && name == "prefs") {
        hasTable = true;
        if (Normalized(sql) != Normalized(kTableSql) && foreign.empty())
          foreign = "a prefs table of another layout: " + utf8::Printable(sql);
      } else if (name == "prefs") {
        if (foreign.empty()) foreign = "a " + type + " named prefs";
      } else if (table == "prefs" && name != kKeyIndex) {
        if (foreign.empty()) foreign = "a " + type + " on the prefs table (" + utf8::Printable(name) + ")";
      } else if (type == "table" && name.rfind("sqlite_", 0) != 0) {
        others.push_back(utf8::Printable(name));
      }
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) return rc;
    if (!hasTable && foreign.empty() && !others.empty()) {
      foreign = "another program's table";
      foreign += others.size() > 1 ? "s " : " ";
      for (size_t i = 0; i < others.size() && i < 3; ++i) foreign += (i ? ", " : "") + others[i];
      if (others.size() > 3) foreign += " ...";
      foreign += " and no prefs table";
    }
    return SQLITE_OK;
  }

  // Opens the file and reads every value into `into`. Nothing here writes
  // unless the table is missing or the journal mode must change, so a store
  // that another program is writing to opens at once.
  Attempt TryOpen(Access access, ValueMap& into) {
    int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    std::string name = path_;
    if (access == Access::Immutable) {
      flags |= SQLITE_OPEN_URI;
      name = "file:" + UriPath(path_) + "?immutable=1";
    }
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return Failure(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    const bool writable = access == Access::ReadWrite && sqlite3_db_readonly(db_, "main") == 0;

    std::string check;
    bool row = false;
    // The full check: the quick one passes a file whose key index is damaged,
    // which then reads its values by a scan but refuses every write.
    rc = QueryText("PRAGMA integrity_check", check, row);
    if (rc != SQLITE_OK) return Failure(rc);
    if (check != "ok") {
      Attempt a;
      a.outcome = Outcome::Damaged;
      a.why = "integrity check: " + check;
      return a;
    }
    bool hasTable = false;
    std::string foreign;
    rc = Layout(hasTable, foreign);
    if (rc != SQLITE_OK) return Failure(rc);
    if (!foreign.empty()) {
      // Adding a table to another program's file, or writing through its
      // rules, would spoil both: the file is kept aside like a damaged one.
      Attempt a;
      a.outcome = Outcome::Damaged;
      a.why = foreign;
      return a;
    }
    if (writable) {
      std::string mode;
      rc = QueryText("PRAGMA journal_mode", mode, row);
      if (rc == SQLITE_OK && mode != "wal") rc = QueryText("PRAGMA journal_mode=WAL", mode, row);
      if (rc != SQLITE_OK) return Failure(rc);
      rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return Failure(rc);
      if (!hasTable) {
        rc = sqlite3_exec(db_, kTableSql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Failure(rc);
        hasTable = true;
      }
    }
    if (hasTable) {
      sqlite3_stmt* q = nullptr;
      rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &q, nullptr);
      // A table of that name without these columns is another program's file.
      if (rc != SQLITE_OK) return Failure(rc, (rc & 0xff) == SQLITE_ERROR ? Outcome::Damaged : Outcome::Ok);
      while ((rc = sqlite3_step(q)) == SQLITE_ROW) ReadRow(q, into);
      sqlite3_finalize(q);
      if (rc != SQLITE_DONE) return Failure(rc);
    }
    if (writable && (rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)",
                                             -1, &put_, nullptr)) != SQLITE_OK)
      return Failure(rc);
    return {};
  }

  static void ReadRow(sqlite3_stmt* q, ValueMap& into) {
    const unsigned char* k = sqlite3_column_text(q, 0);
    if (!k) {
      Log::Error("preference store: a value without a key was ignored");
      return;
    }
    std::string key = reinterpret_cast<const char*>(k);
    switch (sqlite3_column_int(q, 1)) {
      case 0:
        into[key] = sqlite3_column_int(q, 2);
        break;
      case 1:
        into[key] = static_cast<float>(sqlite3_column_double(q, 2));
        break;
      case 2: {
        const unsigned char* t = sqlite3_column_text(q, 2);
        into[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
        break;
      }
      default:
        Log::Error("preference store: key \"" + key + "\" has an unknown type; ignored");
    }
  }

  void Close() {
    if (put_) sqlite3_finalize(put_);
    put_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

  // Opens for writing, waiting out a start-up lock for a few timeouts.
  Attempt OpenForWriting(ValueMap& into) {
    Attempt a;
    for (int i = 0; i < kStartAttempts; ++i) {
      into.clear();
      Close();
      a = TryOpen(Access::ReadWrite, into);
      if (a.outcome != Outcome::Busy) break;
    }
    return a;
  }

  // Reads the values through a read-only connection. Ok only when they could
  // be read. An immutable snapshot ignores locks, so it is never taken while
  // another program may be writing: it could read a page half written.
  Attempt OpenForReading(ValueMap& into, bool locked) {
    Attempt a;
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
      if (locked && access == Access::Immutable) break;
      into.clear();
      Close();
      a = TryOpen(access, into);
      if (a.outcome == Outcome::Ok || a.outcome == Outcome::Damaged) break;
    }
    return a;
  }

  void OpenFile() {
    namespace fs = std::filesystem;
    // SQLite would open a FIFO and wait on it for ever, or read a device:
    // whatever is not a file is neither opened, moved nor written.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
      const std::string kind = privatefiles::NotRegular(path_ + suffix);
      if (kind.empty()) continue;
      Log::Error("preference store " + utf8::Printable(path_ + suffix) + " is " + kind +
                 ", not a file; it is left as it is, and progress this time starts from defaults and will not be "
                 "saved");
      return;
    }
    std::error_code ec;
    const bool existed = fs::exists(path_, ec);
    // Made (or narrowed to) the owner's alone before SQLite opens it; its
    // journal files take the same mode.
    Private();
    ValueMap loaded;
    Attempt a = OpenForWriting(loaded);
    if (a.outcome == Outcome::Ok && put_) {
      values_ = std::move(loaded);
      saving_ = true;
      return;
    }
    if (a.outcome == Outcome::Ok) {  // opened, but the file takes no writes
      values_ = std::move(loaded);
      Log::Error("preference store " + path_ +
                 " can be read but not written; progress is loaded but will not be saved this time");
      return;
    }
    Close();
    if (!existed) {
      Log::Error("preference store " + path_ + " cannot be created (" + a.why + "); progress is kept in memory only");
      saving_ = false;
      return;
    }
    if (a.outcome == Outcome::Damaged) {
      SetAside(a.why);
      return;
    }
    // Locked or not writable: the file is fine as far as anyone knows, so it stays where it is.
    const bool busy = a.outcome == Outcome::Busy;
    const Attempt r = OpenForReading(loaded, busy);
    if (r.outcome == Outcome::Ok) {
      values_ = std::move(loaded);
      if (busy) {
        // The values are real, so changes may go to the file once the lock goes.
        saving_ = true;
        retryWriter_ = true;
        Log::Error("preference store " + path_ + " is in use by another program (" + a.why +
                   "); progress is loaded, and changes are kept in memory until it can be saved");
      } else {
        Log::Error("preference store " + path_ + " can be read but not written (" + a.why +
                   "); progress is loaded but will not be saved this time");
      }
      return;
    }
    Close();
    if (r.outcome == Outcome::Damaged && !busy) {
      SetAside(r.why);
      return;
    }
    // Nothing could be read: writing defaults over the player's progress would
    // lose it, so this run keeps its values in memory and leaves the file alone.
    Log::Error("preference store " + path_ + " cannot be read (" + (busy ? a.why : r.why) +
               "); the file is left as it is, and progress this time starts from defaults and will not be saved");
  }

  // The store and its journals readable by the player alone. A file that
  // cannot be made (a read-only folder) is left to the open to report.
  void Private() {
    std::string why;
    if (!privatefiles::Prepare(path_, why)) return;
    for (const char* suffix : {"-wal", "-shm"})
      if (std::error_code ec; std::filesystem::exists(path_ + suffix, ec))
        (void)privatefiles::Prepare(path_ + suffix, why);
  }

  // Keeps the damaged file (and its journal) for inspection; starts from defaults.
  void SetAside(const std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string stamp = std::to_string(std::time(nullptr));
    std::string aside = path_ + ".damaged-" + stamp;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = path_ + ".damaged-" + stamp + "-" + std::to_string(n);
    fs::rename(path_, aside, ec);
    if (ec) {
      Log::Error("preference store " + path_ + " is damaged (" + why + ") and could not be moved aside (" +
                 ec.message() +
                 "); it is left as it is, and progress this time starts from defaults and will not be saved");
      return;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
      std::error_code journalEc;
      if (fs::exists(path_ + suffix, journalEc)) fs::rename(path_ + suffix, aside + suffix, journalEc);
    }
    Log::Error("preference store " + path_ + " is damaged (" + why + "); kept as " + aside +
               ", starting from defaults");
    Private();
    ValueMap fresh;
    const Attempt a = OpenForWriting(fresh);
    if (a.outcome == Outcome::Ok && put_) {
      saving_ = true;
      return;
    }
    Close();
    Log::Error("preference store " + path_ + " cannot be created (" + a.why + "); progress is kept in memory only");
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  ValueMap values_;
  std::set<std::string> unsaved_;
  bool saving_ = false;       // sets go to the file (now or once it can be written)
  int batch_ = 0;             // open BeginBatch calls: sets wait for the last EndBatch
  bool retryWriter_ = false;  // the writer connection is still to be opened
  std::string lastWriteError_;
};

}  // namespace

std::unique_ptr<Prefs> Prefs::Open(const std::string& path) { return std::make_unique<SqlitePrefs>(path); }

}  // namespace eng
