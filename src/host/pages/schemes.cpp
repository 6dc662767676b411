/*
 * Serves the two URI schemes the web views load from: the program's own pages and handed-over
 * texts from memory, and local files from disk. Page requests are answered within the handler,
 * while a local file passes through two asynchronous steps, a look at its type and then the
 * opening, with an AssetRead carrying the request between them. Successful answers of both kinds
 * meet in respond(), which takes over the headers its caller made.
 */
#include "host/pages/schemes.hpp"

#include <libsoup/soup.h>

#include <string>

#include "host/gobject_ptr.hpp"
#include "host/pages/bundle.hpp"
#include "host/pages/handed_texts.hpp"
#include "host/pages/mime.hpp"
#include "support/paths.hpp"
#include "support/text.hpp"

namespace varnu {
namespace {

void finish_with_error(WebKitURISchemeRequest* request, GQuark domain, int code,
                       const std::string& message) {
  // Taken as a literal, so a percent sign in a URL or a file name within the message isn't read as
  // a format.
  g_autoptr(GError) error = g_error_new_literal(domain, code, message.c_str());
  webkit_uri_scheme_request_finish_error(request, error);
}

void respond(WebKitURISchemeRequest* request, GInputStream* body, gint64 length,
             std::string_view content_type, SoupMessageHeaders* headers) {
  // A length of -1 tells WebKit that the size isn't known. The response holds its own reference to
  // the body, so callers may drop theirs afterwards.
  auto response = adopt_object(webkit_uri_scheme_response_new(body, length));
  const std::string type(content_type);
  webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
  // The header set replaces the response's headers, so it carries the type too.
  soup_message_headers_set_content_type(headers, type.c_str(), nullptr);
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Answers with `bytes`, which the response's stream owns.
void respond_with(WebKitURISchemeRequest* request, std::string bytes, std::string_view content_type,
                  SoupMessageHeaders* headers) {
  // Read before the move below empties `bytes`.
  const auto length = static_cast<gint64>(bytes.size());
  // The string moves to the heap because the stream is read after this function returns. The
  // GBytes points into it and deletes it with its last reference.
  auto* owned = new std::string(std::move(bytes));
  g_autoptr(GBytes) data = g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, owned);
  auto stream = adopt_object(g_memory_input_stream_new_from_bytes(data));
  respond(request, stream.get(), length, content_type, headers);
}

// The headers of what the page scheme serves from memory: never sniffed, never cached.
SoupMessageHeaders* page_headers() {
  // The caller owns the result until it passes it to respond().
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  return headers;
}

void not_found(WebKitURISchemeRequest* request) {
  finish_with_error(request, G_IO_ERROR, G_IO_ERROR_NOT_FOUND,
                    "no page file " + std::string(webkit_uri_scheme_request_get_uri(request)));
}

void serve_handed_text(WebKitURISchemeRequest* request, std::string_view path,
                       const HandedTextSource& texts) {
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  // A request without a web view can't be matched to a window, so it ends as not found, just like
  // a path the source has no text for.
  auto text = view != nullptr ? texts(view, path) : std::nullopt;
  if (!text) return not_found(request);
  respond_with(request, std::move(*text), "text/plain; charset=utf-8", page_headers());
}

void serve_page_file(WebKitURISchemeRequest* request, gpointer data) {
  // The path is a view into the request's own URI string, so it's valid as long as the request is.
  // A query or fragment is already cut off, and a URL of another origin gives nothing.
  const auto path = own_page_path(webkit_uri_scheme_request_get_uri(request));
  if (path && path->starts_with(HandedTexts::kPathPrefix)) {
    return serve_handed_text(request, *path, *static_cast<const HandedTextSource*>(data));
  }
  const BundleFile* file = path ? find_bundle_file(*path) : nullptr;
  if (file == nullptr) return not_found(request);
  auto bytes = unpack(*file);
  if (!bytes) {
    finish_with_error(request, G_IO_ERROR, G_IO_ERROR_FAILED, bytes.error());
    return;
  }
  SoupMessageHeaders* headers = page_headers();
  // Set on bundle files alone; handed-over texts go out as plain text without it.
  soup_message_headers_append(headers, "Content-Security-Policy",
                              std::string(kContentSecurityPolicy).c_str());
  respond_with(request, std::move(*bytes), content_type_for(*path), headers);
}

// The file path is the whole URL path after its "/", percent-encoded as one
// component.
std::string asset_file_path(WebKitURISchemeRequest* request) {
  // The flag keeps the escapes in place, so decoding happens once, below: the path
  // "/%2Fhome%2Fa.png" loses its first slash and becomes "/home/a.png".
  g_autoptr(GUri) uri =
      g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr);
  // The empty path fails the caller's test for an absolute path, which answers the request with an
  // error.
  if (uri == nullptr) return {};
  std::string_view encoded = g_uri_get_path(uri);
  if (encoded.starts_with('/')) encoded.remove_prefix(1);
  return percent_decode(encoded);
}

// What a local file request needs across its asynchronous steps. Its references keep the request
// and the file alive between callbacks, and the path is kept for the content type. One owner at a
// time: each callback takes it back into a unique_ptr, so every early return frees it.
struct AssetRead {
  GObjectPtr<WebKitURISchemeRequest> request;
  GObjectPtr<GFile> file;
  std::string path;
};

void on_asset_opened(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<AssetRead> read(static_cast<AssetRead*>(data));
  g_autoptr(GError) error = nullptr;
  auto stream = adopt_object(g_file_read_finish(G_FILE(source), result, &error));
  if (!stream) {
    webkit_uri_scheme_request_finish_error(read->request.get(), error);
    return;
  }
  // Stays -1 when the size can't be queried; the file is still served, only without a known
  // length.
  gint64 length = -1;
  g_autoptr(GFileInfo) info = g_file_input_stream_query_info(
      stream.get(), G_FILE_ATTRIBUTE_STANDARD_SIZE, nullptr, nullptr);
  if (info != nullptr) length = g_file_info_get_size(info);

  // Unlike page_headers(), this sets no Cache-Control.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  respond(read->request.get(), G_INPUT_STREAM(stream.get()), length, content_type_for(read->path),
          headers);
}

