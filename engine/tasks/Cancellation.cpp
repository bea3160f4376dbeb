#include "engine/tasks/Cancellation.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace detail {
struct CancelState {
    bool cancelled = false;
    std::vector<CancellationToken> links;

    bool Poll() {
        if (cancelled) return true;
        for (const CancellationToken& t : links) {
            if (t.IsCancellationRequested()) {
                cancelled = true;
                links.clear();  // let go of what we watched
                return true;
            }
        }
        return false;
    }
};
}  // namespace detail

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
    t.deactivationMark = o->DeactivationCount();
    return t;
}

CancellationToken CancellationToken::OnDeactivated(const Component* c) {
    return OnDeactivated(c ? c->GetSceneObject() : nullptr);
}

bool CancellationToken::ObjectGone() const {
    const SceneObject* o = object.Get();
    return !o || o->IsDestroying();
}

bool CancellationToken::IsCancellationRequested() const {
    switch (kind) {
        case Kind::None: return false;
        case Kind::Always: return true;
        case Kind::Source: return state->Poll();
        case Kind::Destroyed: return ObjectGone();
        case Kind::Deactivated: {
            const SceneObject* o = object.Get();
            return !o || o->IsDestroying() || o->DeactivationCount() != deactivationMark;
        }
    }
    return false;
}

CancellationSource::CancellationSource() : state(std::make_shared<detail::CancelState>()) {}

CancellationSource CancellationSource::Linked(std::initializer_list<CancellationToken> tokens) {
    return Linked(std::vector<CancellationToken>(tokens));
}

CancellationSource CancellationSource::Linked(std::vector<CancellationToken> tokens) {
    CancellationSource s;
    for (CancellationToken& t : tokens) {
        if (!t.CanBeCancelled()) continue;
        if (t.IsCancellationRequested()) {
            s.state->cancelled = true;
            s.state->links.clear();
            break;
        }
        s.state->links.push_back(std::move(t));
    }
    return s;
}

CancellationToken CancellationSource::Token() const {
    CancellationToken t;
    t.kind = CancellationToken::Kind::Source;
    t.state = state;
    return t;
}

void CancellationSource::Cancel() {
    state->cancelled = true;
    state->links.clear();
}

bool CancellationSource::IsCancellationRequested() const { return state->Poll(); }

}  // namespace engine
