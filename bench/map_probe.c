// Starts a program and reports how long it took until it had mapped N
// top-level windows on the X display and, with --text, until text showed in
// the last of them (the one on top); then answers commands until standard input closes (or
// "end" arrives) and ends the program by its process id.
//
//   map_probe [--windows N] [--timeout SECONDS] [--text] -- PROGRAM [ARG...]
//
// Prints "pid P" and "start T" once the program is started (T: the monotonic
// clock in ms just before the fork), then "shown MS" (ms from the fork to the
// N-th map) or "error TEXT", then with --text "text MS" (ms from the fork to
// text in the top window) or "error TEXT". Commands, one a line:
//   snap     remembers the top window's pixels; answers "snapped"
//   changed  waits until they differ from the snapshot; answers "changed T"
//            (the monotonic clock in ms when they first differed)
//   window   waits for one more window to map and show text (it is then the
//            top window); answers "window M T", the monotonic clock in ms at
//            its map and at its text
// Exits 0 only when the windows were shown.
//
// Text counts as shown when the middle of the window (the middle half across,
// from 20% to 80% down, clear of tool bars and side bars) is mostly light and
// holds enough dark pixels: a blank page, a page background or a page frame
// has none, and a window not painted yet is black.
#define _POSIX_C_SOURCE 200809L

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxWindows = 64 };
// Pixels darker than this (0-255 luminance) on a light page are ink, and
// those lighter than the paper limit are page.
enum { kInkLuminance = 110, kPaperLuminance = 200 };
// Enough ink for a few glyphs; a caret or a frame line stays below it.
enum { kTextInkPixels = 400 };
// Pixels that must change for "changed": more than noise, less than a word.
enum { kChangedPixels = 30 };
enum { kPollMs = 4 };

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

// 32-bit pixels (every depth-24 visual) are read straight from the image data.
static unsigned long pixel_at(XImage* image, int x, int y) {
  if (image->bits_per_pixel == 32)
    return ((const uint32_t*)(image->data + (size_t)y * (size_t)image->bytes_per_line))[x];
  return XGetPixel(image, x, y);
}

static int luminance(unsigned long pixel) {
  const int red = (int)(pixel >> 16) & 0xff;
  const int green = (int)(pixel >> 8) & 0xff;
  const int blue = (int)pixel & 0xff;
  return (red * 299 + green * 587 + blue * 114) / 1000;
}

// The window's pixels, or NULL while it cannot be read (not viewable yet).
static XImage* grab(Display* display, Window window, int x, int y, int width, int height) {
  return XGetImage(display, window, x, y, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
}

static int window_size(Display* display, Window window, int* width, int* height) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 0;
  *width = attributes.width;
  *height = attributes.height;
  return *width > 0 && *height > 0;
}

static int shows_text(Display* display, Window window) {
  int width = 0;
  int height = 0;
  if (!window_size(display, window, &width, &height)) return 0;
  XImage* image = grab(display, window, width / 4, height / 5, width / 2, height * 3 / 5);
  if (!image) return 0;
  int ink = 0;
  int paper = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const int light = luminance(pixel_at(image, x, y));
      ink += light < kInkLuminance;
      paper += light > kPaperLuminance;
    }
  }
  const int pixels = image->width * image->height;
  XDestroyImage(image);
  // A window not painted yet reads as black: text is ink on a mostly light page.
  return ink >= kTextInkPixels && paper * 2 > pixels;
}

