/*
 * Chooses how a page address reaches a browser on POSIX systems: a program named in
 * VEXMOOR_BROWSER, else xdg-open when an X or Wayland display is set, else a file only this user
 * can read. Programs start through startProgram with an argument list and are left running, their
 * end collected on a thread of their own, so the launch returns at once.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "page_launch.hpp"
#include "posix_spawn.hpp"

namespace vexmoor::host {
namespace {

// Treats an empty variable as unset, so VEXMOOR_BROWSER="" falls through to the display check.
const char* environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

Result<void> startWith(const std::vector<std::string>& arguments) {
  Result<int> started = startProgram(arguments);
  if (!started) return started.error();
  leaveRunning(*started);
  return {};
}

// Readable by this user only: the address holds the key to the host.
Result<void> leaveInPrivateFile(const std::string& address) {
  const char* folder = environment("XDG_RUNTIME_DIR");
  const std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/vexmoor-" +
                           std::to_string(getuid()) + "-address.txt";
  // Removes any earlier file first, because O_EXCL below fails on a path that already exists;
  // O_NOFOLLOW with O_EXCL also refuses a symbolic link left at the path.
  unlink(path.c_str());
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (file < 0) return makeError(ErrorCode::io, "cannot write the page's address to " + path);
  const std::string line = address + "\n";
  // A short write counts as a failure, the same as an error return.
  const bool written = write(file, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  close(file);
  if (!written) return makeError(ErrorCode::io, "cannot write the page's address to " + path);
  std::cout << "No display for a browser window. Open the address in " << path
            << " in a browser on this machine." << std::endl;
  return {};
}

}  // namespace

Result<void> launchPageWindow(const std::string& address, const NewWindow&) {
  if (const char* browser = environment("VEXMOOR_BROWSER")) return startWith({browser, address});
  if (environment("DISPLAY") != nullptr || environment("WAYLAND_DISPLAY") != nullptr) {
    return startWith({"xdg-open", address});
  }
  return leaveInPrivateFile(address);
}

}  // namespace vexmoor::host
