#pragma once
// The cloud SDK's main-thread continuation. Work posted here runs in OnUpdate of a later
// frame, never inside the call that posted it, in the order posted. Each lane (one client,
// one plugin) keeps its order strictly: an entry that is held or delayed also holds back
// the entries of its lane posted after it. Other lanes go on. Post may be called from any
// thread; the work always runs on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/World.h"

namespace services {

// Closed, it holds back the entries waiting on it; Open lets them run.
struct CloudGate {
    bool open = false;
};

class CloudDispatcher : public engine::WorldSystem {
public:
    explicit CloudDispatcher(engine::World& w) : WorldSystem(w) {}

    // Runs `fn` no earlier than `delayFrames` frames after the next one.
    void Post(uint64_t lane, std::function<void()> fn, int delayFrames = 0,
              std::shared_ptr<CloudGate> gate = nullptr);
    size_t PendingCount() const;

    void OnUpdate() override;

    // The current world's dispatcher, or none (logged) when no world exists.
    static CloudDispatcher* Current();
    // A fresh lane id for a new client or plugin.
    static uint64_t NewLane();

private:
    struct Entry {
        uint64_t lane;
        int64_t dueFrame;
        std::shared_ptr<CloudGate> gate;
        std::function<void()> fn;
    };
    mutable std::mutex mutex;
    std::vector<Entry> queue;
};

}  // namespace services
