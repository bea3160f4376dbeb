/*
 * Keeps posted closures in one queue and drains it from OnUpdate. Post stamps an entry with the
 * frame it is due in; OnUpdate takes out the whole queue, runs what is due and not held by a gate,
 * and puts the rest back ahead of newer posts.
 */
#include "services/cloud/CloudDispatcher.h"

#include <algorithm>
#include <atomic>

namespace services {

uint64_t CloudDispatcher::NewLane() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

CloudDispatcher* CloudDispatcher::Current() {
    if (!engine::World::HasCurrent()) {
        engine::Log::Error("Cloud: no world to deliver the completion in; it is dropped");
        return nullptr;
    }
    return &engine::World::Current().GetSystem<CloudDispatcher>();
}

// Posted in frame 10 with a delay of 2, an entry is due in frame 13; a negative delay counts as 0.
void CloudDispatcher::Post(uint64_t lane, std::function<void()> fn, int delayFrames, std::shared_ptr<CloudGate> gate) {
    // frameCount is the frame now running (or the last one run): due from the next one on.
    const int64_t due = world.GetTime().frameCount + 1 + std::max(0, delayFrames);
    std::lock_guard lock(mutex);
    queue.push_back({lane, due, std::move(gate), std::move(fn)});
}

size_t CloudDispatcher::PendingCount() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

void CloudDispatcher::OnUpdate() {
    std::vector<Entry> work;
    {
        std::lock_guard lock(mutex);
        // Swapped out so closures run unlocked: one that calls Post would otherwise deadlock on
        // the mutex.
        work.swap(queue);
    }
    const int64_t frame = world.GetTime().frameCount;
    std::vector<uint64_t> blocked;
    std::vector<Entry> kept;
    for (Entry& e : work) {
        const bool laneBlocked = std::find(blocked.begin(), blocked.end(), e.lane) != blocked.end();
        if (laneBlocked || e.dueFrame > frame || (e.gate && !e.gate->open)) {
            // Marking the lane keeps its order: if A is due in frame 12 and B, posted after it, in
            // 10, both wait until 12 and A runs first.
            if (!laneBlocked) blocked.push_back(e.lane);
            kept.push_back(std::move(e));
            continue;
        }
        world.Guard("cloud completion", e.fn);
    }
    // Entries posted while these ran come after the ones kept back.
    std::lock_guard lock(mutex);
    kept.insert(kept.end(), std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.end()));
    queue.swap(kept);
}

}  // namespace services
