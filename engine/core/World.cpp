#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <optional>

namespace engine {

namespace {
World* currentWorld = nullptr;

// A vector lent for one call and given back with its capacity, so that waking, switching
// off and destroying objects do not allocate once warm. Calls nest (a hook destroys or wakes
// another object): each level borrows its own.
template <class T>
class Borrowed {
public:
    Borrowed() {
        auto& pool = Pool();
        if (!pool.empty()) {
            v = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~Borrowed() {
        if (v.capacity() > 4096) return;  // a huge tree's list is not worth keeping
        v.clear();
        Pool().push_back(std::move(v));
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    std::vector<T>& operator*() { return v; }
    std::vector<T>* operator->() { return &v; }

private:
    static std::vector<std::vector<T>>& Pool() {
        static auto* pool = new std::vector<std::vector<T>>();
        return *pool;
    }
    std::vector<T> v;
};
// Live worlds, oldest first: when the current one goes, the newest still alive takes over.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
}

// ---- load hooks ----

std::vector<LoadHooks::Entry>& LoadHooks::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void LoadHooks::Add(LoadHook when, std::function<void()> fn, std::string name) {
    Entries().push_back({when, std::move(fn), std::move(name)});
}

void LoadHooks::Run(LoadHook when) {
    // A hook may register more hooks; those run on the next Run of their kind.
    std::vector<Entry> snapshot = Entries();
    for (auto& e : snapshot) {
        if (e.when != when || !e.fn) continue;
        try {
            e.fn();
        } catch (const std::exception& ex) {
            Log::Exception("load hook " + e.name, ex);
        } catch (...) {
            Log::Exception("load hook " + e.name);
        }
    }
}

void LoadHooks::ClearRegistrations() { Entries().clear(); }

// ---- world ----

World::World() {
    LiveWorlds().push_back(this);
    currentWorld = this;
    ddolScene = std::make_unique<Scene>();
    ddolScene->handle = -1;
    ddolScene->name = "DontDestroyOnLoad";
    Scene& first = CreateScene("Untitled");
    activeScene = first.handle;
}

World::~World() {
    shuttingDown = true;
    for (auto& s : systems) s->OnWorldShutdown();
    // Destroy roots without callbacks into a half-torn world: OnDisable and OnDestroy still
    // run, so components release what they hold elsewhere.
    std::vector<Ref<SceneObject>> roots;
    for (auto& s : scenes)
        for (Transform* t : s->roots) roots.emplace_back(t->GetSceneObject());
    for (Transform* t : ddolScene->roots) roots.emplace_back(t->GetSceneObject());
    for (auto& r : roots)
        if (SceneObject* o = r.Get()) DestroyNow(o);
    objects.clear();
    systems.clear();
    auto& live = LiveWorlds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (currentWorld == this) currentWorld = live.empty() ? nullptr : live.back();
}

World& World::Current() {
    assert(currentWorld && "no World exists");
    return *currentWorld;
}

bool World::HasCurrent() { return currentWorld != nullptr; }

// ---- objects ----

SceneObject* World::NewObject(std::string name, Transform* parent, int sceneHandle) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject* o = owned.get();
    if (!freeObjectIndices.empty()) {
        o->worldIndex = freeObjectIndices.back();
        freeObjectIndices.pop_back();
        objects[o->worldIndex] = std::move(owned);
    } else {
        o->worldIndex = static_cast<int32_t>(objects.size());
        objects.push_back(std::move(owned));
    }
    ++liveObjects;
    if (parent) {
        o->transform->AttachTo(parent, -1);
        o->sceneHandle = parent->GetSceneObject()->sceneHandle;
    } else {
        AddRoot(o, sceneHandle ? sceneHandle : activeScene);
    }
    return o;
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    SceneObject* o = NewObject(std::move(name), parent, 0);
    Activate(o);
    return o;
}

SceneObject* World::CreateObjectUnwoken(std::string name, Transform* parent, int sceneHandle) {
    return NewObject(std::move(name), parent, sceneHandle);
}

void World::Wake(SceneObject* root) {
    if (!root) return;
    Transform* p = root->transform->GetParent();
    if (p && !p->GetSceneObject()->ActiveInHierarchy()) return;
    Activate(root);
}

void World::AddRoot(SceneObject* o, int sceneHandle) {
    Scene* s = sceneHandle == -1 ? ddolScene.get() : GetScene(sceneHandle);
    if (!s) s = &GetActiveScene();
    s->roots.PushBack(o->transform);
    o->ForEachInTree([&](SceneObject* x) { x->sceneHandle = s->handle; });
}

void World::RemoveRoot(SceneObject* o) {
    Scene* s = o->sceneHandle == -1 ? ddolScene.get() : GetScene(o->sceneHandle);
    if (s) s->roots.Remove(o->transform);
}

// The walks below snapshot raw pointers, not handles: making a handle reads the object
// table's row of every component and child, and switching a pooled tree on reads little else.
// A hook that changes the list (the object's component version, the hierarchy's version)
// sends the rest of the walk through a check that each one is still there.
// A snapshot of a few pointers on the stack, of more in a borrowed vector.
template <class T>
class Snapshot {
public:
    template <class It>
    Snapshot(It first, It last, auto&& get) {
        const size_t n = static_cast<size_t>(last - first);
        if (n > kInline) {
            heap.emplace();
            (*heap)->reserve(n);
            for (; first != last; ++first) (*heap)->push_back(get(*first));
            at = (*heap)->data();
        } else {
            for (size_t i = 0; first != last; ++first, ++i) inlined[i] = get(*first);
            at = inlined;
        }
        end_ = at + n;
    }
    T* const* begin() const { return at; }
    T* const* end() const { return end_; }

private:
    static constexpr size_t kInline = 8;
    T* inlined[kInline];
    std::optional<Borrowed<T*>> heap;
    T** at = nullptr;
    T** end_ = nullptr;
};

template <class F>
bool World::ForEachComponentOf(SceneObject* o, bool whileActive, F&& f) {
    const Ref<SceneObject> self(o->SlotIndex(), o->generation);
    const Snapshot<Component> comps(o->components.begin(), o->components.end(), [](auto& c) { return c.get(); });
    const uint32_t version = o->componentsVersion;
    for (Component* c : comps) {
        if (o->componentsVersion != version &&
            std::none_of(o->components.begin(), o->components.end(), [c](auto& held) { return held.get() == c; }))
            continue;
        f(c);
        if (!self || (whileActive && !o->activeInHierarchy)) return false;
    }
    return true;
}

template <class F>
bool World::ForEachChildOf(SceneObject* o, bool whileActive, F&& f) {
    const Ref<SceneObject> self(o->SlotIndex(), o->generation);
    const auto& children = o->transform->children;
    const Snapshot<Transform> kids(children.begin(), children.end(), [](Transform* t) { return t; });
    const uint64_t version = Transform::HierarchyVersion();
    for (Transform* t : kids) {
        if (Transform::HierarchyVersion() != version &&
            std::find(o->transform->children.begin(), o->transform->children.end(), t) == o->transform->children.end())
            continue;
        f(t->GetSceneObject());
        if (!self || (whileActive && !o->activeInHierarchy)) return false;
    }
    return true;
}

void World::Activate(SceneObject* o) {
    // Hierarchy order, each object checked at its own turn: an earlier hook may have switched
    // it (or a parent) off, or woken it already.
    if (!o || !o->activeSelf || o->activeInHierarchy || o->destroyQueued) return;
    Transform* p = o->transform->GetParent();
    if (p && !p->GetSceneObject()->activeInHierarchy) return;
    o->activeInHierarchy = true;
    if (!ForEachComponentOf(o, true, [&](Component* c) { o->WakeComponent(c); })) return;
    if (!o->hasChildren) return;
    ForEachChildOf(o, true, [&](SceneObject* k) { Activate(k); });
}

void World::Deactivate(SceneObject* o) {
    if (!o || !o->activeInHierarchy) return;
    o->activeInHierarchy = false;
    ++o->deactivations;
    const bool done = ForEachComponentOf(o, false, [&](Component* c) {
        if (!c->enableCalled) return;
        c->enableCalled = false;
        if (auto* b = AsBehaviour(c)) UnregisterBehaviour(b);
        Guard("OnDisable", [&] { c->OnDisable(); });
    });
    if (!done || !o->hasChildren) return;
    ForEachChildOf(o, false, [&](SceneObject* k) { Deactivate(k); });
}

void World::MarkTreeDestroying(SceneObject* o) {
    o->ForEachInTree([](SceneObject* x) { x->destroyQueued = true; });
}

void World::Destroy(Component* c) {
    if (!c) return;
    if (auto* t = dynamic_cast<Transform*>(c)) {
        Log::Error("Destroy: a Transform cannot be destroyed; destroy its object '{}' instead",
                   t->GetSceneObject()->GetName());
        return;
    }
    if (c->destroyQueued) return;
    c->destroyQueued = true;
    c->GetSceneObject()->ComponentsChanged();
    destroyQueue.push_back({Ref<Object>(c), false});
}

void World::Destroy(Object* o) {
    if (auto* so = dynamic_cast<SceneObject*>(o)) return Destroy(so);
    if (auto* c = dynamic_cast<Component*>(o)) return Destroy(c);
    if (o) Log::Error("Destroy: '{}' is not a scene object or component", o->GetName());
}

void World::DestroyImmediate(SceneObject* o) {
    if (!o) return;
    DestroyNow(o);
}

void World::DestroyImmediate(Component* c) {
    if (!c) return;
    if (dynamic_cast<Transform*>(c)) return Destroy(c);  // logs the error
    DestroyComponentNow(c);
}

void World::DestroyComponentNow(Component* c) {
    Ref<Component> rc(c);
    c->destroyQueued = true;
    c->GetSceneObject()->ComponentsChanged();
    if (c->enableCalled) {
        c->enableCalled = false;
        if (auto* b = AsBehaviour(c)) UnregisterBehaviour(b);
        Guard("OnDisable", [&] { c->OnDisable(); });
    }
    if (!rc) return;
    if (c->awoken) Guard("OnDestroy", [&] { c->OnDestroy(); });
    if (!rc) return;
    if (auto* b = AsBehaviour(c)) UnregisterBehaviour(b);
    c->GetSceneObject()->RemoveComponent(c);
}

void World::CallOnDestroy(SceneObject* x) {
    ForEachComponentOf(x, false, [&](Component* c) {
        if (!c->awoken || c == x->transform) return;
        if (auto* b = AsBehaviour(c)) UnregisterBehaviour(b);
        Guard("OnDestroy", [&] { c->OnDestroy(); });
    });
}

void World::FreeObject(SceneObject* x) {
    for (auto& c : x->components)
        if (auto* b = AsBehaviour(c.get())) UnregisterBehaviour(b);
    int32_t idx = x->worldIndex;
    if (idx >= 0 && idx < static_cast<int32_t>(objects.size()) && objects[idx].get() == x) {
        freeObjectIndices.push_back(idx);
        --liveObjects;
        objects[idx].reset();  // frees x and its components
    }
}

void World::DestroyNow(SceneObject* o) {
    const Ref<SceneObject> self(o->SlotIndex(), o->generation);
    o->destroyQueued = true;
    if (o->hasChildren) o->ForEachInTree([](SceneObject* x) { x->destroyQueued = true; });
    // Leave the hierarchy first so that callbacks see a consistent tree.
    if (o->activeInHierarchy) Deactivate(o);
    if (!self) return;
    // OnDestroy for the whole tree as it stands now, children after their parent.
    if (!o->hasChildren) {
        CallOnDestroy(o);
    } else {
        Borrowed<Ref<SceneObject>> tree;
        o->ForEachInTree([&](SceneObject* x) { tree->emplace_back(x); });
        for (auto& rx : *tree)
            if (SceneObject* x = rx.Get()) CallOnDestroy(x);
    }
    if (!self) return;
    // Unlink, then free children before parents are gone from under them.
    if (o->transform->GetParent()) {
        o->transform->DetachFromParent();
    } else {
        RemoveRoot(o);
    }
    if (!o->hasChildren) return FreeObject(o);
    Borrowed<SceneObject*> doomed;
    o->ForEachInTree([&](SceneObject* x) { doomed->push_back(x); });
    for (auto it = doomed->rbegin(); it != doomed->rend(); ++it) FreeObject(*it);
}

void World::FlushDestroyQueue() {
    // Destruction may queue more (an OnDestroy destroying another object): keep going until
    // the queue is empty, all within this frame's end.
    while (!destroyQueue.empty()) {
        Borrowed<Doomed> batch;
        batch->swap(destroyQueue);
        const size_t n = batch->size();
        const Doomed* d = batch->data();
        for (size_t i = 0; i < n; ++i) {
            // A frame that destroys thousands walks objects made long ago: fetch the memory
            // of the next ones while this one's callbacks run, each step of the way as soon
            // as the step before has arrived (the handle's slot, then the object, then its
            // transform and component list, then its components, then their slots and list
            // places).
            auto& table = detail::ObjectTable::Get();
            if (i + 24 < n) __builtin_prefetch(&table.Slot(d[i + 24].ref.RawIndex()));
            if (i + 16 < n)
                if (Object* ahead = d[i + 16].ref.Get()) {
                    __builtin_prefetch(ahead);
                    if (d[i + 16].isSceneObject) __builtin_prefetch(reinterpret_cast<char*>(ahead) + 64);
                }
            if (i + 8 < n && d[i + 8].isSceneObject)
                if (auto* ahead = static_cast<SceneObject*>(d[i + 8].ref.Get())) {
                    __builtin_prefetch(ahead->transform);
                    __builtin_prefetch(ahead->components.data());
                }
            if (i + 4 < n && d[i + 4].isSceneObject)
                if (auto* ahead = static_cast<SceneObject*>(d[i + 4].ref.Get()))
                    for (size_t k = 1; k < ahead->components.size() && k < 4; ++k)
                        __builtin_prefetch(ahead->components[k].get());
            if (i + 2 < n && d[i + 2].isSceneObject)
                if (auto* ahead = static_cast<SceneObject*>(d[i + 2].ref.Get()))
                    for (size_t k = 0; k < ahead->components.size() && k < 4; ++k) {
                        const uint32_t slot = ahead->components[k]->SlotIndex();
                        __builtin_prefetch(&table.Slot(slot));
                        if (slot < listPlaces.size()) __builtin_prefetch(&listPlaces[slot]);
                    }
            Object* o = d[i].ref.Get();
            if (!o) continue;
            if (d[i].isSceneObject) DestroyNow(static_cast<SceneObject*>(o));
            else DestroyComponentNow(static_cast<Component*>(o));
        }
        // The queue keeps the batch's room for the next frame that destroys as many.
        batch->clear();
        if (destroyQueue.empty()) destroyQueue.swap(*batch);
    }
    // Close the gaps that removed roots left (this frame's destroyed ones among them), once,
    // now that no destroy pass is under way.
    for (auto& sc : scenes) sc->roots.Tidy();
    ddolScene->roots.Tidy();
}

void World::DontDestroyOnLoad(SceneObject* o) {
    if (!o) return;
    SceneObject* root = o->transform->GetRoot()->GetSceneObject();
    if (root->sceneHandle == -1) return;
    RemoveRoot(root);
    AddRoot(root, -1);
}

bool World::IsDontDestroyOnLoad(const SceneObject* o) const { return o && o->sceneHandle == -1; }

SceneObject* World::Find(std::string_view name, bool includeInactive) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject* o) {
        if (!found && !o->destroyQueued && o->GetName() == name) found = o;
    }, includeInactive);
    return found;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject* o) {
        if (!found && !o->destroyQueued && o->CompareTag(tag)) found = o;
    }, false);
    return found;
}

