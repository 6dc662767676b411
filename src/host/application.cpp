/*
 * Ties GTK, the WebKit context, the window host and the command objects together and runs them as
 * a single instance. run_application initialises GTK and builds the Application, whose constructor
 * fills the dispatcher and connects the startup and command-line signals before the main loop
 * starts. The command-line handler turns arguments into paths and opens reader windows for them,
 * after the set-up in the first instance or directly for arguments that a later start forwarded.
 * Signal handlers and callbacks hold a bare pointer to the Application, so it has to live as long
 * as the loop runs.
 */
#include "host/application.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/bridge/dispatcher.hpp"
#include "host/command_line.hpp"
#include "host/commands/appearance_monitor.hpp"
#include "host/commands/clipboard_commands.hpp"
#include "host/commands/document_commands.hpp"
#include "host/commands/position_commands.hpp"
#include "host/commands/settings_commands.hpp"
#include "host/commands/theme_commands.hpp"
#include "host/diagrams/diagram_drawer.hpp"
#include "host/gobject_ptr.hpp"
#include "host/pages/page_url.hpp"
#include "host/pages/schemes.hpp"
#include "host/startup_trace.hpp"
#include "host/windows/window_host.hpp"
#include "host/windows/window_opener.hpp"
#include "host/windows/window_opening.hpp"
#include "host/windows/window_spec.hpp"
#include "services/directory_readme.hpp"
#include "version.hpp"

namespace varnu {
namespace {

// Also the name under which set_window_icons looks up the icons in the theme.
constexpr const char* kApplicationId = "com.tevrin.varnu";
constexpr std::string_view kAutomationFlag = "--automation";
// Tells a program that could not start or forward its arguments from a run that opened no window,
// which ends with EXIT_FAILURE.
constexpr int kFatalStatus = 101;

std::vector<std::string> command_line_arguments(GApplicationCommandLine* command_line) {
  int count = 0;
  // The array and its strings are freed at scope end, after the returned vector has copied them.
  g_auto(GStrv) argv = g_application_command_line_get_arguments(command_line, &count);
  return {argv, argv + count};
}

// The directory is null when the invocation did not send one; the root then stands in, so that
// relative arguments still become absolute paths.
std::string command_line_cwd(GApplicationCommandLine* command_line) {
  const char* cwd = g_application_command_line_get_cwd(command_line);
  return cwd != nullptr ? cwd : "/";
}

class Application final : public WindowOpener {
 public:
  Application(GtkApplication* app, bool automation)
      : context_(webkit_web_context_get_default()),
        windows_(app, context_, automation, dispatcher_),
        documents_(windows_, *this),
        settings_(windows_),
        themes_(windows_),
        appearance_(windows_),
        diagrams_(context_) {
    // Texts are looked up by window label, so a view that windows_ has no label for gets none.
    register_page_schemes(context_, [this](WebKitWebView* view, std::string_view path) {
      auto label = windows_.label_of(view);
      return label ? documents_.take_text(*label, path) : std::nullopt;
    });
    windows_.register_on(dispatcher_);
    documents_.register_on(dispatcher_);
    settings_.register_on(dispatcher_);
    themes_.register_on(dispatcher_);
    appearance_.register_on(dispatcher_);
    positions_.register_on(dispatcher_);
    diagrams_.register_on(dispatcher_);
    register_clipboard_commands(dispatcher_);
    dispatcher_.add_sync("open_settings_window", [this](const CommandCall&) {
      return reply_value(open_settings_window());
    });
    windows_.add_destroyed_hook(
        [this](const std::string& label) { documents_.forget_window(label); });
    if (automation) enable_automation();

    // Both connections must exist before g_application_run, which emits these signals.
    g_signal_connect(app, "startup", G_CALLBACK(on_startup), this);
    g_signal_connect(app, "command-line", G_CALLBACK(on_command_line), this);
  }

  // Arguments that name documents: the first window's opening is prepared
  // while the program registers on the bus.
  void prepare_opening(std::span<char*> args) {
    g_autofree char* cwd = g_get_current_dir();
    const auto paths = collect_paths(std::vector<std::string>(args.begin(), args.end()), cwd);
    // With options alone, such as a lone --automation, collect_paths gives std::nullopt and
    // nothing is prepared. A preparation that no window takes up is dropped in run_setup.
    if (paths && !paths->empty()) documents_.prepare_opening();
  }

