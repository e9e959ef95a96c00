/*
 * Creates and opens owner-only files and folders, checking what stands at a path before using it.
 * Failures come back as a false or null result with the reason in why, which success leaves
 * unchanged. OpenAppend checks by path first and then again on the open descriptor, which settles
 * what was really opened.
 */
#include "engine/core/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace eng::privatefiles {
namespace {

std::string KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISDIR(mode)) return "a folder";
  return "not a regular file";
}

// Group and other access off a file of ours; a file of another user is left as it is.
void Narrow(int fd, const struct stat& st) {
  // Masking with 0700 keeps just the owner's bits: 0644 becomes 0600 and 0755 becomes 0700.
  if ((st.st_mode & 077) != 0 && st.st_uid == geteuid()) (void)fchmod(fd, st.st_mode & 0700);
}

}  // namespace

std::string NotRegular(const std::string& path) {
  struct stat st {};
  // Any stat failure also gives an empty string, so callers learn the real error from their own
  // open.
  if (stat(path.c_str(), &st) != 0) return "";
  return S_ISREG(st.st_mode) ? "" : KindOf(st.st_mode);
}

bool MakeFolder(const std::string& dir, std::string& why) {
  namespace fs = std::filesystem;
  std::vector<fs::path> missing;
  std::error_code ec;
  // Climbs from the deepest folder to the first existing one: for a/b/c with only a present,
  // missing holds a/b/c, then a/b, and is created in reverse.
  for (fs::path p = fs::path(dir).lexically_normal(); !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    missing.push_back(p);
    // The root is its own parent, so without this the climb would never end.
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // EEXIST is tolerated because the folder may have appeared since the climb; the directory
    // check below decides.
    if (mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      why = std::strerror(errno);
      return false;
    }
  }
  if (!fs::is_directory(dir, ec)) {
    why = "not a folder";
    return false;
  }
  return true;
}

bool Prepare(const std::string& path, std::string& why) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      why = KindOf(st.st_mode) + ", not a file";
      return false;
    }
    if ((st.st_mode & 077) != 0 && st.st_uid == geteuid()) (void)chmod(path.c_str(), st.st_mode & 0700);
    return true;
  }
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno != EEXIST) {
    why = std::strerror(errno);
    return false;
  }
  if (fd >= 0) close(fd);
  return true;
}

std::FILE* OpenAppend(const std::string& path, std::string& why) {
  // Whatever is not a file is left unopened: opening a device may already do something.
  if (const std::string kind = NotRegular(path); !kind.empty()) {
    why = kind + ", not a file";
    return nullptr;
  }
  // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting.
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Saved first, since the stat inside NotRegular can overwrite errno.
    const int err = errno;
    const std::string kind = NotRegular(path);
    why = !kind.empty() ? kind + ", not a file" : std::strerror(err);
    return nullptr;
  }
  struct stat st {};
  // The path may have changed since the first check, while fstat describes the file actually
  // opened.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = (S_ISREG(st.st_mode) ? std::string(std::strerror(errno)) : KindOf(st.st_mode)) + ", not a file";
    close(fd);
    return nullptr;
  }
  Narrow(fd, st);
  (void)fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // On success the stream owns fd and fclose closes it; on failure it must be closed here.
  std::FILE* f = fdopen(fd, "a");
  if (!f) {
    why = std::strerror(errno);
    close(fd);
  }
  return f;
}

}  // namespace eng::privatefiles
