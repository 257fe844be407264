#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace ardix::cli {

// The steps of a run of many items on worker threads. None of them may throw.
template <class Item, class Result>
struct OrderedWork {
    // The next item, or nothing when there are no more; called by one worker at a time.
    std::function<std::optional<Item>()> take;
    // Does one item, on a worker thread.
    std::function<Result(const Item&)> work;
    // Hands on an item and its result, on the calling thread, in the order taken.
    std::function<void(Item&, Result&)> deliver;
    // Runs on the calling thread at least ten times a second with the count of items done.
    std::function<void(std::size_t done)> waiting;
    // A worker thread could not be started; the run goes on with those that were.
    std::function<void(const std::system_error&)> cannotStart;
};

// Runs the work of every item take() hands out on up to `jobs` threads and
// delivers the results in the order of the items, as soon as each and every
// one before it are done, so that what the caller prints does not depend on
// the number of threads. At most `window` items are taken and not yet
// delivered, so that a slow item holds up only that many and the memory the
// run takes does not grow with the number of items. Returns how many workers
// were started; with none, nothing is taken.
template <class Item, class Result>
int runInOrder(int jobs, std::size_t window, const OrderedWork<Item, Result>& steps)
{
    constexpr auto kWakeInterval = std::chrono::milliseconds(100);
    std::mutex mutex;
    std::condition_variable finished; // an item is done, or a worker ended
    std::condition_variable room; // an item was delivered, or nothing is left to take
    // Items taken and not yet delivered, in order; a slot is empty while its item is worked on.
    std::deque<std::optional<std::pair<Item, Result>>> slots;
    std::size_t taken = 0;
    std::size_t delivered = 0;
    std::size_t done = 0;
    bool exhausted = false;
    int running = 0;

    const auto workLoop = [&] {
        std::unique_lock lock(mutex);
        while (true) {
            room.wait(lock, [&] { return exhausted || taken - delivered < window; });
            std::optional<Item> item = exhausted ? std::nullopt : steps.take();
            if (!item) {
                exhausted = true;
                room.notify_all();
                break;
            }
            const std::size_t slot = taken++;
            slots.emplace_back();
            lock.unlock();
            Result result = steps.work(*item);
            lock.lock();
            slots[slot - delivered].emplace(std::move(*item), std::move(result));
            ++done;
            finished.notify_one();
        }
        --running;
        finished.notify_one();
    };

    std::vector<std::jthread> workers;
    workers.reserve(static_cast<std::size_t>(std::max(jobs, 0)));
    for (int j = 0; j < jobs; ++j) {
        try {
            const std::lock_guard lock(mutex);
            workers.emplace_back(workLoop);
            ++running;
        } catch (const std::system_error& error) {
            steps.cannotStart(error);
            break;
        }
    }

    std::unique_lock lock(mutex);
    while (running > 0 || !slots.empty()) {
        finished.wait_for(lock, kWakeInterval, [&] { return (!slots.empty() && slots.front()) || running == 0; });
        while (!slots.empty() && slots.front()) {
            std::pair<Item, Result> entry = std::move(*slots.front());
            slots.pop_front();
            ++delivered;
            room.notify_all();
            lock.unlock();
            steps.deliver(entry.first, entry.second);
            lock.lock();
        }
        const std::size_t doneNow = done;
        lock.unlock();
        steps.waiting(doneNow);
        lock.lock();
    }
    return static_cast<int>(workers.size());
}

} // namespace ardix::cli
