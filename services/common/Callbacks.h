#pragma once
// A list of handlers that a caller can remove and re-add by an identity of its own (the
// "remove, then add, so it is registered once" idiom of platform callbacks). Invoked on
// whatever thread the service uses; handlers copy out under the lock and run outside it.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace services {

template <class... Args>
class Callbacks {
public:
    using Fn = std::function<void(Args...)>;
    void Add(const void* id, Fn fn) {
        std::lock_guard<std::mutex> lock(mutex);
        handlers.emplace_back(id, std::move(fn));
    }
    void Remove(const void* id) {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto it = handlers.begin(); it != handlers.end(); ++it)
            if (it->first == id) {
                handlers.erase(it);
                return;
            }
    }
    size_t Count() const {
        std::lock_guard<std::mutex> lock(mutex);
        return handlers.size();
    }
    void Invoke(Args... args) const {
        std::vector<std::pair<const void*, Fn>> copy;
        {
            std::lock_guard<std::mutex> lock(mutex);
            copy = handlers;
        }
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }

private:
    mutable std::mutex mutex;
    std::vector<std::pair<const void*, Fn>> handlers;
};

}  // namespace services
