#pragma once
// The player's own files (the store, the log, the event logs): a folder only
// its owner may enter (0700) and files only its owner may read (0600), and
// nothing but a regular file is ever opened at their names, so a FIFO, a
// device or a socket left there can neither block the game nor take its data.
#include <cstdio>
#include <string>

namespace eng::privatefiles {

// What stands at `path` when it is there but is not a regular file (after
// symbolic links): "a FIFO", "a device", "a socket", "a folder", "not a
// regular file"; empty when it is a regular file or nothing is there.
std::string NotRegular(const std::string& path);

// Creates `dir` and its missing parents with mode 0700. A folder that is
// already there keeps its mode (it may be one the player shares on purpose).
bool MakeFolder(const std::string& dir, std::string& why);

// Makes `path` a regular file only its owner reads: created empty with mode
// 0600 when missing; an existing file of this user loses its group and other
// access. Anything but a regular file is refused (false, with why) untouched.
bool Prepare(const std::string& path, std::string& why);

// Opens `path` for appending under the same rules, never waiting on a FIFO;
// nullptr with why.
std::FILE* OpenAppend(const std::string& path, std::string& why);

}  // namespace eng::privatefiles
