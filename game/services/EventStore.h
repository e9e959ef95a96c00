#pragma once
// The local record of every reported event: one JSON line per event in
// events.jsonl in the user data folder, with a schema version, the wall time,
// this run's session id, a sequence number, the service it is for, the name
// and the parameters in order. Each line goes out in one write and is flushed
// at once, so a killed process loses at most the line being written; a torn
// last line is cut off before the next run appends.
//
// The store is ready once it can be written and the player has answered the
// consent dialog. Until then events wait in a bounded queue kept in
// events.pending.jsonl, so a restart keeps them; a declined answer drops the
// queue and nothing more is recorded. Waiting records keep the session and
// sequence they were given, so a run killed while it wrote them to the store
// leaves out, the next time, those the store holds already.
//
// A session is one run writing into one store. Within a session the sequence
// counts 1, 2, 3... with no gap among the stored records, except where the log
// says waiting events were dropped (the queue was full); past events.1.jsonl
// the oldest records are gone with the file the store rotated over.
#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// One named value of an event: a text or a number.
struct EventParameter {
  std::string name;
  std::variant<std::string, double> value;
};

namespace events {

enum class Service { Analytics, Attribution, Revenue };
const char* ServiceName(Service service);

inline constexpr int kSchemaVersion = 1;
inline constexpr std::size_t kQueueLimit = 256;           // waiting events kept; the oldest go first
inline constexpr std::size_t kRotateBytes = 1024 * 1024;  // events.jsonl becomes events.1.jsonl past this

// Lower-case letters, digits and underscores, starting with a letter, at most 40.
bool ValidName(const std::string& name);

// Records (or queues) one event; true once it is written or queued, false when
// it is refused (a bad name, consent declined, the store cannot be written).
bool Record(Service service, const std::string& name, const std::vector<EventParameter>& parameters = {});
// Writes what waits when the store has become ready (the consent answer came).
void Flush();
// Names written in this process for one service, oldest first (kept in memory
// too, so the game and tests can read what was reported).
std::vector<std::string>& Written(Service service);
// Events waiting for the store.
std::size_t Waiting();
// One record read back from the store.
struct StoredRecord {
  int line = 0;  // 1-based line number in its file
  int version = 0;
  double time = 0;
  std::string session;
  long long sequence = 0;
  std::string service, name;
  std::vector<std::pair<std::string, std::string>> parameters;  // values as JSON text
  std::string json;                                             // the line as stored
};
// Reads a store file; a line that is not a whole record goes to `damaged`
// (its line number) and is skipped. A file that is not there gives nothing.
std::vector<StoredRecord> ReadStore(const std::string& path, std::vector<int>& damaged);

// Forgets this process's state (the queue read from disk, the session): the
// run is over. A store in another data folder starts afresh by itself.
void ResetSession();

}  // namespace events