// ---- scenes ----

Scene& World::CreateScene(std::string name, std::string path) {
    auto s = std::make_unique<Scene>();
    s->handle = nextSceneHandle++;
    s->name = std::move(name);
    s->path = std::move(path);
    scenes.push_back(std::move(s));
    return *scenes.back();
}

Scene* World::GetScene(int handle) {
    if (handle == -1) return ddolScene.get();
    for (auto& s : scenes)
        if (s->handle == handle) return s.get();
    return nullptr;
}

Scene& World::GetActiveScene() {
    if (Scene* s = GetScene(activeScene)) return *s;
    if (scenes.empty()) {
        Scene& s = CreateScene("Untitled");
        activeScene = s.handle;
        return s;
    }
    activeScene = scenes.front()->handle;
    return *scenes.front();
}

void World::SetActiveScene(Scene& s) {
    if (s.handle > 0) activeScene = s.handle;
}

std::vector<Scene*> World::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : scenes) out.push_back(s.get());
    return out;
}

void World::UnloadAllScenes() {
    std::vector<Ref<SceneObject>> roots;
    for (auto& s : scenes)
        for (Transform* t : s->roots) roots.emplace_back(t->GetSceneObject());
    for (auto& r : roots)
        if (SceneObject* o = r.Get()) DestroyNow(o);
    // Objects made by OnDestroy callbacks during the unload land in a fresh scene.
    scenes.erase(std::remove_if(scenes.begin(), scenes.end(), [](auto& s) { return s->roots.empty(); }),
                 scenes.end());
    for (auto& s : scenes) s->isLoaded = false;
}

