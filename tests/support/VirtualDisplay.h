#pragma once
// An X server for window tests: a private Xvfb started on a display number it
// picks itself (-displayfd), once per test process, and stopped when the
// process ends. DISPLAY points at it once it runs. Where Xvfb cannot be
// started, tests skip with the reason (never pass silently):
//
//   if (!VirtualDisplay::Get().ready()) GTEST_SKIP() << VirtualDisplay::Get().reason();

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace mirvex::test {

class VirtualDisplay {
 public:
  static VirtualDisplay& Get() {
    static VirtualDisplay display;
    return display;
  }
  bool ready() const { return !display_.empty(); }
  const std::string& reason() const { return reason_; }
  // ":N"
  const std::string& display() const { return display_; }

  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  VirtualDisplay() { Start(); }

  void Start() {
    int fds[2];
    if (pipe(fds) != 0) {
      reason_ = "no X server for the window tests: cannot make a pipe for Xvfb";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
      }
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      reason_ = "no X server for the window tests: cannot start a process for Xvfb";
      return;
    }
    // Xvfb writes its display number and a line end once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 20000) > 0) {
      char c = 0;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) {
      reason_ = "no X server for the window tests: Xvfb could not be started (is the xvfb package installed?)";
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return;
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
  }

  pid_t pid_ = -1;
  std::string display_;
  std::string reason_;
};

}  // namespace mirvex::test
