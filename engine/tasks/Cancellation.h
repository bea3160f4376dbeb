#pragma once
// Cancellation by polling: a token answers "cancelled?" when a wait is checked, once a frame.
// Nothing is called back, so a token can be copied anywhere and outlive whatever it watches.
//
//   CancellationSource src;                    // cancelled by hand
//   auto tok = src.Token();
//   auto linked = CancellationSource::Linked({tok, CancellationToken::OnDestroyed(obj)});
//
// Scene object signals are events, not states: OnDeactivated fires when the object leaves the
// active hierarchy after the token was taken (a token taken while it is inactive waits for
// the next deactivation). Both signals fire at once for an object that is gone or already
// queued for destruction.
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class SceneObject;

namespace detail {
struct CancelState;
}

class CancellationToken {
public:
    // A token that never fires.
    CancellationToken() = default;
    static CancellationToken None() { return {}; }
    static CancellationToken Cancelled();
    // Fires when the object is destroyed (or already gone, or queued for destruction).
    static CancellationToken OnDestroyed(const SceneObject* o);
    static CancellationToken OnDestroyed(const Component* c);  // its scene object's
    // Fires at the object's next deactivation, or when it is destroyed.
    static CancellationToken OnDeactivated(const SceneObject* o);
    static CancellationToken OnDeactivated(const Component* c);

    bool IsCancellationRequested() const;
    bool CanBeCancelled() const { return kind != Kind::None; }

private:
    friend class CancellationSource;
    enum class Kind : uint8_t { None, Always, Source, Destroyed, Deactivated };
    bool ObjectGone() const;

    Kind kind = Kind::None;
    uint32_t deactivationMark = 0;
    Ref<SceneObject> object;
    std::shared_ptr<detail::CancelState> state;
};

// Shared: copies cancel the same thing. Cancelling is sticky.
class CancellationSource {
public:
    CancellationSource();
    // Cancelled by hand or when any of `tokens` fires.
    static CancellationSource Linked(std::initializer_list<CancellationToken> tokens);
    static CancellationSource Linked(std::vector<CancellationToken> tokens);

    CancellationToken Token() const;
    void Cancel();
    bool IsCancellationRequested() const;

private:
    std::shared_ptr<detail::CancelState> state;
};

}  // namespace engine
