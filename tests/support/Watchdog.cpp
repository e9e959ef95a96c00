/*
 * Runs the body in a forked child and carries its report back through a pipe and its code through
 * the exit status. The parent polls both until the child ends or the deadline passes.
 */
#include "support/Watchdog.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testing_support {

ChildResult RunWithDeadline(const std::function<int(std::string& report)>& body, double seconds) {
  ChildResult result;
  int fds[2];
  if (pipe(fds) != 0) {
    result.message = "no pipe";
    return result;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    result.message = "no fork";
    return result;
  }
  if (pid == 0) {
    close(fds[0]);
    std::string report;
    const int code = body(report);
    // A write may take only part of the report, so it goes on from where the last one stopped.
    for (size_t done = 0; done < report.size();) {
      const ssize_t n = write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    close(fds[1]);
    _exit(code & 0xff);  // skip the parent's atexit work (test reports, leak checks)
  }
  close(fds[1]);
  // Without this, reading from a silent child would block and the deadline would never be checked.
  // Emptying the pipe on each turn also keeps a long report from filling it and stalling the
  // child.
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  char buf[512];
  for (;;) {
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) result.message.append(buf, static_cast<size_t>(n));
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      close(fds[0]);
      result.message += " [killed at the deadline]";
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) result.message.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  // A child ended by a signal keeps finished false and code -1.
  if (WIFEXITED(status)) {
    result.finished = true;
    result.code = WEXITSTATUS(status);
  }
  return result;
}

}  // namespace testing_support
