/*
 * Implements tokens and sources over a reference-counted CancelState. Linked feeds each token
 * through Link, which cancels at once, ignores the token or hands it to Add. Add then picks one of
 * two routes: a plain source records the new state as a dependent and pushes its cancellation
 * down, while object signals and polled sources become links that Poll asks in turn. Once set, the
 * cancelled flag stays set, so later polls return early.
 */
#include "engine/tasks/Cancellation.h"

#include <new>

#include "engine/core/SceneObject.h"

namespace engine {

namespace detail {
namespace {
// Freed blocks of this thread, reused before asking the allocator (an aligned allocation
// is the slow path of malloc). A block freed on another thread simply joins that list.
struct FreeBlocks {
    // Per-thread cap: with 256 blocks kept, the next one freed goes back to the aligned allocator.
    static constexpr size_t kKeep = 256;
    void* blocks[kKeep];
    size_t count = 0;
    ~FreeBlocks() {
        while (count) ::operator delete(blocks[--count], std::align_val_t(alignof(CancelState)));
    }
};
thread_local FreeBlocks freeBlocks;
}  // namespace

void* CancelState::operator new(std::size_t size) {
    // Kept blocks all have the size of CancelState, so a request of another size must not take
    // one.
    if (size == sizeof(CancelState) && freeBlocks.count) return freeBlocks.blocks[--freeBlocks.count];
    return ::operator new(size, std::align_val_t(alignof(CancelState)));
}

void CancelState::operator delete(void* p) {
    if (!p) return;
    if (freeBlocks.count < FreeBlocks::kKeep) {
        freeBlocks.blocks[freeBlocks.count++] = p;
        return;
    }
    ::operator delete(p, std::align_val_t(alignof(CancelState)));
}

void Retain(CancelState* s) { ++s->refs; }
void Release(CancelState* s) {
    if (--s->refs == 0) delete s;
}

// Parents list this state without counting it, so it has to remove itself or they would later
// cancel a dead pointer. Swapping with the last entry avoids shifting, as the order of dependents
// carries no meaning. Release comes last because it may delete the parent.
CancelState::~CancelState() {
    for (CancelState* p : parents) {
        auto& d = p->dependents;
        for (size_t i = 0; i < d.size(); ++i) {
            if (d[i] == this) {
                d[i] = d.back();
                d.pop_back();
                break;
            }
        }
        Release(p);
    }
}

void CancelState::Add(CancellationToken t) {
    // A polled source learns of its cancellation only when asked, so it cannot be relied on to
    // push and is kept as a link instead.
    if (t.kind == CancellationToken::Kind::Source && !t.state->Polled()) {
        // Pushed to us when it is cancelled.
        for (CancelState* p : parents)
            if (p == t.state) return;
        // The count runs upward only: a child keeps its parent alive, and the parent's uncounted
        // entry avoids a reference cycle.
        Retain(t.state);
        parents.push_back(t.state);
        t.state->dependents.push_back(this);
        return;
    }
    if (t.kind == CancellationToken::Kind::Destroyed || t.kind == CancellationToken::Kind::Deactivated) {
        // One check per object: the deactivation signal also fires on destruction.
        for (uint8_t i = 0; i < inlineCount; ++i) {
            CancellationToken& have = inlineLinks[i];
            if ((have.kind == CancellationToken::Kind::Destroyed || have.kind == CancellationToken::Kind::Deactivated) &&
                have.object == t.object) {
                // Link passes on only tokens that have not fired, so the stricter signal can
                // replace the earlier one without losing anything: OnDestroyed(obj) followed by
                // OnDeactivated(obj) leaves one Deactivated link.
                if (t.kind == CancellationToken::Kind::Deactivated) have = std::move(t);
                return;
            }
        }
    }
    if (inlineCount < 3)
        inlineLinks[inlineCount++] = std::move(t);
    else
        moreLinks.push_back(std::move(t));
}

void CancelState::Cancel() {
    if (cancelled) return;
    // Set before anything is released or passed on, so a nested Cancel on this state returns at
    // once.
    cancelled = true;
    // Let go of what we watched.
    for (uint8_t i = 0; i < inlineCount; ++i) inlineLinks[i] = {};
    inlineCount = 0;
    moreLinks.clear();
    // Cancelling one dependent releases what it watched, which may end another one; hold
    // them all while we walk.
    std::vector<CancelState*> pushTo = dependents;
    for (CancelState* d : pushTo) Retain(d);
    for (CancelState* d : pushTo) d->Cancel();
    for (CancelState* d : pushTo) Release(d);
}

bool CancelState::PollLinks() {
    for (uint8_t i = 0; i < inlineCount; ++i) {
        if (inlineLinks[i].IsCancellationRequested()) {
            // Cancel clears the links, so the loop must be left right after it. It also records
            // the result: later polls answer from the flag without asking the links again.
            Cancel();
            return true;
        }
    }
    if (inlineCount < 3) return false;  // moreLinks is only used past the inline ones
    for (const CancellationToken& t : moreLinks) {
        if (t.IsCancellationRequested()) {
            Cancel();
            return true;
        }
    }
    return false;
}
}  // namespace detail

CancellationToken::CancellationToken(const CancellationToken& o)
    : kind(o.kind), deactivationMark(o.deactivationMark), object(o.object), state(o.state) {
    if (state) detail::Retain(state);
}

CancellationToken::CancellationToken(CancellationToken&& o) noexcept
    : kind(o.kind), deactivationMark(o.deactivationMark), object(o.object), state(std::exchange(o.state, nullptr)) {
    // With its state taken, a token still marked Source would poll a null pointer; None makes it
    // one that never fires.
    o.kind = Kind::None;
}

// The argument is already a copy, so the swap leaves the old state in it to be released on return,
// and self-assignment needs no check.
CancellationToken& CancellationToken::operator=(CancellationToken o) noexcept {
    std::swap(kind, o.kind);
    std::swap(deactivationMark, o.deactivationMark);
    std::swap(object, o.object);
    std::swap(state, o.state);
    return *this;
}

CancellationToken::~CancellationToken() {
    if (state) detail::Release(state);
}

CancellationToken CancellationToken::Cancelled() {
    CancellationToken t;
    t.kind = Kind::Always;
    return t;
}

CancellationToken CancellationToken::OnDestroyed(const SceneObject* o) {
    if (!o || o->IsDestroying()) return Cancelled();
    CancellationToken t;
    t.kind = Kind::Destroyed;
    t.object = Ref<SceneObject>(o);
    return t;
}

CancellationToken CancellationToken::OnDestroyed(const Component* c) {
    return OnDestroyed(c ? c->GetSceneObject() : nullptr);
}

CancellationToken CancellationToken::OnDeactivated(const SceneObject* o) {
    if (!o || o->IsDestroying()) return Cancelled();
    CancellationToken t;
    t.kind = Kind::Deactivated;
    t.object = Ref<SceneObject>(o);
    // Comparing counts catches a deactivation between two polls: a token taken at 4 fires once the
    // count is 5, even if the object is active again by then.
    t.deactivationMark = o->DeactivationCount();
    return t;
}

CancellationToken CancellationToken::OnDeactivated(const Component* c) {
    return OnDeactivated(c ? c->GetSceneObject() : nullptr);
}

bool CancellationToken::ObjectSignal() const {
    // The reference yields null once the object is gone, which counts as fired for both kinds.
    const SceneObject* o = object.Get();
    if (!o || o->IsDestroying()) return true;
    return kind == Kind::Deactivated && o->DeactivationCount() != deactivationMark;
}

// A new state starts with zero references, so this source's own one is set here.
CancellationSource::CancellationSource() : state(new detail::CancelState) { state->refs = 1; }

CancellationSource::CancellationSource(const CancellationSource& o) : state(o.state) {
    if (state) detail::Retain(state);
}

CancellationSource& CancellationSource::operator=(CancellationSource o) noexcept {
    std::swap(state, o.state);
    return *this;
}

CancellationSource::~CancellationSource() {
    if (state) detail::Release(state);
}

void CancellationSource::Link(const CancellationToken& t) {
    // Tokens that can never fire are skipped, so they neither take a link slot nor turn the source
    // into a polled one.
    if (state->cancelled || !t.CanBeCancelled()) return;
    if (t.IsCancellationRequested())
        state->Cancel();
    else
        state->Add(t);
}

CancellationSource CancellationSource::Linked(std::initializer_list<CancellationToken> tokens) {
    // An empty list gives a source that only Cancel can fire.
    CancellationSource s;
    for (const CancellationToken& t : tokens) s.Link(t);
    return s;
}

CancellationSource CancellationSource::Linked(const std::vector<CancellationToken>& tokens) {
    CancellationSource s;
    for (const CancellationToken& t : tokens) s.Link(t);
    return s;
}

CancellationToken CancellationSource::Token() const {
    CancellationToken t;
    t.kind = CancellationToken::Kind::Source;
    t.state = state;
    // The pointer was assigned by hand, so the count is raised here to match the token's
    // destructor; the token then stays usable after the source is gone.
    detail::Retain(state);
    return t;
}

void CancellationSource::Cancel() { state->Cancel(); }

// Asking may itself cancel the state, when one of its links has fired.
bool CancellationSource::IsCancellationRequested() const { return state->Poll(); }

}  // namespace engine