  // The default web context outlives this.
  ~Application() override { g_signal_handlers_disconnect_by_data(context_, this); }
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Opens a reader window for a path, or an empty one for std::nullopt. A path without a document
  // does not fail the call: the window still opens and its page gets the error text. The returned
  // error is only about opening the window itself.
  std::expected<void, std::string> create_reader_window(
      const std::optional<std::string>& path) override {
    // A directory shows its README, or says that it has none.
    std::optional<std::string> file = path;
    std::optional<std::string> error;
    if (path) {
      auto document = document_for(*path);
      if (document) {
        file = std::move(*document);
      } else {
        file.reset();
        error = std::move(document.error());
      }
    }
    WindowSpec spec;
    // fetch_add returns the value before the increment, so the first window gets number 1 and the
    // next 2. A number is used up even if its window then fails to open.
    spec.label = reader_label(next_reader_.fetch_add(1));
    // Without a document the title still comes from the path that was asked for.
    spec.title = reader_window_title(file ? file : path);
    spec.page = "index.html";
    // Only the presence of the variable counts, so setting it to an empty text or to 0 also turns
    // this on.
    spec.globals_script =
        reader_page_globals(file, std::getenv("VARNU_SHOW_FPS") != nullptr, error);
    spec.width = 860;
    spec.height = 1000;
    spec.minimum_size = {{420, 400}};
    // Hyprland sets this variable in its sessions; windows go without decorations there.
    spec.decorated = std::getenv("HYPRLAND_INSTANCE_SIGNATURE") == nullptr;
    spec.visible = false;
    spec.reader = true;
    // Comes before windows_.open and under the same label, so the document is already on its way
    // while the window is built.
    if (file) documents_.open_early(spec.label, *file);
    auto opened = windows_.open(spec);
    // A window that did not open must leave nothing behind under its label.
    if (!opened) documents_.forget_window(spec.label);
    return opened;
  }

  // The fixed label keeps this to one window: if focus finds it, the call succeeds without
  // building another.
  std::expected<void, std::string> open_settings_window() override {
    const std::string label(kSettingsLabel);
    if (windows_.focus(label)) return {};
    WindowSpec spec;
    spec.label = label;
    spec.title = std::string(kSettingsTitle);
    spec.page = "settings.html";
    spec.globals_script = std::string(kSettingsPageGlobals);
    spec.width = 440;
    spec.height = 380;
    spec.resizable = false;
    return windows_.open(spec);
  }

 private:
  static void on_startup(GApplication*, Application* self) {
    mark_startup("registered");
    // Only the first instance gets here: its first reader window's web
    // process launches while the set-up runs and the command line is read.
    self->windows_.prepare_reader_view();
    set_window_icons();
    self->appearance_.start();
  }

  // Every window carries the application icon at the sizes task bars and
  // switchers draw, each from the drawing the theme has for that size (GTK
  // itself would hand them one 48 px rendering of the scalable icon). The
  // theme has the icons when the program is installed; otherwise those
  // linked into the executable stand in, which GtkApplication adds to the
  // theme during its own start-up, before this handler.
  static void set_window_icons() {
    GtkIconTheme* theme = gtk_icon_theme_get_default();
    GList* icons = nullptr;
    for (const int size : {16, 32, 48, 64, 128}) {
      // The result is a new reference, or null when the theme cannot supply the icon; that size is
      // then left out.
      if (GdkPixbuf* icon = gtk_icon_theme_load_icon(theme, kApplicationId, size,
                                                     GTK_ICON_LOOKUP_FORCE_SIZE, nullptr)) {
        icons = g_list_append(icons, icon);
      }
    }
    // GTK copies the list and takes its own references, so the list and the references held here
    // are released right after.
    gtk_window_set_default_icon_list(icons);
    g_list_free_full(icons, g_object_unref);
  }

  // The return value becomes the exit status of the process that was started, also when that is a
  // later instance. The first instance succeeds if at least one window opened: with two files of
  // which one fails, the count is 1 and the status EXIT_SUCCESS. A forwarded start gets
  // EXIT_SUCCESS whatever opened, which run_application relies on.
  static int on_command_line(GApplication*, GApplicationCommandLine* command_line,
                             Application* self) {
    const auto args = command_line_arguments(command_line);
    const auto cwd = command_line_cwd(command_line);
    if (g_application_command_line_get_is_remote(command_line)) {
      self->on_second_instance(args, cwd);
      return EXIT_SUCCESS;
    }
    return self->run_setup(args, cwd) > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
  }

  // Runs once, in the first instance. Settings are migrated and the theme watch started before any
  // window opens from the command line. Returns the number of windows opened.
  std::size_t run_setup(const std::vector<std::string>& args, const std::string& cwd) {
    settings_.migrate_legacy();
    themes_.start_watch();
    const auto opened = open_windows(collect_paths(args, cwd), reader_factory(), std::cerr);
    // None of the windows had a document for it (a directory without a README).
    documents_.drop_prepared_opening();
    return opened;
  }

