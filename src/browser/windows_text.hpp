#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Starting programs on Windows; text crosses as UTF-16 (native::utf16Of).
namespace vexmoor::host {

// One command line from an argument list, quoted so the program's own
// parsing (CommandLineToArgvW's rules) gives back each argument unchanged.
inline std::wstring commandLine(const std::vector<std::wstring>& arguments) {
  std::wstring line;
  for (const std::wstring& argument : arguments) {
    if (!line.empty()) line += L' ';
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      // Backslashes before a quote are doubled, and the quote escaped.
      line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
      backslashes = 0;
      line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
  }
  return line;
}

// Starts a program with an argument list, never a shell; whether it
// started.
inline bool startProcess(const std::vector<std::wstring>& arguments) {
  std::wstring line = commandLine(arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace vexmoor::host
