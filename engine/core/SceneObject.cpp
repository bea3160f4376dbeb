#include "engine/core/SceneObject.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/ComponentArena.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

namespace {
uint64_t componentListVersion = 1;
uint64_t layerVersion = 1;
}
uint64_t SceneObject::LayerVersion() { return layerVersion; }

void SceneObject::SetLayer(int l) {
    if (layer == l) return;
    layer = l;
    ++layerVersion;
}
uint64_t SceneObject::ComponentListVersion() { return componentListVersion; }

namespace {
const std::string* InternTag(std::string t) {
    // Never destroyed, and a set's texts never move: objects keep pointers into it.
    static auto* tags = new std::unordered_set<std::string>{"Untagged"};
    return &*tags->insert(std::move(t)).first;
}

const std::string* Untagged() {
    static const std::string* untagged = InternTag("Untagged");
    return untagged;
}
}  // namespace

void SceneObject::SetTag(std::string t) {
    if (*tag != t) tag = InternTag(std::move(t));
}

SceneObject::SceneObject(World& w, std::string n)
    : generation(SlotGeneration()), world(&w), tag(Untagged()) {
    SetName(std::move(n));
    auto t = std::unique_ptr<Transform>(new Transform());
    t->owner = this;
    t->awoken = true;
    transform = t.get();
    components.reserve(2);  // hardly any object has its transform alone
    components.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

Scene* SceneObject::GetScene() const { return world->GetScene(sceneHandle); }

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    Transform* p = transform->GetParent();
    bool parentActive = !p || p->GetSceneObject()->ActiveInHierarchy();
    if (!parentActive) return;
    if (value) {
        // A root that was never woken (built but not yet reached by its wake pass) wakes
        // when the pass gets to it.
        world->Activate(this);
    } else {
        world->Deactivate(this);
    }
}

void SceneObject::PrepareComponent(Component* c, uint8_t callbacks) {
    c->owner = this;
    if (auto* b = AsBehaviour(c)) b->callbacks = callbacks;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> c, uint8_t callbacks) {
    if (!c) return nullptr;
    Component* raw = c.get();
    PrepareComponent(raw, callbacks);
    components.push_back(std::move(c));
    ++componentListVersion;
    ComponentsChanged();
    if (activeInHierarchy) WakeComponent(raw);
    return raw;
}

void SceneObject::WakeComponent(Component* c) {
    if (!activeInHierarchy || c->destroyQueued) return;
    if (!c->awoken) {
        c->awoken = true;
        world->Guard("Awake", [&] { c->Awake(); });
        if (!activeInHierarchy) return;  // it switched its object off
    }
    if (c->IsEnabled() && !c->enableCalled) {
        c->enableCalled = true;
        if (auto* b = AsBehaviour(c)) world->RegisterBehaviour(b);
        world->Guard("OnEnable", [&] { c->OnEnable(); });
    }
}

void SceneObject::RemoveComponent(Component* c) {
    auto it = std::find_if(components.begin(), components.end(), [&](auto& p) { return p.get() == c; });
    if (it != components.end()) {
        components.erase(it);
        ++componentListVersion;
        ComponentsChanged();
    }
}

void SceneObject::SendMessage(std::string_view n) { SendMessageImpl(n, nullptr); }
void SceneObject::SendMessage(std::string_view n, const std::string& arg) { SendMessageImpl(n, &arg); }

void SceneObject::SendMessageImpl(std::string_view n, const std::string* arg) {
    // Components may be added or removed by a receiver: walk a snapshot of handles.
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(components.size());
    for (auto& c : components) snapshot.emplace_back(c.get());
    for (auto& r : snapshot) {
        Component* c = r.Get();
        if (!c || c->destroyQueued) continue;
        const MessageHandler* h = TypeRegistry::Get().FindMessage(typeid(*c), n);
        if (!h) continue;
        world->Guard("SendMessage", [&] { (*h)(*c, arg); });
    }
}

// ---- Component / Behaviour ----

// The frame walks behaviours in order: a behaviour with a float of its own in 32 bytes.
static_assert(sizeof(Behaviour) <= 32, "keep what the frame does not read out of Behaviour");

// Whole cache lines each, so that what the hot paths read is one line and the rest another:
// a frame that destroys thousands of objects made long ago fetches each of them anew.
static constexpr size_t InLines(size_t size) { return (size + 63) & ~size_t(63); }
static_assert(InLines(sizeof(SceneObject)) == 128, "a scene object is two cache lines");
void* SceneObject::operator new(size_t size) { return ComponentArena::Allocate(InLines(size)); }
void SceneObject::operator delete(void* p, size_t size) { ComponentArena::Free(p, InLines(size)); }

void* Component::operator new(size_t size) { return ComponentArena::Allocate(size); }
void Component::operator delete(void* p, size_t size) { ComponentArena::Free(p, size); }

Transform* Component::GetTransform() const { return owner->GetTransform(); }
World& Component::GetWorld() const { return owner->GetWorld(); }
bool Component::IsDestroying() const { return destroyQueued || owner->IsDestroying(); }
const std::string& Component::GetTag() const { return owner->GetTag(); }
bool Component::CompareTag(const std::string& tag) const { return owner->CompareTag(tag); }

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    SceneObject* o = GetSceneObject();
    if (!o || !o->ActiveInHierarchy() || !IsAwake()) return;
    if (value) {
        o->WakeComponent(this);
    } else if (enableCalled) {
        enableCalled = false;
        GetWorld().UnregisterBehaviour(this);
        GetWorld().Guard("OnDisable", [&] { OnDisable(); });
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && GetSceneObject()->ActiveInHierarchy() && enableCalled;
}

}  // namespace engine
