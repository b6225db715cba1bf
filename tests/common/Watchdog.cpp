/*
 * Forks so that the call runs in a child, whose text comes back through a pipe and whose exit
 * status decides whether that text counts.
 */
#include "tests/common/Watchdog.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace TestCommon {

std::optional<std::string> ReturnsWithin(unsigned seconds, const std::function<std::string()>& call) {
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(channel[0]);
    ::alarm(seconds);  // the default action of SIGALRM ends the child
    const std::string text = call();
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::write(channel[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(channel[0]);
  // Waiting comes only after reading to the end: a child with more text than the pipe holds blocks
  // in write until the parent drains it.
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has not exited normally, so any text already read is dropped.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

}  // namespace TestCommon
