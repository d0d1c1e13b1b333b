/*
 * Carries out the platform interface on Linux with GTK's native file choosers and xdg-open. The
 * choosers block until the user answers and hand back the chosen path as display text. Both spawns
 * pass an environment from programEnvironment. revealFolder waits for the exit status, while
 * openExternalUrl returns as soon as the program has started.
 */
#include "linux_platform.hpp"

#include <sys/wait.h>

#include "vexmoor/host/launch_rules.hpp"
#include "vexmoor/host/reveal_folder.hpp"
#include "web_process_fonts.hpp"

namespace vexmoor::host {
namespace {

// A path the file system gives back as text, made valid UTF-8 with
// replacement characters where it is not.
std::string pathText(const char* path) {
  // The GLib string is copied and freed at once, so callers only ever hold the std::string.
  gchar* text = g_filename_display_name(path);
  std::string converted = text;
  g_free(text);
  return converted;
}

std::optional<std::string> runChooser(GtkFileChooserNative* dialog) {
  std::optional<std::string> chosen;
  // Anything but Accept, such as cancelling or closing the dialog, leaves the result empty. So
  // does an accepted dialog that has no local file name.
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    if (gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      chosen = pathText(path);
      g_free(path);
    }
  }
  // The chooser is released on every path, so callers hand over their reference and must not touch
  // the dialog afterwards.
  g_object_unref(dialog);
  return chosen;
}

}  // namespace

std::optional<std::string> LinuxPlatform::chooseFolder(const std::string& title) {
  return runChooser(gtk_file_chooser_native_new(title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
                                                nullptr, nullptr));
}

std::optional<std::string> LinuxPlatform::chooseSaveFile(const std::string& title, const std::string& defaultName) {
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  // The suggested name fills the name field, and the dialog itself asks before an existing file is
  // chosen.
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), defaultName.c_str());
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
  return runChooser(dialog);
}

Result<void> LinuxPlatform::revealFolder(const std::string& path) {
  // folderToReveal checks and resolves the path, and its error goes back unchanged.
  Result<std::string> folder = folderToReveal(path);
  if (!folder) return folder.error();
  const std::string& folderText = *folder;
  gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(folderText.c_str()), nullptr};
  gint status = 0;
  GError* error = nullptr;
  gchar** environment = programEnvironment();
  const bool started = g_spawn_sync(nullptr, argv, environment, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr,
                                    &status, &error);
  g_strfreev(environment);
  if (!started) {
    std::string text = std::string("Open folder command failed: ") + error->message;
    g_error_free(error);
    return makeError(ErrorCode::io, std::move(text));
  }
  // Only a normal exit with status 0 counts as success.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  // A signal is reported shell-style as 128 plus its number, so a program killed by signal 15
  // gives 143.
  const std::uint32_t code = WIFEXITED(status) ? static_cast<std::uint32_t>(WEXITSTATUS(status))
                                               : 128u + static_cast<std::uint32_t>(WTERMSIG(status));
  return makeError(ErrorCode::io, "Open folder command failed with status: " + exitStatusText(code));
}

Result<void> LinuxPlatform::openExternalUrl(const std::string& url) {
  gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(url.c_str()), nullptr};
  GError* error = nullptr;
  // The program xdg-open starts outlives the call: nobody waits for it, and
  // GLib reaps it.
  gchar** environment = programEnvironment();
  // This returns once xdg-open has started, so a later failing exit of xdg-open is never reported
  // here.
  const bool started = g_spawn_async(nullptr, argv, environment, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error);
  g_strfreev(environment);
  if (!started) {
    std::string text = std::string("Could not open URL in the system browser: ") + error->message;
    g_error_free(error);
    return makeError(ErrorCode::io, std::move(text));
  }
  return {};
}

}  // namespace vexmoor::host
