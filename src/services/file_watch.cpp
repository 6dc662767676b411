#include "services/file_watch.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>

#include "services/file_watch_debounce.hpp"
#include "services/file_watch_filter.hpp"
#include "support/text.hpp"

namespace varnu {
namespace {

// Everything that can be a change; access events would only wake the reader
// for the filter to drop them.
constexpr std::uint32_t kWatchedEvents = IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO |
                                         IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;

// The inotify instance and the eventfd that tells its reader to stop. Owned
// jointly by the FileWatch and the reader thread, so neither descriptor is
// closed (and its number reused by an unrelated open) while the other side
// may still use it.
class InotifyHandles {
 public:
  static std::expected<std::shared_ptr<InotifyHandles>, std::string> open(
      const std::string& directory) {
    auto handles = std::shared_ptr<InotifyHandles>(new InotifyHandles);
    handles->inotify_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (handles->inotify_ < 0) return std::unexpected(failure(directory));
    if (::inotify_add_watch(handles->inotify_, directory.c_str(), kWatchedEvents) < 0) {
      return std::unexpected(failure(directory));
    }
    handles->wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (handles->wake_ < 0) return std::unexpected(failure(directory));
    return handles;
  }

  InotifyHandles(const InotifyHandles&) = delete;
  InotifyHandles& operator=(const InotifyHandles&) = delete;
  ~InotifyHandles() {
    if (inotify_ >= 0) ::close(inotify_);
    if (wake_ >= 0) ::close(wake_);
  }

  int inotify() const { return inotify_; }
  int wake() const { return wake_; }

  // Never blocks: an eventfd counter cannot come near overflow from this.
  void ask_reader_to_stop() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wake_, &one, sizeof one);
  }

 private:
  InotifyHandles() = default;

  static std::string failure(const std::string& directory) {
    return "Could not watch " + utf8_lossy(directory) + ": " + os_error_text(errno);
  }

  int inotify_ = -1;
  int wake_ = -1;
};

// The reader thread: one token per matching event until asked to stop (or
// the instance fails).
void read_changes(const InotifyHandles& handles, const ChangeFilter& filter,
                  ChangeChannel& channel) {
  alignas(inotify_event) char buffer[16 * 1024];
  pollfd polled[2] = {{handles.inotify(), POLLIN, 0}, {handles.wake(), POLLIN, 0}};
  for (;;) {
    if (::poll(polled, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (polled[1].revents != 0) return;
    if ((polled[0].revents & POLLIN) == 0) return;
    const ssize_t length = ::read(handles.inotify(), buffer, sizeof buffer);
    if (length < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;
    }
    for (const char* at = buffer; at < buffer + length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      const std::string_view name(event->name, ::strnlen(event->name, event->len));
      if (filter.matches(event->mask, name)) channel.send();
      at += sizeof(inotify_event) + event->len;
    }
  }
}

template <typename Work>
std::expected<void, std::string> start_detached(Work work) {
  try {
    std::thread(std::move(work)).detach();
    return {};
  } catch (const std::system_error& error) {
    return std::unexpected(std::string("Could not start a file watch thread: ") + error.what());
  }
}

// A failing action must not end the process; the next burst tries again.
BurstAction guarded(BurstAction action) {
  if (!action) return {};
  return [action = std::move(action)] {
    try {
      action();
    } catch (...) {
    }
  };
}

}  // namespace

struct FileWatch::Notifier {
  std::shared_ptr<InotifyHandles> handles;

  explicit Notifier(std::shared_ptr<InotifyHandles> made) : handles(std::move(made)) {}
  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;
  // Only signals: the reader closes the channel as it leaves, which ends the
  // debounce thread; the descriptors go when the last of the two lets go.
  ~Notifier() { handles->ask_reader_to_stop(); }
};

FileWatch::FileWatch(std::unique_ptr<Notifier> notifier) : notifier_(std::move(notifier)) {}
FileWatch::FileWatch(FileWatch&&) noexcept = default;
FileWatch& FileWatch::operator=(FileWatch&&) noexcept = default;
FileWatch::~FileWatch() = default;

std::expected<FileWatch, std::string> start_file_watch(const std::string& path, BurstAction action,
                                                       BurstAction started) {
  auto target = watch_target_of(path);
  auto handles = InotifyHandles::open(target.directory);
  if (!handles) return std::unexpected(handles.error());

  auto channel = std::make_shared<ChangeChannel>();
  auto debouncing = start_detached(
      [channel, action = guarded(std::move(action)), started = guarded(std::move(started))] {
        run_debounce_loop(*channel, action, started);
      });
  if (!debouncing) return std::unexpected(debouncing.error());

  auto reading =
      start_detached([handles = *handles, channel, filter = ChangeFilter(std::move(target.name))] {
        read_changes(*handles, filter, *channel);
        channel->close();
      });
  if (!reading) {
    channel->close();
    return std::unexpected(reading.error());
  }
  return FileWatch(std::make_unique<FileWatch::Notifier>(std::move(*handles)));
}

}  // namespace varnu
