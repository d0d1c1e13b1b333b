#include <string>

#include "gtk_windows.hpp"
#include "vexmoor/host/access.hpp"
#include "vexmoor/host/app_config.hpp"

namespace vexmoor::host {
namespace {

void answer(WebKitURISchemeRequest* request, guint status, std::string_view type, std::string body) {
  auto* owned = new std::string(std::move(body));
  const auto size = static_cast<gssize>(owned->size());
  // The stream frees the text when the web view is done reading it.
  GInputStream* stream = g_memory_input_stream_new();
  g_memory_input_stream_add_data(G_MEMORY_INPUT_STREAM(stream), owned->data(), size, nullptr);
  g_object_set_data_full(G_OBJECT(stream), "vexmoor-bytes", owned,
                         [](gpointer data) { delete static_cast<std::string*>(data); });
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  const std::string contentType(type);
  webkit_uri_scheme_response_set_content_type(response, contentType.c_str());
  // Without headers of its own the response shows the page no Content-Type,
  // and WebAssembly's streaming compile wants application/wasm there.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", contentType.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

void servePageFile(WebKitURISchemeRequest* request, gpointer data) {
  const PageFiles& files = *static_cast<const PageFiles*>(data);
  const PageFile* file = isPageOrigin(webkit_uri_scheme_request_get_uri(request), kPageOrigin)
                             ? findPageFile(files, webkit_uri_scheme_request_get_path(request))
                             : nullptr;
  if (file == nullptr) {
    // The page goes on without it (a missing sound, say): fetch sees a 404.
    answer(request, 404, "text/plain; charset=utf-8", "not found");
    return;
  }
  std::optional<std::string> bytes = unpack(*file);
  if (!bytes) {
    answer(request, 500, "text/plain; charset=utf-8", "damaged page file");
    return;
  }
  answer(request, 200, file->mimeType, std::move(*bytes));
}

}  // namespace

void registerPageScheme(WebKitWebContext* context, PageFiles files) {
  static PageFiles served;
  served = files;
  webkit_web_context_register_uri_scheme(context, kPageScheme, servePageFile, &served, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kPageScheme);
}

}  // namespace vexmoor::host
