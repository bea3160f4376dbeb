#pragma once
// Event<Args...>: editor bindings (set in content: a target object and a method by name,
// with an optional text argument) kept apart from listeners added by code, so that
// RemoveAllListeners removes only the latter. Invoke runs the bindings first, then the
// listeners, each guarded: one that throws is logged and the rest still run.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

struct EventBinding {
    Ref<Object> target;     // a component or a scene object
    std::string method;     // a message registered on the target's type
    std::optional<std::string> argument;
};

namespace detail {
void InvokeBinding(const EventBinding& b);
}

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Handle = uint64_t;

    Handle AddListener(Listener fn) {
        Handle h = ++nextHandle;
        listeners.push_back({h, std::move(fn)});
        return h;
    }
    void RemoveListener(Handle h) {
        for (auto it = listeners.begin(); it != listeners.end(); ++it)
            if (it->handle == h) {
                listeners.erase(it);
                return;
            }
    }
    // Only the listeners added by code; editor bindings stay.
    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    std::vector<EventBinding>& Bindings() { return bindings; }
    const std::vector<EventBinding>& Bindings() const { return bindings; }
    void AddBinding(EventBinding b) { bindings.push_back(std::move(b)); }

    void Invoke(Args... args) const {
        std::vector<EventBinding> b = bindings;  // a receiver may edit the event
        for (const auto& binding : b) detail::InvokeBinding(binding);
        auto snapshot = listeners;
        for (const auto& l : snapshot) {
            if (!l.fn) continue;
            try {
                l.fn(args...);
            } catch (const std::exception& e) {
                Log::Exception("event listener", e);
            } catch (...) {
                Log::Exception("event listener");
            }
        }
    }

private:
    struct Entry {
        Handle handle;
        Listener fn;
    };
    std::vector<EventBinding> bindings;
    std::vector<Entry> listeners;
    Handle nextHandle = 0;
};

}  // namespace engine