void World::NotifySceneBuilt(Scene& s) {
    for (size_t i = 0; i < systems.size(); ++i) {
        WorldSystem* sys = systems[i].get();
        Guard("OnSceneBuilt", [&] { sys->OnSceneBuilt(s); });
    }
}

// ---- behaviour lists ----

void World::RegisterBehaviour(Behaviour* b) {
    // The lists hold started behaviours only: the frame's passes then need not ask.
    if (!b->started) {
        QueueStart(b);
        return;
    }
    ListBehaviour(b);
}

int32_t* World::ListPlaces(const Behaviour* b) {
    const uint32_t slot = b->SlotIndex();
    if (slot >= listPlaces.size())
        listPlaces.resize(std::max<size_t>(slot + 1, listPlaces.size() * 2), std::array<int32_t, 3>{-1, -1, -1});
    return listPlaces[slot].data();
}

void World::ListBehaviour(Behaviour* b) {
    if (!(b->callbacks & (kCallbackUpdate | kCallbackFixedUpdate | kCallbackLateUpdate))) return;
    int32_t* places = ListPlaces(b);
    for (int l = 0; l < 3; ++l) {
        if (!(b->callbacks & (1 << l)) || places[l] >= 0) continue;
        // While its pass runs a list neither grows nor moves; newcomers wait beside it (they
        // join the next frame anyway) and keep the index they will have.
        auto& into = l == runningList ? joining : lists[l];
        places[l] = static_cast<int32_t>(lists[l].size() + (l == runningList ? joining.size() : 0));
        into.push_back(b);
    }
}

