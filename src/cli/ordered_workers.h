#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace ardix::cli {

// Runs work(i) for every i below `count` on `jobs` threads and hands each
// result to deliver(i, result) on the calling thread in the order of i, as
// soon as it and every one before it are done, so that what the caller prints
// does not depend on the number of threads. Meanwhile waiting(done) runs on
// the calling thread at least ten times a second with the count of finished
// items. `work` must not throw.
template <class Result>
void runInOrder(int count, int jobs, const std::function<Result(int)>& work,
                const std::function<void(int, Result&)>& deliver, const std::function<void(int done)>& waiting)
{
    constexpr auto kWakeInterval = std::chrono::milliseconds(100);
    std::vector<std::optional<Result>> results(static_cast<std::size_t>(count));
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<int> next{0};
    int done = 0;

    std::vector<std::jthread> workers;
    for (int j = 0; j < jobs && j < count; ++j)
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                Result result = work(i);
                {
                    const std::lock_guard lock(mutex);
                    results[static_cast<std::size_t>(i)] = std::move(result);
                    ++done;
                }
                finished.notify_one();
            }
        });

    std::unique_lock lock(mutex);
    for (int delivered = 0; delivered < count;) {
        finished.wait_for(lock, kWakeInterval, [&] { return results[static_cast<std::size_t>(delivered)].has_value(); });
        for (; delivered < count && results[static_cast<std::size_t>(delivered)]; ++delivered) {
            Result result = std::move(*results[static_cast<std::size_t>(delivered)]);
            results[static_cast<std::size_t>(delivered)].reset();
            lock.unlock();
            deliver(delivered, result);
            lock.lock();
        }
        const int doneNow = done;
        lock.unlock();
        waiting(doneNow);
        lock.lock();
    }
}

} // namespace ardix::cli
