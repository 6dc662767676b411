/*
 * Runs work on a GLib worker thread while a GTask carries the Job: the worker stores the result,
 * then the completion callback hands it to reply.
 */
#include "host/background.hpp"

#include <gio/gio.h>

#include <memory>

#include "host/gobject_ptr.hpp"

namespace varnu {
namespace {

struct Job {
  std::function<CommandResult()> work;
  CommandReply reply;
  std::optional<CommandResult> result;
};

}  // namespace

void run_in_background(std::function<CommandResult()> work, CommandReply reply) {
  auto* job = new Job{std::move(work), std::move(reply), std::nullopt};
  auto task = adopt_object(g_task_new(
      nullptr, nullptr,
      [](GObject*, GAsyncResult* result, gpointer) {
        auto* job = static_cast<Job*>(g_task_get_task_data(G_TASK(result)));
        job->reply(std::move(*job->result));
      },
      nullptr));
  // The task owns the job and deletes it when its last reference goes.
  g_task_set_task_data(task.get(), job, [](gpointer data) { delete static_cast<Job*>(data); });
  g_task_run_in_thread(task.get(), [](GTask* task, gpointer, gpointer data, GCancellable*) {
    auto* job = static_cast<Job*>(data);
    job->result = job->work();
    // Only signals completion; the result must be stored before this.
    g_task_return_boolean(task, TRUE);
  });
}

}  // namespace varnu
