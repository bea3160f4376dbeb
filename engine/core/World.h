#pragma once
// World: owns every scene object, the scenes, time, the random source and the engine's
// systems, and runs the frame. One world is current at a time (the newest one made);
// game code reaches it through World::Current() and the static facades (Time, Random).
//
// Frame order (Step):
//   1 time            frame times, frame count
//   2 input           systems' OnInput (touches, keys, the event system)
//   3 starts          pending Start calls
//   4 fixed steps     as many as the accumulated scaled time asks; each: FixedUpdate of
//                     behaviours, then systems' OnFixedStep (physics step, trigger callbacks)
//   5 starts          Start of objects made during the fixed steps
//   6 update          systems' OnBeforeUpdate (navigation carving), behaviours' Update, then
//                     systems' OnUpdate (task and coroutine continuations, navigation agents,
//                     service completions)
//   7 animation       systems' OnAnimation (state hooks, animation events)
//   8 late update     behaviours' LateUpdate, then systems' OnLateUpdate (camera rig)
//   9 tweens          systems' OnTweens
//  10 frame end       systems' OnFrameEnd (scene activation)
//  11 destroy queue   deferred destruction: OnDisable then OnDestroy, then freed
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RootList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

struct Scene {
    int handle = 0;
    std::string name;
    std::string path;
    RootList roots;  // in sibling order
    bool isLoaded = true;
    bool IsValid() const { return handle != 0; }
};

// An engine subsystem attached to a world (physics, navigation, tasks, tweens ...). Made on
// first GetSystem<T>(); called in the phases it overrides, in order of creation.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnInput() {}
    virtual void OnFixedStep() {}
    // Before the behaviours' Update: state that Update reads must be current (carving).
    virtual void OnBeforeUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnAnimation() {}
    virtual void OnLateUpdate() {}
    virtual void OnTweens() {}
    virtual void OnFrameEnd() {}
    // A scene's objects have been built and none of them has woken yet.
    virtual void OnSceneBuilt(Scene& scene) {}
    // Just before the world destroys everything it holds.
    virtual void OnWorldShutdown() {}

protected:
    explicit WorldSystem(World& w) : world(w) {}
    World& world;
};

enum class LoadHook { BeforeFirstScene, AfterAssembliesLoaded, AfterFirstSceneLoaded };

// Static functions registered to run once per process-like start (once per world).
class LoadHooks {
public:
    static void Add(LoadHook when, std::function<void()> fn, std::string name = {});
    static void Run(LoadHook when);  // called by the world / the scene manager
    static void ClearRegistrations();

private:
    struct Entry {
        LoadHook when;
        std::function<void()> fn;
        std::string name;
    };
    static std::vector<Entry>& Entries();
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code runs in. Asserts that one exists.
    static World& Current();
    static bool HasCurrent();

    // ---- frame ----
    // Runs one frame of `unscaledDelta` seconds (see the order above).
    void Step(float unscaledDelta);
    // Steps `frames` frames of `dt`.
    void StepFrames(int frames, float dt = 1.f / 60.f);
    // Steps frames of `dt` until at least `seconds` of unscaled time have passed.
    void StepSeconds(float seconds, float dt = 1.f / 60.f);

    TimeState& GetTime() { return time; }
    const TimeState& GetTime() const { return time; }
    RandomSource& GetRandom() { return random; }

    // ---- objects ----
    // A new active object at the root of the active scene (or under `parent`, keeping the
    // local pose at zero). It wakes at once when it ends up active in the hierarchy.
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Same, but the object does not wake: content builders make a whole tree, then Wake().
    SceneObject* CreateObjectUnwoken(std::string name, Transform* parent, int sceneHandle = 0);
    // Wakes a freshly built tree object by object in hierarchy order, each checked at its
    // own turn (an object an earlier hook switched off is skipped).
    void Wake(SceneObject* root);

    // Deferred to the frame's end; the object still answers until then.
    inline void Destroy(SceneObject* o);
    void Destroy(Component* c);
    void Destroy(Object* o);
    void DestroyImmediate(SceneObject* o);
    void DestroyImmediate(Component* c);
    // Follows the root: marks the root of o's tree to survive scene loads.
    void DontDestroyOnLoad(SceneObject* o);
    bool IsDontDestroyOnLoad(const SceneObject* o) const;

    // Objects of every loaded scene, the active scene first, then the others in load order,
    // then those surviving scene loads; each scene's roots in order, depth-first.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // First object with that name (active ones only unless includeInactive).
    SceneObject* Find(std::string_view name, bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    template <class F> void ForEachObject(F&& f, bool includeInactive = true) const;
    size_t ObjectCount() const { return liveObjects; }

    // ---- scenes ----
    Scene& CreateScene(std::string name, std::string path = {});
    Scene* GetScene(int handle);
    Scene& GetActiveScene();
    void SetActiveScene(Scene& s);
    // Scenes in load order (the survive-loads scene is not among them).
    std::vector<Scene*> LoadedScenes();
    Scene& DontDestroyOnLoadScene() { return *ddolScene; }
    // Destroys at once every object of every loaded scene that is not marked to survive,
    // and closes those scenes. Used by the scene manager before a single-mode load.
    void UnloadAllScenes();
    void NotifySceneBuilt(Scene& s);

    // ---- systems ----
    template <class T> T& GetSystem();
    template <class T> T* FindSystem() const;

    // ---- application ----
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // Called by Behaviour/SceneObject; not for game code.
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);
    template <class F> void Guard(const char* where, F&& f);

private:
    friend class SceneObject;
    friend class Transform;
    void Activate(SceneObject* o);
    // f(component) for each component (child) the object holds when the walk begins, in
    // order, skipping those a hook took away meanwhile. False when the walk was cut short:
    // the object was freed, or (whileActive) it left the active hierarchy.
    template <class F> bool ForEachComponentOf(SceneObject* o, bool whileActive, F&& f);
    template <class F> bool ForEachChildOf(SceneObject* o, bool whileActive, F&& f);
    void Deactivate(SceneObject* o);
    void MarkTreeDestroying(SceneObject* o);
    void FlushDestroyQueue();
    void DestroyNow(SceneObject* o);
    void CallOnDestroy(SceneObject* x);
    void FreeObject(SceneObject* x);  // unlisted, unlinked, its callbacks done
    void DestroyComponentNow(Component* c);
    void RunStarts();
    void ListBehaviour(Behaviour* b);
    // The behaviour's places in the update, fixed and late lists (-1: not listed).
    int32_t* ListPlaces(const Behaviour* b);
    template <class Call> void RunList(int list, Call call, const char* where);
    void CompactList(int list);
    void AddRoot(SceneObject* o, int sceneHandle);
    void RemoveRoot(SceneObject* o);
    SceneObject* NewObject(std::string name, Transform* parent, int sceneHandle);
    void ForEachSystem(void (WorldSystem::*fn)());