void World::UnregisterBehaviour(Behaviour* b) {
    // Only a behaviour that was ever listed has places of its own.
    const uint32_t slot = b->SlotIndex();
    if (slot >= listPlaces.size()) return;
    int32_t* places = listPlaces[slot].data();
    for (int l = 0; l < 3; ++l) {
        int32_t i = places[l];
        if (i < 0) continue;
        const int32_t listed = static_cast<int32_t>(lists[l].size());
        if (i < listed && lists[l][i] == b) {
            lists[l][i] = nullptr;
            listDirty[l] = true;
        } else if (l == runningList && i >= listed && size_t(i - listed) < joining.size() &&
                   joining[i - listed] == b) {
            joining[i - listed] = nullptr;
            listDirty[l] = true;
        }
        places[l] = -1;
    }
}

void World::QueueStart(Behaviour* b) {
    if (b->startQueued || b->started) return;
    b->startQueued = true;
    pendingStarts.emplace_back(b);
}

void World::RunStarts() {
    while (!pendingStarts.empty()) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(pendingStarts);
        for (auto& r : batch) {
            Behaviour* b = r.Get();
            if (!b) continue;
            b->startQueued = false;
            if (b->started) continue;
            if (!b->enabled || !b->enableCalled || !b->GetSceneObject()->ActiveInHierarchy()) continue;
            b->started = true;
            ListBehaviour(b);  // a Start that switches it off takes it out again
            Guard("Start", [&] { b->Start(); });
        }
    }
}

