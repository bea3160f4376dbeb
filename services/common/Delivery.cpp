/*
 * Runs callbacks the way the caller picks. Deliver chooses between MainThreadPost, whose queue
 * OnUpdate empties, WorkerThreads, which keeps its threads until JoinAll, a direct call, and
 * dropping the callback. Both lists are swapped out under their mutex and used after it is
 * released.
 */
#include "services/common/Delivery.h"

namespace services {

void MainThreadPost::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex);
    queue.push_back(std::move(fn));
}

void MainThreadPost::OnUpdate() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A callback may therefore Post again without deadlock; that work waits for the next
        // OnUpdate.
        batch.swap(queue);
    }
    for (auto& fn : batch) world.Guard("main-thread callback", fn);
}

size_t MainThreadPost::Pending() const {
    std::lock_guard<std::mutex> lock(mutex);
    return queue.size();
}

void WorkerThreads::Run(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex);
    threads.emplace_back(std::move(fn));
}

void WorkerThreads::JoinAll() {
    std::vector<std::thread> all;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Joining happens unlocked, so a worker that calls Run can still finish.
        all.swap(threads);
    }
    for (auto& t : all)
        if (t.joinable()) t.join();
}

void Deliver(Delivery how, std::function<void()> fn, WorkerThreads& workers) {
    switch (how) {
        case Delivery::MainThread:
            engine::World::Current().GetSystem<MainThreadPost>().Post(std::move(fn));
            break;
        case Delivery::WorkerThread:
            workers.Run(std::move(fn));
            break;
        case Delivery::Synchronous:
            // Runs before Deliver returns, so the caller must not hold a lock that fn takes.
            fn();
            break;
        case Delivery::Never:
            break;
    }
}

}  // namespace services
