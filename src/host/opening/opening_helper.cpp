#include "host/opening/opening_helper.hpp"

#include <gio/gio.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "host/gobject_ptr.hpp"
#include "host/opening/opening_protocol.hpp"

namespace varnu {
namespace {

constexpr const char* kHelperName = "varnu-opening";

// Beside the program in a build tree; in libexec once installed.
std::expected<std::filesystem::path, std::string> helper_path() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::unexpected("the program's own path is unknown: " + error.message());
  const auto directory = program.parent_path();
  for (const auto& candidate :
       {directory / kHelperName, directory.parent_path() / "libexec" / "varnu" / kHelperName}) {
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::unexpected(std::string("no ") + kHelperName + " beside " + directory.string());
}

struct BytesUnref {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
using Bytes = std::unique_ptr<GBytes, BytesUnref>;

// A render that takes longer than this would show later than the page's own.
constexpr guint kDeadlineMs = 1000;

struct Exchange {
  bool done = false;
  bool communicated = false;
  GError* error = nullptr;
  Bytes out;
  Bytes err;
};

std::string take_message(GError* error) {
  std::string message = error != nullptr ? error->message : "unknown error";
  g_clear_error(&error);
  return message;
}

std::string text_of(GBytes* bytes) {
  if (bytes == nullptr) return {};
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  return std::string(data, size);
}

}  // namespace

std::expected<OpeningHelper, std::string> OpeningHelper::spawn() {
  auto path = helper_path();
  if (!path) return std::unexpected(path.error());
  GError* error = nullptr;
  auto process = adopt_object(g_subprocess_new(
      static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDIN_PIPE | G_SUBPROCESS_FLAGS_STDOUT_PIPE |
                                    G_SUBPROCESS_FLAGS_STDERR_PIPE),
      &error, path->c_str(), nullptr));
  if (!process) return std::unexpected(take_message(error));
  return OpeningHelper(std::move(process));
}

// Dropped unused, the helper reads the end of its input and ends. The input
// is closed here: the subprocess object, which owns the pipe, lives on while
// the child runs, so the helper would wait for the end of its input as long
// as the program runs.
OpeningHelper::~OpeningHelper() {
  if (process_)
    g_output_stream_close(g_subprocess_get_stdin_pipe(process_.get()), nullptr, nullptr);
}

std::expected<std::string, std::string> OpeningHelper::render(const std::string& text) {
  GSubprocess* helper = process_.get();
  std::string input = std::string(kOpeningRequest) + '\n' + text;
  Bytes in(g_bytes_new_take(g_memdup2(input.data(), input.size()), input.size()));
  input.clear();

  // The exchange runs on a loop of this thread's own, so a deadline can end it.
  std::unique_ptr<GMainContext, decltype(&g_main_context_unref)> context(g_main_context_new(),
                                                                         g_main_context_unref);
  g_main_context_push_thread_default(context.get());
  auto cancellable = adopt_object(g_cancellable_new());
  Exchange exchange;
  g_subprocess_communicate_async(
      helper, in.get(), cancellable.get(),
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* exchange = static_cast<Exchange*>(data);
        GBytes* out = nullptr;
        GBytes* err = nullptr;
        exchange->communicated = g_subprocess_communicate_finish(G_SUBPROCESS(source), result, &out,
                                                                 &err, &exchange->error);
        exchange->out.reset(out);
        exchange->err.reset(err);
        exchange->done = true;
      },
      &exchange);
  std::unique_ptr<GSource, decltype(&g_source_unref)> deadline(g_timeout_source_new(kDeadlineMs),
                                                               g_source_unref);
  g_source_set_callback(
      deadline.get(),
      [](gpointer cancellable) {
        g_cancellable_cancel(static_cast<GCancellable*>(cancellable));
        return G_SOURCE_REMOVE;
      },
      cancellable.get(), nullptr);
  g_source_attach(deadline.get(), context.get());
  while (!exchange.done) g_main_context_iteration(context.get(), TRUE);
  g_source_destroy(deadline.get());
  g_main_context_pop_thread_default(context.get());

  if (!exchange.communicated) {
    g_subprocess_force_exit(helper);
    return std::unexpected(take_message(exchange.error));
  }
  if (!g_subprocess_get_successful(helper)) return std::unexpected(text_of(exchange.err.get()));
  return text_of(exchange.out.get());
}

}  // namespace varnu