static int differs(Display* display, Window window, XImage* before) {
  XImage* now = grab(display, window, 0, 0, before->width, before->height);
  if (!now) return 0;
  int changed = 0;
  for (int y = 0; y < now->height && changed < kChangedPixels; ++y)
    for (int x = 0; x < now->width; ++x) changed += pixel_at(now, x, y) != pixel_at(before, x, y);
  XDestroyImage(now);
  return changed >= kChangedPixels;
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

// The program's top-level windows mapped so far, in the order they mapped.
typedef struct {
  Display* display;
  Atom net_wm_pid;
  pid_t program;
  Window shown[kMaxWindows];
  int count;
} Windows;

// Takes the map events that have arrived, until `wanted` windows are known.
static void collect_maps(Windows* windows, int wanted) {
  while (windows->count < wanted && XPending(windows->display)) {
    XEvent event;
    XNextEvent(windows->display, &event);
    // Pop-ups and WebKit's own helper windows are override-redirect; the
    // program's windows carry its pid.
    if (event.type != MapNotify || event.xmap.override_redirect) continue;
    const Window window = event.xmap.window;
    if (window_pid(windows->display, window, windows->net_wm_pid) != windows->program) continue;
    int seen = 0;
    for (int i = 0; i < windows->count; ++i) seen |= windows->shown[i] == window;
    if (!seen) windows->shown[windows->count++] = window;
  }
}

static void wait_for_x(Display* display) {
  struct pollfd x = {.fd = ConnectionNumber(display), .events = POLLIN};
  poll(&x, 1, 10);
}

// Polls until text shows in the window; returns when (ms), or -1 at `until`.
static double wait_for_text(Display* display, Window window, double until) {
  while (now_ms() < until) {
    if (shows_text(display, window)) return now_ms();
    poll(NULL, 0, kPollMs);
  }
  return -1;
}

static int usage(void) {
  fprintf(stderr,
          "usage: map_probe [--windows N] [--timeout SECONDS] [--text] -- PROGRAM [ARG...]\n");
  return 2;
}

// Reads one command line from standard input without blocking for more than
// `ms`. Returns 1 with a line, 0 with none yet, -1 at the end of input.
static int read_command(char* line, size_t size, int ms) {
  struct pollfd input = {.fd = STDIN_FILENO, .events = POLLIN};
  if (poll(&input, 1, ms) <= 0) return 0;
  if (!fgets(line, (int)size, stdin)) return -1;
  line[strcspn(line, "\n")] = '\0';
  return 1;
}

int main(int argc, char** argv) {
  int wanted = 1;
  double timeout_s = 30;
  int text = 0;
  int first = 1;
  for (; first < argc && strcmp(argv[first], "--") != 0; first += 2) {
    if (strcmp(argv[first], "--text") == 0) {
      text = 1;
      --first;
      continue;
    }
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
  printf("pid %d\nstart %.1f\n", (int)program, started);
  fflush(stdout);

  Windows windows = {.display = display, .net_wm_pid = net_wm_pid, .program = program};
  int status = 0;
  const double deadline = started + timeout_s * 1000.0;
  for (;;) {
    collect_maps(&windows, wanted);
    const int count = windows.count;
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
    wait_for_x(display);
  }
  printf("shown %.1f\n", now_ms() - started);
  fflush(stdout);
  // Without a window manager the windows stack where they map; the last is on top.
  Window top = windows.shown[wanted - 1];

  if (text) {
    const double at = wait_for_text(display, top, deadline);
    if (at >= 0)
      printf("text %.1f\n", at - started);
    else
      printf("error no text in the window after %.0f s\n", timeout_s);
    fflush(stdout);
  }

  // Answer commands until told to end the program (or standard input closes).
  XImage* snapshot = NULL;
  char line[64];
  for (;;) {
    const int got = read_command(line, sizeof line, 100);
    if (got < 0 || (got > 0 && strcmp(line, "end") == 0)) break;
    if (exited(program, &status)) return 0;
    if (got == 0) continue;
    int width = 0;
    int height = 0;
    if (strcmp(line, "snap") == 0 && window_size(display, top, &width, &height)) {
      if (snapshot) XDestroyImage(snapshot);
      snapshot = grab(display, top, 0, 0, width, height);
      printf(snapshot ? "snapped\n" : "error cannot read the window\n");
    } else if (strcmp(line, "changed") == 0 && snapshot) {
      const double until = now_ms() + timeout_s * 1000.0;
      while (!differs(display, top, snapshot) && now_ms() < until) poll(NULL, 0, kPollMs);
      if (now_ms() < until)
        printf("changed %.1f\n", now_ms());
      else
        printf("error no change after %.0f s\n", timeout_s);
    } else if (strcmp(line, "window") == 0 && windows.count < kMaxWindows) {
      const int next = windows.count + 1;
      const double until = now_ms() + timeout_s * 1000.0;
      for (collect_maps(&windows, next); windows.count < next && now_ms() < until;
           collect_maps(&windows, next))
        wait_for_x(display);
      const double mapped = now_ms();
      top = windows.shown[windows.count - 1];
      const double at = windows.count == next ? wait_for_text(display, top, until) : -1;
      if (at >= 0)
        printf("window %.1f %.1f\n", mapped, at);
      else
        printf("error no further window with text after %.0f s\n", timeout_s);
    } else {
      printf("error unknown command %s\n", line);
    }
    fflush(stdout);
  }
  if (snapshot) XDestroyImage(snapshot);
  end_program(program);
  XCloseDisplay(display);
  return 0;
}
