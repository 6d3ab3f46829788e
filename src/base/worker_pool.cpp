/*
 * A bounded job queue served by a fixed set of threads that share one mutex. Submit waits on
 * roomReady_ until the queue has room, then wakes a worker through jobReady_. Each worker pops the
 * front job and wakes one waiting submitter before running it. The destructor sets stopping_,
 * empties the queue, wakes every waiter and joins each thread.
 */
#include "base/worker_pool.h"

#include <algorithm>

TWorkerPool::TWorkerPool(int workers, int capacity) : capacity_(static_cast<std::size_t>(std::max(1, capacity)))
{
    const int count = std::max(1, workers);
    threads_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        threads_.emplace_back([this] { work(); });
}

TWorkerPool::~TWorkerPool()
{
    // Unstarted tasks are moved out under the lock and destroyed after the joins, each leaving a
    // broken promise in its future.
    std::deque<std::packaged_task<void()>> dropped;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(queue_);
    }
    jobReady_.notify_all();
    roomReady_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

std::future<void> TWorkerPool::Submit(std::function<void()> job)
{
    std::packaged_task<void()> task(std::move(job));
    std::future<void> outcome = task.get_future();
    {
        std::unique_lock lock(mutex_);
        roomReady_.wait(lock, [this] { return stopping_ || queue_.size() < capacity_; });
        if (stopping_)
            return outcome;  // dropped with the task: a broken promise
        queue_.push_back(std::move(task));
    }
    jobReady_.notify_one();
    return outcome;
}

int TWorkerPool::CoreCount()
{
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void TWorkerPool::work()
{
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock lock(mutex_);
            jobReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        roomReady_.notify_one();
        // Runs outside the lock; packaged_task stores a thrown exception in the future, so a
        // failing job does not end the worker.
        task();
    }
}
