#pragma once
// A list of parameterless handlers that any thread may add to or remove from while another
// runs it: each change copies the list and swaps it in with a compare-and-swap, and a run
// walks the snapshot it loaded, so a handler that changes the list changes only later runs.
// A handler is named by an identity of its caller's (remove, then add, registers it once).
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Lumbrook {

class AdHandlers {
public:
    using Fn = std::function<void()>;

    AdHandlers() : list(std::make_shared<const List>()) {}
    AdHandlers(const AdHandlers&) = delete;
    AdHandlers& operator=(const AdHandlers&) = delete;

    void Add(const void* id, Fn fn) {
        if (!fn) return;
        Change([&](List& l) { l.emplace_back(id, fn); });
    }
    // Removes the earliest handler added under `id`.
    void Remove(const void* id) {
        Change([&](List& l) {
            for (auto it = l.begin(); it != l.end(); ++it)
                if (it->first == id) {
                    l.erase(it);
                    return;
                }
        });
    }
    void Clear() { list.store(std::make_shared<const List>()); }
    size_t Count() const { return list.load()->size(); }
    bool Empty() const { return list.load()->empty(); }

    void Invoke() const {
        std::shared_ptr<const List> snapshot = list.load();
        for (const auto& [id, fn] : *snapshot) fn();
    }
    // Runs the handlers added so far once and forgets them; ones added meanwhile stay.
    void InvokeOnce() {
        std::shared_ptr<const List> taken = list.exchange(std::make_shared<const List>());
        for (const auto& [id, fn] : *taken) fn();
    }

private:
    using List = std::vector<std::pair<const void*, Fn>>;
    template <class F> void Change(F&& edit) {
        std::shared_ptr<const List> old = list.load();
        std::shared_ptr<const List> next;
        do {
            auto copy = std::make_shared<List>(*old);
            edit(*copy);
            next = std::move(copy);
        } while (!list.compare_exchange_weak(old, next));
    }
    std::atomic<std::shared_ptr<const List>> list;
};

}  // namespace Lumbrook
