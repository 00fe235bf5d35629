/*
 * Checks when a worker pool reuses a thread, when it adds one, and that shutdown finishes the
 * remaining work, using promises, a gate and atomic counters to control timing.
 */
#include "engine/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace {

// A gate that jobs wait on until the test opens it.
struct Gate {
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
    void wait() {
        std::unique_lock lock(mutex);
        // The condition covers spurious wake-ups and jobs that arrive after the gate has opened.
        cv.wait(lock, [this] { return open; });
    }
    void release() {
        {
            // Setting the flag under the lock keeps a waiter from missing the notification between
            // its check and its sleep.
            std::lock_guard lock(mutex);
            open = true;
        }
        cv.notify_all();
    }
};

TEST(WorkerPool, JobsOneAfterAnotherReuseOneThread) {
    engine::WorkerPool pool;
    for (int i = 0; i < 20; ++i) {
        std::promise<void> ran;
        pool.submit([&ran] { ran.set_value(); });
        // The promise is fulfilled inside the job, before the worker counts as idle. Without the
        // loop below, the next submit could find no idle thread and start a second one.
        ran.get_future().wait();
        while (pool.idle() < pool.threads()) std::this_thread::yield();
    }
    EXPECT_EQ(pool.threads(), 1u);
}

TEST(WorkerPool, AJobNeverWaitsBehindABlockedOne) {
    engine::WorkerPool pool;
    Gate gate;
    std::atomic<int> blocked{0};
    for (int i = 0; i < 3; ++i)
        pool.submit([&] {
            ++blocked;
            gate.wait();
        });
    std::promise<void> ran;
    pool.submit([&ran] { ran.set_value(); });
    ran.get_future().wait();  // would hang if the fourth job queued behind the three
    EXPECT_GE(pool.threads(), 4u);
    gate.release();
}

TEST(WorkerPool, ShutdownRunsEveryJobIncludingThoseJobsHandIn) {
    std::atomic<int> ran{0};
    {
        engine::WorkerPool pool;
        for (int i = 0; i < 8; ++i)
            pool.submit([&pool, &ran] {
                ++ran;
                pool.submit([&ran] { ++ran; });
            });
        // Eight jobs hand in one more each, some possibly during shutdown, so 16 must have run
        // when it returns.
        pool.shutdown();
        EXPECT_EQ(ran.load(), 16);
    }
    EXPECT_EQ(ran.load(), 16);
}

}  // namespace