  // Repeats none of the set-up. Errors go to the standard error of the running instance, not to
  // that of the process that forwarded the arguments.
  void on_second_instance(const std::vector<std::string>& args, const std::string& cwd) {
    open_windows(collect_paths(args, cwd), reader_factory(), std::cerr);
  }

  // The function holds a bare this and must not be called after the Application is gone.
  CreateReaderWindow reader_factory() {
    return [this](const std::optional<std::string>& path) { return create_reader_window(path); };
  }

  // Tests drive the program through WebKitWebDriver, which asks for its web views here.
  void enable_automation() {
    webkit_web_context_set_automation_allowed(context_, TRUE);
    g_signal_connect(
        context_, "automation-started",
        G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, Application* self) {
          WebKitApplicationInfo* info = webkit_application_info_new();
          webkit_application_info_set_name(info, "Varnu");
          webkit_application_info_set_version(info, kVersionMajor, kVersionMinor, kVersionPatch);
          webkit_automation_session_set_application_info(session, info);
          // The session holds its own reference to the info by now.
          webkit_application_info_unref(info);
          g_signal_connect(session, "create-web-view",
                           G_CALLBACK(+[](WebKitAutomationSession*, Application* self) {
                             return self->view_for_automation();
                           }),
                           self);
        }),
        this);
  }

  // Prefers a reader window that is already open. Otherwise it opens an empty one and asks again;
  // null means that no window could be opened.
  WebKitWebView* view_for_automation() {
    if (WebKitWebView* view = windows_.first_reader_view()) return view;
    if (!create_reader_window(std::nullopt)) return nullptr;
    return windows_.first_reader_view();
  }

  WebKitWebContext* context_;
  std::atomic<unsigned long> next_reader_{1};
  // Members are built in this order and destroyed in reverse. windows_ is handed dispatcher_, and
  // documents_, settings_, themes_ and appearance_ are handed windows_, so each has to stay below
  // what it is given.
  Dispatcher dispatcher_;
  WindowHost windows_;
  DocumentCommands documents_;
  SettingsCommands settings_;
  ThemeCommands themes_;
  AppearanceMonitor appearance_;
  PositionCommands positions_;
  DiagramDrawer diagrams_;
};

// GTK is initialised before the single-instance hand-over, so a start
// without a display fails the same way in every instance. Only the program
// name is passed: GTK must not consume or reject the arguments.
bool init_gtk(char* program) {
  // GTK may change the count and the array through these pointers, so it gets local copies and the
  // real argv stays whole for g_application_run.
  int count = 1;
  char* args[] = {program, nullptr};
  char** argv = args;
  if (gtk_init_check(&count, &argv)) return true;
  // Names the display in the message, Wayland first. With only DISPLAY=:0 set it ends in "cannot
  // open display :0"; with neither set nothing follows "display".
  const char* display =
      g_getenv("WAYLAND_DISPLAY") ? g_getenv("WAYLAND_DISPLAY") : g_getenv("DISPLAY");
  std::cerr << "varnu: Failed to initialize gtk backend!: cannot open display"
            << (display ? std::string(" ") + display : std::string()) << '\n';
  return false;
}

}  // namespace

int run_application(int argc, char** argv) {
  if (!init_gtk(argv[0])) return kFatalStatus;
  mark_startup("gtk");
  const std::span<char*> args(argv, static_cast<std::size_t>(argc));
  const bool automation =
      std::ranges::any_of(args, [](const char* arg) { return arg == kAutomationFlag; });

  // The flag makes a later start send its arguments to the first instance, where on_command_line
  // receives them.
  auto app = adopt_object(gtk_application_new(kApplicationId, G_APPLICATION_HANDLES_COMMAND_LINE));
  if (!app) {
    std::cerr << "varnu: building the application failed: invalid application id\n";
    return kFatalStatus;
  }
  // Declared after app, so it is destroyed while app still holds its reference.
  Application application(app.get(), automation);
  application.prepare_opening(args);
  const int status = g_application_run(G_APPLICATION(app.get()), argc, argv);
  // The running instance answers forwarded arguments with EXIT_SUCCESS, so any other status in a
  // remote instance means that the forwarding failed.
  if (status != EXIT_SUCCESS && g_application_get_is_registered(G_APPLICATION(app.get())) &&
      g_application_get_is_remote(G_APPLICATION(app.get()))) {
    std::cerr << "varnu: building the application failed: failed to forward arguments to the "
                 "running instance\n";
    return kFatalStatus;
  }
  return status;
}

}  // namespace varnu