void World::CompactList(int l) {
    if (!listDirty[l]) return;
    auto& v = lists[l];
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r) {
        if (!v[r]) continue;
        v[w] = v[r];
        listPlaces[v[w]->SlotIndex()][l] = static_cast<int32_t>(w);
        ++w;
    }
    v.resize(w);
    listDirty[l] = false;
}

template <class Call>
void World::RunList(int l, Call call, const char* where) {
    if (runningList >= 0) {
        Log::Error("{}: the frame was stepped from inside its own pass; skipped", where);
        return;
    }
    CompactList(l);
    runningList = l;
    // Fixed for the pass (see ListBehaviour): behaviours enabled during the pass wait for the
    // next frame, and the walk keeps its place in a register.
    Behaviour* const* v = lists[l].data();
    const size_t end = lists[l].size();
    constexpr size_t kAhead = 8;  // behaviours whose first line is fetched while these run
    for (size_t i = 0; i < end; ++i) {
        if (i + kAhead < end) __builtin_prefetch(v[i + kAhead]);
        Behaviour* b = v[i];
        if (!b) continue;
        try {
            call(b);
        } catch (const std::exception& e) {
            Log::Exception(where, e);
        } catch (...) {
            Log::Exception(where);
        }
    }
    runningList = -1;
    lists[l].insert(lists[l].end(), joining.begin(), joining.end());
    joining.clear();
}

