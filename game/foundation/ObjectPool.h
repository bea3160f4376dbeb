#pragma once
// Hands out instances of templates by resource path (or an alias) and takes them back, so
// transient objects are reused instead of made and destroyed. Placed in a scene, kept across
// scene loads; the first one made is the only one (a later scene's pool joins it). Idle objects wait inactive, first in first out, under a root named after
// their path.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/EnumNames.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/TaskUtil.h"

namespace engine {
class Template;
}

// Put on every object the pool makes: the path of the queue it returns to.
class ObjectPoolTag : public engine::Behaviour {
public:
    const std::string& GetResourcePath() const { return resourcePath; }
    void SetResourcePath(std::string p) { resourcePath = std::move(p); }

private:
    std::string resourcePath;
};

class ObjectPool : public SingletonInstance<ObjectPool> {
public:
    enum class PoolingType { GAMEOBJECT = 0, UI = 1, PARTICLE = 2 };

    struct PoolData {
        std::string Alias;
        int Count = 10;
        std::string Path;
        std::string GUID;
        PoolingType Type = PoolingType::GAMEOBJECT;
        template <class A>
        void Fields(A& a) {
            a("Alias", Alias)("Count", Count)("Path", Path)("GUID", GUID)("Type", Type);
        }
    };

    std::vector<PoolData> createPools;

    template <class A>
    void Fields(A& a) {
        a("createPools", createPools);
    }

    void Awake() override;

    // Active, under `parent` (the temp root when none) with the template's local pose; or
    // nullptr with one error when the path names no template. With `activate` false an idle
    // object stays switched off, for a caller that sets it up before showing it (one made
    // anew comes active either way).
    engine::SceneObject* GetPool(const std::string& path, engine::Transform* parent = nullptr, bool activate = true);
    // Back to its queue at once, or after `time` seconds of game time (a wait of the pool's).
    void AddPool(engine::SceneObject* obj, float time = 0.f);
    // After the main duration of the first particle system found in it.
    void AddPoolParticle(engine::SceneObject* obj);
    void AddPoolChild(engine::Transform* tf);
    void AddClearReserve(engine::SceneObject* obj);
    void RemoveClearReserve(engine::SceneObject* obj);
    // Everything under the temp root back to its queue. `beforeCleanTempRoot` runs first, so
    // whatever carries the hero (a raft) can set him down before it goes.
    void CleanTempRoot();
    static inline std::function<void()> beforeCleanTempRoot;
    engine::Transform* GetPoolTempRoot() const;

    // Idle objects waiting for `path` (tests, benchmarks).
    size_t IdleCount(const std::string& path) const;

private:
    void CreatePool(const std::string& path, int count = 10);
    // A later scene's entry: pre-created here when this pool does not know its path yet.
    void Adopt(const PoolData& d);
    // The pool that survives scene loads.
    static inline engine::Ref<ObjectPool> kept;
    void ReturnNow(engine::SceneObject* obj);
    engine::Template* FindTemplate(const std::string& path);

    // Everything the pool keeps for one path, found with one look-up per hand-out.
    struct Entry {
        engine::Ref<engine::SceneObject> root;
        std::deque<engine::Ref<engine::SceneObject>> queue;
        bool typed = false;  // listed in createPools, so `type` holds
        PoolingType type = PoolingType::GAMEOBJECT;
        engine::Ref<engine::Template> tpl;  // asked of the resources again once gone
    };
    // The entry of `path`, made on first use.
    Entry& EntryOf(const std::string& path) { return pools[path]; }
    // The template of an entry, remembered while it lives.
    engine::Template* TemplateOf(const std::string& path, Entry& e);

    engine::Ref<engine::SceneObject> poolTempRoot;
    std::map<std::string, Entry, std::less<>> pools;
    // An alias and the path it stands for (the key of its entry in `pools`).
    std::map<std::string, const std::string*, std::less<>> alias;
    std::vector<engine::Ref<engine::SceneObject>> clearReserve;
};

template <>
struct engine::EnumNames<ObjectPool::PoolingType> {
    static constexpr std::pair<ObjectPool::PoolingType, std::string_view> table[] = {
        {ObjectPool::PoolingType::GAMEOBJECT, "GAMEOBJECT"},
        {ObjectPool::PoolingType::UI, "UI"},
        {ObjectPool::PoolingType::PARTICLE, "PARTICLE"},
    };
};
