// Starts a program and reports how long it took until it had mapped N
// top-level windows on the X display, then keeps it running until standard
// input closes (or a line arrives) and ends it by its process id.
//
//   map_probe [--windows N] [--timeout SECONDS] -- PROGRAM [ARG...]
//
// Prints "pid P" once the program is started, then "shown MS" (milliseconds
// from just before the fork to the N-th map) or "error TEXT". Exits 0 only
// when the windows were shown.
#define _POSIX_C_SOURCE 200809L

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxWindows = 64 };

static double now_ms(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec * 1000.0 + (double)ts.tv_nsec / 1e6;
}

// A window can be gone by the time its properties are read; that is not an error here.
static int ignore_x_error(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

static long window_pid(Display* display, Window window, Atom net_wm_pid) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = NULL;
  long pid = -1;
  if (XGetWindowProperty(display, window, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &remaining, &data) == Success &&
      type == XA_CARDINAL && format == 32 && count == 1) {
    pid = *(long*)data;
  }
  if (data) XFree(data);
  return pid;
}

// Ends the program: SIGTERM, then SIGKILL if it is still there after 5 s.
static void end_program(pid_t pid) {
  kill(pid, SIGTERM);
  for (int waited = 0; waited < 500; ++waited) {
    if (waitpid(pid, NULL, WNOHANG) == pid) return;
    poll(NULL, 0, 10);
  }
  kill(pid, SIGKILL);
  waitpid(pid, NULL, 0);
}

static int exited(pid_t pid, int* status) { return waitpid(pid, status, WNOHANG) == pid; }

static int usage(void) {
  fprintf(stderr, "usage: map_probe [--windows N] [--timeout SECONDS] -- PROGRAM [ARG...]\n");
  return 2;
}

int main(int argc, char** argv) {
  int wanted = 1;
  double timeout_s = 30;
  int first = 1;
  for (; first < argc && strcmp(argv[first], "--") != 0; first += 2) {
    if (first + 1 >= argc) return usage();
    if (strcmp(argv[first], "--windows") == 0)
      wanted = atoi(argv[first + 1]);
    else if (strcmp(argv[first], "--timeout") == 0)
      timeout_s = atof(argv[first + 1]);
    else
      return usage();
  }
  if (first + 1 >= argc || wanted < 1 || wanted > kMaxWindows) return usage();
  char** command = argv + first + 1;

  Display* display = XOpenDisplay(NULL);
  if (!display) {
    printf("error cannot open the X display\n");
    return 1;
  }
  XSetErrorHandler(ignore_x_error);
  const Atom net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
  // Top-level maps are reported to whoever watches the root's substructure.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const double started = now_ms();
  const pid_t program = fork();
  if (program < 0) {
    printf("error fork: %s\n", strerror(errno));
    return 1;
  }
  if (program == 0) {
    close(ConnectionNumber(display));
    execvp(command[0], command);
    fprintf(stderr, "map_probe: cannot run %s: %s\n", command[0], strerror(errno));
    _exit(127);
  }
  printf("pid %d\n", (int)program);
  fflush(stdout);

  Window shown[kMaxWindows];
  int count = 0;
  int status = 0;
  const double deadline = started + timeout_s * 1000.0;
  while (count < wanted) {
    while (count < wanted && XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      // Pop-ups and WebKit's own helper windows are override-redirect; the
      // program's windows carry its pid.
      if (event.type != MapNotify || event.xmap.override_redirect) continue;
      const Window window = event.xmap.window;
      if (window_pid(display, window, net_wm_pid) != program) continue;
      int seen = 0;
      for (int i = 0; i < count; ++i) seen |= shown[i] == window;
      if (!seen) shown[count++] = window;
    }
    if (count == wanted) break;
    if (exited(program, &status)) {
      printf("error the program exited (status %d) after %d of %d windows\n",
             WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), count, wanted);
      return 1;
    }
    if (now_ms() > deadline) {
      printf("error %d of %d windows after %.0f s\n", count, wanted, timeout_s);
      end_program(program);
      return 1;
    }
    struct pollfd x = {.fd = ConnectionNumber(display), .events = POLLIN};
    poll(&x, 1, 10);
  }
  printf("shown %.1f\n", now_ms() - started);
  fflush(stdout);

  // Hold the program until told to end it (a line, or standard input closing).
  for (;;) {
    struct pollfd input = {.fd = STDIN_FILENO, .events = POLLIN};
    if (poll(&input, 1, 100) > 0) break;
    if (exited(program, &status)) return 0;
  }
  end_program(program);
  XCloseDisplay(display);
  return 0;
}
