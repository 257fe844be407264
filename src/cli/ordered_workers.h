#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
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
void runInOrder(std::size_t count, int jobs, const std::function<Result(std::size_t)>& work,
                const std::function<void(std::size_t, Result&)>& deliver,
                const std::function<void(std::size_t done)>& waiting)
{
    constexpr auto kWakeInterval = std::chrono::milliseconds(100);
    std::vector<std::optional<Result>> results(count);
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<std::size_t> next{0};
    std::size_t done = 0;

    std::vector<std::jthread> workers;
    for (int j = 0; j < jobs && std::size_t(j) < count; ++j)
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < count; i = next++) {
                Result result = work(i);
                {
                    const std::lock_guard lock(mutex);
                    results[i] = std::move(result);
                    ++done;
                }
                finished.notify_one();
            }
        });

    std::unique_lock lock(mutex);
    for (std::size_t delivered = 0; delivered < count;) {
        finished.wait_for(lock, kWakeInterval, [&] { return results[delivered].has_value(); });
        for (; delivered < count && results[delivered]; ++delivered) {
            Result result = std::move(*results[delivered]);
            results[delivered].reset();
            lock.unlock();
            deliver(delivered, result);
            lock.lock();
        }
        const std::size_t doneNow = done;
        lock.unlock();
        waiting(doneNow);
        lock.lock();
    }
}

} // namespace ardix::cli