    TimeState time;
    RandomSource random;
    double fixedAccumulator = 0;
    bool quitRequested = false;
    bool shuttingDown = false;

    // Every object of the world; a freed object leaves a gap that the next new one takes, so
    // freeing touches no other object.
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<int32_t> freeObjectIndices;
    size_t liveObjects = 0;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes, in load order
    std::unique_ptr<Scene> ddolScene;
    int activeScene = 0;
    int nextSceneHandle = 1;

    std::vector<Behaviour*> lists[3];  // update, fixed, late; nullptr marks a removed entry
    std::vector<std::array<int32_t, 3>> listPlaces;  // by object slot; see ListPlaces
    bool listDirty[3] = {false, false, false};
    int runningList = -1;             // the list whose pass is running, if any
    std::vector<Behaviour*> joining;  // enabled during that pass, appended at its end
    std::vector<Ref<Behaviour>> pendingStarts;
    struct Doomed {
        Ref<Object> ref;
        bool isSceneObject;  // else a component
    };
    std::vector<Doomed> destroyQueue;

    std::vector<std::unique_ptr<WorldSystem>> systems;
    std::unordered_map<std::type_index, WorldSystem*> systemIndex;
    std::vector<std::pair<const std::type_info*, WorldSystem*>> systemTypes;
};

// ---- templates and inline ----

// Inline, and a leaf is marked without a look at its transform: a frame that destroys
// thousands of objects made long ago then reads one line of each, and the reads of several
// calls are under way at once.
inline void World::Destroy(SceneObject* o) {
    if (!o || o->destroyQueued) return;
    o->destroyQueued = true;
    if (o->hasChildren) MarkTreeDestroying(o);
    destroyQueue.push_back({Ref<Object>(o->SlotIndex(), o->generation), true});
}

template <class T>
T& World::GetSystem() {
    // Asked on every collider switch and body call: the few systems by type_info address
    // before the hashed index (hashing a type_index hashes its name).
    for (const auto& [type, sys] : systemTypes)
        if (type == &typeid(T)) return *static_cast<T*>(sys);
    auto it = systemIndex.find(typeid(T));
    if (it != systemIndex.end()) return *static_cast<T*>(it->second);
    auto sys = std::unique_ptr<T>(new T(*this));
    T* raw = sys.get();
    systems.push_back(std::move(sys));
    systemIndex[typeid(T)] = raw;
    systemTypes.emplace_back(&typeid(T), raw);
    return *raw;
}

template <class T>
T* World::FindSystem() const {
    for (const auto& [type, sys] : systemTypes)
        if (type == &typeid(T)) return static_cast<T*>(sys);
    auto it = systemIndex.find(typeid(T));
    return it == systemIndex.end() ? nullptr : static_cast<T*>(it->second);
}

template <class F>
void World::ForEachObject(F&& f, bool includeInactive) const {
    auto visitScene = [&](const Scene& s) {
        for (Transform* root : s.roots.Snapshot()) {
            root->GetSceneObject()->ForEachInTree([&](SceneObject* o) {
                if (includeInactive || o->ActiveInHierarchy()) f(o);
            });
        }
    };
    const Scene* active = nullptr;
    for (const auto& s : scenes)
        if (s->handle == activeScene) active = s.get();
    if (active) visitScene(*active);
    for (const auto& s : scenes)
        if (s.get() != active) visitScene(*s);
    visitScene(*ddolScene);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject([&](SceneObject* o) {
        if (found) return;
        for (const auto& c : o->Components()) {
            if (c->destroyQueued) continue;
            if (T* t = dynamic_cast<T*>(c.get())) {
                if (!includeInactive && !c->IsEnabled()) continue;
                found = t;
                return;
            }
        }
    }, includeInactive);
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject([&](SceneObject* o) {
        for (const auto& c : o->Components()) {
            if (c->destroyQueued) continue;
            if (T* t = dynamic_cast<T*>(c.get())) {
                if (!includeInactive && !c->IsEnabled()) continue;
                out.push_back(t);
            }
        }
    }, includeInactive);
    return out;
}

template <class F>
void World::Guard(const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(where, e);
    } catch (...) {
        Log::Exception(where);
    }
}

// Shortcuts for game code.
inline SceneObject* CreateObject(std::string name, Transform* parent = nullptr) {
    return World::Current().CreateObject(std::move(name), parent);
}
inline void Destroy(SceneObject* o) { if (o) World::Current().Destroy(o); }
inline void Destroy(Component* c) { if (c) World::Current().Destroy(c); }

}  // namespace engine
