#pragma once

#include <glib.h>

#include <thread>

namespace vexmoor::host {

// WebKit asks fontconfig for each name of a CSS font list in turn, once per
// size and weight, and a name this machine has no face for costs a full
// substitution and match before the next name is tried, and a face of
// another family (Arial's metric twin) a slow strong-alias test. The page's
// lists begin with names only Apple systems have, so its first layout was
// mostly spent there. The web process is given a fontconfig setup of its own:
// the system's, plus rules that make those names the face their list reaches
// here anyway, found at once.
class WebProcessFonts {
 public:
  // Points the environment at the setup, so call it while the program has
  // one thread; the faces are found on a thread of their own.
  WebProcessFonts();
  ~WebProcessFonts();
  WebProcessFonts(const WebProcessFonts&) = delete;
  WebProcessFonts& operator=(const WebProcessFonts&) = delete;

  // Waits until the setup is written: before the first web view exists.
  void ready();

 private:
  std::thread finder_;
};

// The environment for programs the host starts: fontconfig's setup as the
// host itself was given it (free with g_strfreev).
gchar** programEnvironment();

}  // namespace vexmoor::host