// Only regular files are opened: a device would stream without end, and
// opening a FIFO waits for a writer.
void on_asset_looked_at(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<AssetRead> read(static_cast<AssetRead*>(data));
  g_autoptr(GError) error = nullptr;
  g_autoptr(GFileInfo) info = g_file_query_info_finish(G_FILE(source), result, &error);
  if (info == nullptr) {
    webkit_uri_scheme_request_finish_error(read->request.get(), error);
    return;
  }
  if (g_file_info_get_file_type(info) != G_FILE_TYPE_REGULAR) {
    finish_with_error(read->request.get(), G_IO_ERROR, G_IO_ERROR_NOT_REGULAR_FILE,
                      "not a regular file");
    return;
  }
  // Fetched before the call, because release() empties `read` and the order in which arguments are
  // evaluated isn't fixed.
  GFile* file = read->file.get();
  g_file_read_async(file, G_PRIORITY_DEFAULT, nullptr, on_asset_opened, read.release());
}

// Any file the user can read: this is how a document's images are shown.
void serve_local_file(WebKitURISchemeRequest* request, gpointer) {
  std::string path = asset_file_path(request);
  if (!path.starts_with('/')) {
    finish_with_error(request, G_IO_ERROR, G_IO_ERROR_INVALID_ARGUMENT, "not an absolute path");
    return;
  }
  // The path goes on as a C string, which ends at the first NUL, so a path containing one would
  // name a different file.
  if (!is_path_text(path)) {
    finish_with_error(request, G_IO_ERROR, G_IO_ERROR_INVALID_ARGUMENT, std::string(kNulInPath));
    return;
  }
  auto file = adopt_object(g_file_new_for_path(path.c_str()));
  // Taken before the move into `read`, which leaves `file` empty. The AssetRead keeps the object
  // alive until the callback.
  GFile* looked_at = file.get();
  auto* read = new AssetRead{retain_object(request), std::move(file), std::move(path)};
  g_file_query_info_async(looked_at, G_FILE_ATTRIBUTE_STANDARD_TYPE, G_FILE_QUERY_INFO_NONE,
                          G_PRIORITY_DEFAULT, nullptr, on_asset_looked_at, read);
}

}  // namespace

void register_page_schemes(WebKitWebContext* context, HandedTextSource texts) {
  const std::string page_scheme(kPageScheme);
  const std::string asset_scheme(kAssetScheme);
  // The source lives on the heap because requests come long after this function returns; WebKit
  // deletes it through the last argument when it drops the handler.
  webkit_web_context_register_uri_scheme(
      context, page_scheme.c_str(), serve_page_file, new HandedTextSource(std::move(texts)),
      [](gpointer data) { delete static_cast<HandedTextSource*>(data); });
  webkit_web_context_register_uri_scheme(context, asset_scheme.c_str(), serve_local_file, nullptr,
                                         nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  for (const auto& scheme : {page_scheme, asset_scheme}) {
    // Secure keeps WebKit from treating these loads as mixed content. CORS-enabled lets a page of
    // one scheme make cross-origin requests to the other, which is a separate origin.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  }
}

}  // namespace varnu
