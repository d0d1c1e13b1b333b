/*
 * Starts programs with posix_spawnp, which searches PATH, and collects their end with waitpid,
 * retrying when a signal interrupts the wait.
 */
#include "posix_spawn.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace vexmoor::host {

Result<int> startProgram(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // argv points into the strings of `arguments`, so it holds only while that vector lives;
  // posix_spawnp needs the list ended by the nullptr added next.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t process = 0;
  const int error = posix_spawnp(&process, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) return makeError(ErrorCode::io, arguments.front() + ": " + std::strerror(error));
  return static_cast<int>(process);
}

int waitForProgram(int process) {
  int status = 0;
  while (waitpid(process, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A normal exit gives its code; a process ended by SIGTERM (15) gives 128 + 15 = 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void leaveRunning(int process) { std::thread([process] { waitForProgram(process); }).detach(); }

}  // namespace vexmoor::host
