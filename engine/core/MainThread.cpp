#include "engine/core/MainThread.h"

#include <atomic>
#include <thread>

namespace engine {
namespace {

std::atomic<std::thread::id>& MainThreadId() {
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
}
// Static start-up runs on the thread that starts the program: record it there.
[[maybe_unused]] const bool kMainThreadRecorded = (MainThreadId(), true);

}  // namespace

bool MainThread::IsCurrent() { return MainThreadId().load() == std::this_thread::get_id(); }

std::thread::id MainThread::Claim() { return MainThreadId().exchange(std::this_thread::get_id()); }

void MainThread::Restore(std::thread::id previous) { MainThreadId().store(previous); }

}  // namespace engine
