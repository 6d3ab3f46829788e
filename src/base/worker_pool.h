// A fixed set of worker threads taking jobs in the order they are given, for work that may run side by side
// while its results are still used in order.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

class TWorkerPool {
public:
    // At least one worker; Submit waits while `capacity` jobs (at least one) wait for a worker, so a producer
    // that runs ahead of the workers never holds more than that.
    TWorkerPool(int workers, int capacity);
    // Jobs not yet begun are dropped (their futures report a broken promise); running ones are waited for.
    ~TWorkerPool();
    TWorkerPool(const TWorkerPool&) = delete;
    TWorkerPool& operator=(const TWorkerPool&) = delete;

    // The job's outcome, its exception included, comes through the future.
    std::future<void> Submit(std::function<void()> job);

    // The number of cores of this machine, at least 1.
    static int CoreCount();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable jobReady_;
    std::condition_variable roomReady_;
    std::deque<std::packaged_task<void()>> queue_;
    std::size_t capacity_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
