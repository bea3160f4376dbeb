#include "engine/tasks/Cancellation.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace detail {
void Retain(CancelState* s) { ++s->refs; }
void Release(CancelState* s) {
    if (--s->refs == 0) delete s;
}

void CancelState::Add(CancellationToken t) {
    if (inlineCount < 3)
        inlineLinks[inlineCount++] = std::move(t);
    else
        moreLinks.push_back(std::move(t));
}

void CancelState::Cancel() {
    cancelled = true;
    // Let go of what we watched.
    for (uint8_t i = 0; i < inlineCount; ++i) inlineLinks[i] = {};
    inlineCount = 0;
    moreLinks.clear();
}

bool CancelState::PollLinks() {
    for (uint8_t i = 0; i < inlineCount; ++i) {
        if (inlineLinks[i].IsCancellationRequested()) {
            Cancel();
            return true;
        }
    }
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
    o.kind = Kind::None;
}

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
    t.deactivationMark = o->DeactivationCount();
    return t;
}

CancellationToken CancellationToken::OnDeactivated(const Component* c) {
    return OnDeactivated(c ? c->GetSceneObject() : nullptr);
}

bool CancellationToken::ObjectSignal() const {
    const SceneObject* o = object.Get();
    if (!o || o->IsDestroying()) return true;
    return kind == Kind::Deactivated && o->DeactivationCount() != deactivationMark;
}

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
    if (state->cancelled || !t.CanBeCancelled()) return;
    if (t.IsCancellationRequested())
        state->Cancel();
    else
        state->Add(t);
}

CancellationSource CancellationSource::Linked(std::initializer_list<CancellationToken> tokens) {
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
    detail::Retain(state);
    return t;
}

void CancellationSource::Cancel() { state->Cancel(); }

bool CancellationSource::IsCancellationRequested() const { return state->Poll(); }

}  // namespace engine
