#include "gtk_windows.hpp"
#include "script_messages.hpp"

namespace vexmoor::host {
namespace {

// The file chooser request does not say whether the input wants a folder:
// the page tells, as each file input is clicked.
constexpr const char* kInputWatcher = R"(
document.addEventListener('click', (event) => {
  const input = event.target;
  if (input instanceof HTMLInputElement && input.type === 'file') {
    window.webkit.messageHandlers.vexmoorFileInput.postMessage(input.hasAttribute('webkitdirectory'));
  }
}, true);
)";

gboolean onInputClicked(WebKitUserContentManager*, JSCValue* wantsFolder, WebKitScriptMessageReply* reply,
                        gpointer data) {
  static_cast<HostWindow*>(data)->inputWantsFolder = jsc_value_is_boolean(wantsFolder) && jsc_value_to_boolean(wantsFolder);
  JSCValue* none = jsc_value_new_null(jsc_value_get_context(wantsFolder));
  webkit_script_message_reply_return_value(reply, none);
  g_object_unref(none);
  return TRUE;
}

// WebKitGTK's own dialog cannot pick a folder; with the folder's path the
// page gets every file below it with its relative path.
gboolean onRunFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer data) {
  HostWindow& window = *static_cast<HostWindow*>(data);
  if (!window.inputWantsFolder) return FALSE;
  window.inputWantsFolder = false;
  const std::optional<std::string> folder = window.system->platform().chooseFolder("Choose source folder");
  if (!folder) {
    webkit_file_chooser_request_cancel(request);
    return TRUE;
  }
  gchar* path = g_filename_from_utf8(folder->c_str(), -1, nullptr, nullptr, nullptr);
  const gchar* files[] = {path ? path : folder->c_str(), nullptr};
  webkit_file_chooser_request_select_files(request, files);
  g_free(path);
  return TRUE;
}

}  // namespace

void attachFolderInput(HostWindow& window) {
  WebKitUserScript* script =
      webkit_user_script_new(kInputWatcher, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(window.content, script);
  webkit_user_script_unref(script);
  listenForMessages(window.content, "vexmoorFileInput", onInputClicked, &window);
  g_signal_connect(window.view, "run-file-chooser", G_CALLBACK(onRunFileChooser), &window);
}

}  // namespace vexmoor::host
