// A stand-in for the desktop's file manager on a private session bus: it owns
// org.freedesktop.FileManager1 and appends every URI that ShowItems receives
// to the file named by its argument. Prints "ready" once the name is owned.
#include <gio/gio.h>
#include <stdio.h>

// The log path travels as user data from argv through on_bus to on_call, while GLib's main loop
// drives the callbacks. This XML supplies the signature under which on_bus registers the object,
// so on_call can rely on its first argument being an array of strings.
static const char kInterface[] =
    "<node><interface name='org.freedesktop.FileManager1'>"
    "<method name='ShowItems'><arg type='as' direction='in'/><arg type='s' "
    "direction='in'/></method>"
    "</interface></node>";

static void on_call(GDBusConnection* connection, const char* sender, const char* path,
                    const char* interface, const char* method, GVariant* parameters,
                    GDBusMethodInvocation* invocation, gpointer log_path) {
  (void)connection, (void)sender, (void)path, (void)interface;
  if (g_strcmp0(method, "ShowItems") != 0) {
    g_dbus_method_invocation_return_dbus_error(invocation,
                                               "org.freedesktop.DBus.Error.UnknownMethod", method);
    return;
  }
  g_autoptr(GVariant) uris = g_variant_get_child_value(parameters, 0);
  // Opened and closed within each call, so the lines are in the file before the reply goes out. If
  // it cannot be opened, the caller still gets a normal reply.
  FILE* log = fopen(log_path, "a");
  GVariantIter iter;
  // "&s" lends a pointer into the variant, so the strings are not freed here.
  const char* uri;
  g_variant_iter_init(&iter, uris);
  while (log && g_variant_iter_next(&iter, "&s", &uri)) fprintf(log, "%s\n", uri);
  if (log) fclose(log);
  g_dbus_method_invocation_return_value(invocation, NULL);
}

static const GDBusInterfaceVTable kVtable = {on_call, NULL, NULL, {0}};

// GLib calls this once connected but before it asks for the name, so the object is already there
// when clients see the owner.
static void on_bus(GDBusConnection* connection, const char* name, gpointer log_path) {
  (void)name;
  g_autoptr(GDBusNodeInfo) info = g_dbus_node_info_new_for_xml(kInterface, NULL);
  g_dbus_connection_register_object(connection, "/org/freedesktop/FileManager1",
                                    info->interfaces[0], &kVtable, log_path, NULL, NULL);
}

static void on_name(GDBusConnection* connection, const char* name, gpointer data) {
  (void)connection, (void)name, (void)data;
  printf("ready\n");
  // Output to a pipe is buffered in blocks; without the flush a waiting parent would not see the
  // line.
  fflush(stdout);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s LOG\n", argv[0]);
    return 2;
  }
  g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.FileManager1", G_BUS_NAME_OWNER_FLAGS_NONE,
                 on_bus, on_name, NULL, argv[1], NULL);
  // Nothing quits this loop, so the process runs until it is ended from outside.
  g_main_loop_run(g_main_loop_new(NULL, FALSE));
  return 0;
}
