#pragma once
// How a scripted service double hands back a callback: on the main thread in a later frame,
// on a worker thread, inside the call itself, or never. Real platforms do all four; the game
// must cope with each.
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/World.h"

namespace services {

enum class Delivery { MainThread, WorkerThread, Synchronous, Never };

// Runs posted work on the main thread in the update phase of a later frame, in the order
// posted. Post may be called from any thread.
class MainThreadPost : public engine::WorldSystem {
public:
    explicit MainThreadPost(engine::World& w) : WorldSystem(w) {}
    void Post(std::function<void()> fn);
    void OnUpdate() override;
    size_t Pending() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> queue;
};

// Worker threads started by a double, joined when it goes.
class WorkerThreads {
public:
    ~WorkerThreads() { JoinAll(); }
    void Run(std::function<void()> fn);
    void JoinAll();

private:
    std::mutex mutex;
    std::vector<std::thread> threads;
};

// Worker threads joined at the start of the next frame (the input phase, before anything
// drains what they posted). A headless run steps simulated seconds in microseconds; joining
// here keeps "answered off the main thread" from racing simulated time, without the main
// thread ever waiting while it holds a lock a worker needs.
class FrameJoinedWorkers : public engine::WorldSystem {
public:
    explicit FrameJoinedWorkers(engine::World& w) : WorldSystem(w) {}
    ~FrameJoinedWorkers() override { workers.JoinAll(); }
    void Run(std::function<void()> fn) { workers.Run(std::move(fn)); }
    void OnInput() override { workers.JoinAll(); }
    void OnWorldShutdown() override { workers.JoinAll(); }

private:
    WorkerThreads workers;
};

// Delivers fn the chosen way.
void Deliver(Delivery how, std::function<void()> fn, WorkerThreads& workers);

}  // namespace services
