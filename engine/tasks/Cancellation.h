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
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class SceneObject;

namespace detail {
struct CancelState;
void Retain(CancelState* s);
void Release(CancelState* s);
}  // namespace detail

class CancellationToken {
public:
    // A token that never fires.
    CancellationToken() = default;
    CancellationToken(const CancellationToken& o);
    CancellationToken(CancellationToken&& o) noexcept;
    CancellationToken& operator=(CancellationToken o) noexcept;
    ~CancellationToken();

    static CancellationToken None() { return {}; }
    static CancellationToken Cancelled();
    // Fires when the object is destroyed (or already gone, or queued for destruction).
    static CancellationToken OnDestroyed(const SceneObject* o);
    static CancellationToken OnDestroyed(const Component* c);  // its scene object's
    // Fires at the object's next deactivation, or when it is destroyed.
    static CancellationToken OnDeactivated(const SceneObject* o);
    static CancellationToken OnDeactivated(const Component* c);

    inline bool IsCancellationRequested() const;
    bool CanBeCancelled() const { return kind != Kind::None; }
    // For prefetching by pollers that walk many tokens.
    const void* StatePointer() const { return state; }

private:
    friend class CancellationSource;
    friend struct detail::CancelState;
    enum class Kind : uint8_t { None, Always, Source, Destroyed, Deactivated };
    bool ObjectSignal() const;

    Kind kind = Kind::None;
    uint32_t deactivationMark = 0;
    Ref<SceneObject> object;
    detail::CancelState* state = nullptr;  // counted; Source tokens only
};

namespace detail {
// A source's shared flag and what it watches. Object signals and sources that are
// themselves polled sit in `inlineLinks` (the first few inline, so a poll touches one
// block); sources cancelled only by hand or through their own parents push their
// cancellation down to `dependents` instead, so polling never visits them.
struct alignas(64) CancelState {  // the flag and the first links share one cache line
    uint32_t refs = 0;
    bool cancelled = false;
    uint8_t inlineCount = 0;
    CancellationToken inlineLinks[3];
    std::vector<CancellationToken> moreLinks;
    std::vector<CancelState*> dependents;  // not counted: they unregister when they go
    std::vector<CancelState*> parents;     // counted

    ~CancelState();
    // Timers make and drop one of these many times a second: blocks are kept for reuse.
    static void* operator new(std::size_t size);
    static void operator delete(void* p);
    bool Polled() const { return inlineCount != 0; }
    void Add(CancellationToken t);
    void Cancel();
    bool Poll() {
        if (cancelled) return true;
        if (inlineCount == 0) return false;
        return PollLinks();
    }
    bool PollLinks();
};
}  // namespace detail

inline bool CancellationToken::IsCancellationRequested() const {
    switch (kind) {
        case Kind::None: return false;
        case Kind::Always: return true;
        case Kind::Source: return state->Poll();
        default: return ObjectSignal();
    }
}

// Shared: copies cancel the same thing. Cancelling is sticky.
class CancellationSource {
public:
    CancellationSource();
    CancellationSource(const CancellationSource& o);
    CancellationSource(CancellationSource&& o) noexcept : state(std::exchange(o.state, nullptr)) {}
    CancellationSource& operator=(CancellationSource o) noexcept;
    ~CancellationSource();

    // Cancelled by hand or when any of `tokens` fires.
    static CancellationSource Linked(std::initializer_list<CancellationToken> tokens);
    static CancellationSource Linked(const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const;
    void Cancel();
    bool IsCancellationRequested() const;

private:
    void Link(const CancellationToken& t);
    detail::CancelState* state;
};

}  // namespace engine
