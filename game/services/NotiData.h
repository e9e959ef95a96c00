#pragma once
// The reminders a first launch schedules: a table of title, message and
// delay records in firing order, read from the data file "Notifications".
#include <cstdint>
#include <string>
#include <vector>

// One notification. For records 0 and 1 `timeDelay` is minutes after
// scheduling; from record 2 on it is the hour of day (0..23) it fires at.
struct NotiData {
  std::string title;
  std::string message;
  int64_t timeDelay = 0;
};

struct NotiTable {
  // The records that passed the checks, each with its index in the file (its
  // identifier towards the platform); refused records leave a gap.
  struct Entry {
    int index = 0;
    NotiData data;
  };
  std::vector<Entry> datas;
};

// Reads the table from JSON text ({"datas": [{"title", "message", "timeDelay"}...]}).
// A record with an empty text, minutes below 1 (records 0 and 1) or an hour
// outside 0..23 (from record 2 on) is refused by its index with an error log
// line; the others are kept. Unreadable text gives an empty table and a log line.
NotiTable ParseNotiTable(const std::string& json, const std::string& source);
// The table from the data folder's "Notifications" file.
NotiTable LoadNotiTable();
