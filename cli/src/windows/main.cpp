#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "command_line.hpp"
#include "vexmoor/native/utf16_text.hpp"

// The arguments arrive as UTF-16 and are handed on as UTF-8. Output is
// written as it is ("\n" stays one byte, as on Linux); a console shows it
// as UTF-8 while the command runs.
int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  const UINT consolePage = GetConsoleOutputCP();
  SetConsoleOutputCP(CP_UTF8);
  vexmoor::cli::Arguments arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(vexmoor::native::utf8Of(argv[i]));
  const int code = vexmoor::cli::runCommandLine(arguments);
  // The console is the user's: it gets its own code page back.
  if (consolePage != 0) SetConsoleOutputCP(consolePage);
  return code;
}