void World::ForEachSystem(void (WorldSystem::*fn)()) {
    // Systems made during a phase join from the next phase on.
    const size_t n = systems.size();
    for (size_t i = 0; i < n; ++i) {
        WorldSystem* s = systems[i].get();
        try {
            (s->*fn)();
        } catch (const std::exception& e) {
            Log::Exception("system", e);
        } catch (...) {
            Log::Exception("system");
        }
    }
}

// ---- frame ----

void World::Step(float unscaledDelta) {
    World* saved = currentWorld;
    currentWorld = this;

    if (unscaledDelta < 0) unscaledDelta = 0;
    time.unscaledDeltaTime = unscaledDelta;
    time.unscaledTime += unscaledDelta;
    time.realtimeSinceStartup += unscaledDelta;
    float scaled = std::min(unscaledDelta, time.maximumDeltaTime) * time.timeScale;
    time.deltaTime = scaled;
    time.time += scaled;
    ++time.frameCount;

    ForEachSystem(&WorldSystem::OnInput);
    RunStarts();

    fixedAccumulator += scaled;
    const double fixedStep = time.fixedDeltaTime;
    while (fixedStep > 0 && fixedAccumulator + 1e-9 >= fixedStep) {
        fixedAccumulator -= fixedStep;
        time.fixedTime += fixedStep;
        time.inFixedStep = true;
        RunList(1, [](Behaviour* b) { b->FixedUpdate(); }, "FixedUpdate");
        ForEachSystem(&WorldSystem::OnFixedStep);
        time.inFixedStep = false;
    }

    RunStarts();
    ForEachSystem(&WorldSystem::OnBeforeUpdate);
    RunList(0, [](Behaviour* b) { b->Update(); }, "Update");
    ForEachSystem(&WorldSystem::OnUpdate);
    ForEachSystem(&WorldSystem::OnAnimation);
    RunList(2, [](Behaviour* b) { b->LateUpdate(); }, "LateUpdate");
    ForEachSystem(&WorldSystem::OnLateUpdate);
    ForEachSystem(&WorldSystem::OnTweens);
    ForEachSystem(&WorldSystem::OnFrameEnd);
    FlushDestroyQueue();

    currentWorld = saved ? saved : this;
}

void World::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames && !quitRequested; ++i) Step(dt);
}

void World::StepSeconds(float seconds, float dt) {
    double end = time.unscaledTime + seconds - 1e-6;
    while (time.unscaledTime < end && !quitRequested) Step(dt);
}

void World::SendApplicationPause(bool paused) {
    for (Behaviour* b : FindObjectsOfType<Behaviour>())
        Guard("OnApplicationPause", [&] { b->OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    for (Behaviour* b : FindObjectsOfType<Behaviour>())
        Guard("OnApplicationFocus", [&] { b->OnApplicationFocus(focused); });
}

// ---- time facade ----

float Time::DeltaTime() {
    const TimeState& t = World::Current().GetTime();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return World::Current().GetTime().unscaledDeltaTime; }
float Time::GetTime() {
    const TimeState& t = World::Current().GetTime();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::UnscaledTime() { return static_cast<float>(World::Current().GetTime().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(World::Current().GetTime().realtimeSinceStartup); }
float Time::TimeSinceLevelLoad() {
    const TimeState& t = World::Current().GetTime();
    return static_cast<float>(t.time - t.levelLoadTime);
}
float Time::FixedDeltaTime() { return World::Current().GetTime().fixedDeltaTime; }
float Time::TimeScale() { return World::Current().GetTime().timeScale; }
void Time::SetTimeScale(float s) { World::Current().GetTime().timeScale = std::max(0.f, s); }
int64_t Time::FrameCount() { return World::Current().GetTime().frameCount; }
bool Time::InFixedStep() { return World::Current().GetTime().inFixedStep; }

}  // namespace engine
