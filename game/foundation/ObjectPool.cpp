/*
 * Keeps one queue of idle objects per resource path and moves objects between use and idle.
 * GetPool resolves an alias, takes the oldest live idle object or instantiates a new one, and tags
 * new ones with their path. AddPool and its variants all end in ReturnNow, which reads that tag to
 * find the queue. Awake must run first, as it creates the temp root and starts the pre-creation
 * listed in createPools.
 */
#include "game/foundation/ObjectPool.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/foundation/ResourceManager.h"

using namespace engine;

void ObjectPool::Awake() {
    World& world = GetWorld();
    // One pool for the process: the pool of a scene loaded later (a revive, a portal) gives
    // the first one the paths it does not know yet and goes, instead of keeping a second set
    // of idle objects alive with every load.
    if (ObjectPool* first = kept.Get(); first && first != this && !first->IsDestroying()) {
        for (const PoolData& d : createPools) first->Adopt(d);
        world.Destroy(this);
        return;
    }
    kept = Ref<ObjectPool>(this);
    world.DontDestroyOnLoad(GetSceneObject());
    poolTempRoot = Ref<SceneObject>(world.CreateObject("Temp", GetTransform()));
    for (const PoolData& d : createPools) {
        CreatePool(d.Path, d.Count);
        // The entry may already exist if pre-creation has returned an object; try_emplace then
        // keeps it with its queue.
        auto& [path, e] = *pools.try_emplace(d.Path).first;
        // Points at the map's own key. std::map nodes do not move and no entry is erased, so the
        // pointer stays valid.
        alias[d.Alias] = &path;
        e.typed = true;
        e.type = d.Type;
    }
}

void ObjectPool::Adopt(const PoolData& d) {
    auto& [path, e] = *pools.try_emplace(d.Path).first;
    // An untyped entry can exist already, because GetPool makes one for unlisted paths. It is
    // still pre-created and given its type here.
    if (!e.typed) {
        CreatePool(d.Path, d.Count);
        e.typed = true;
        e.type = d.Type;
    }
    // An alias the first pool already knows keeps its path, unlike in Awake, where a later
    // duplicate wins.
    alias.try_emplace(d.Alias, &path);
}

Template* ObjectPool::TemplateOf(const std::string& path, Entry& e) {
    // Get gives null once the template is gone, and the resources are then asked again.
    if (Template* t = e.tpl.Get()) return t;
    Template* t = FindTemplate(path);
    e.tpl = Ref<Template>(t);
    return t;
}

Template* ObjectPool::FindTemplate(const std::string& path) {
    return ResourceManager::Instance()->GetResource<Template>(path);
}

void ObjectPool::CreatePool(const std::string& path, int count) {
    Template* tpl = FindTemplate(path);
    Ref<Template> ref(tpl);
    // Creation is spread over the steps of a task, so the pool may hold fewer than count objects
    // for a while. The template is held by reference and checked at each step, since it can go
    // away in between.
    TaskUtil::TaskFor(this, 0.01f, 0, count, 1, [this, ref, path](int) {
        Template* t = ref.Get();
        if (!t) throw std::runtime_error("ObjectPool: no template at '" + path + "' to pre-create");
        SceneObject* o = Instantiate(t);
        if (!o) throw std::runtime_error("ObjectPool: '" + path + "' could not be instantiated");
        o->AddComponent<ObjectPoolTag>()->SetResourcePath(path);
        // Going through the normal return path switches the new object off, parents it under its
        // path's root and queues it.
        AddPool(o);
    });
}

SceneObject* ObjectPool::GetPool(const std::string& requested, Transform* parent, bool activate) {
    // Callers ask by a constant key on every hand-out: resolve it without copying the name.
    const auto a = alias.find(requested);
    // An alias wins over a path of the same name. From here on only the real path is used, so an
    // alias and its path share one queue.
    const std::string& path = a != alias.end() ? *a->second : requested;
    auto found = pools.find(path);
    Template* tpl = found != pools.end() ? TemplateOf(path, found->second) : FindTemplate(path);
    if (!tpl) {
        Log::Error("{} 는 등록되지 않은 풀링 오브젝트입니다.", path);
        return nullptr;
    }
    if (!parent) parent = GetPoolTempRoot();

    // The entry is made only after a template was found, so a mistyped path leaves nothing behind
    // in pools.
    Entry& entry = found != pools.end() ? found->second : EntryOf(path);
    if (!entry.tpl) entry.tpl = Ref<Template>(tpl);
    auto& queue = entry.queue;
    SceneObject* obj = nullptr;
    while (!queue.empty() && !obj) {
        obj = queue.front().Get();
        queue.pop_front();
        if (obj && obj->IsDestroying()) obj = nullptr;  // destroyed while idle: drop it
    }
    if (!obj) {
        SceneObject* made = Instantiate(tpl, parent);
        if (!made) return nullptr;
        // The tag gets the resolved path, never the alias; otherwise ReturnNow would put the
        // object in a separate queue.
        made->AddComponent<ObjectPoolTag>()->SetResourcePath(path);
        return made;
    }

    // A reused object may have been moved, turned or scaled, so it gets the pose of the template's
    // first root again.
    const auto& node = tpl->Tree().Roots().front();
    obj->GetTransform()->SetParent(parent, false);
    obj->GetTransform()->SetLocalPose(node.position, node.rotation, node.scale);
    if (activate) obj->SetActive(true);
    // Only paths listed in createPools have a known type; others skip these resets.
    if (entry.typed) {
        if (entry.type == PoolingType::UI) {
            // A handed-out screen element starts without the handlers of its previous use.
            if (auto* button = obj->GetComponent<Button>()) button->onClick.RemoveAllListeners();
        } else if (entry.type == PoolingType::PARTICLE) {
            // Passing true also finds systems on inactive objects, so parts switched off during
            // the last use come back on.
            for (ParticleSystem* ps : obj->GetComponentsInChildren<ParticleSystem>(true))
                ps->GetSceneObject()->SetActive(true);
        }
    }
    return obj;
}

void ObjectPool::AddPool(SceneObject* obj, float time) {
    if (time > 0) {
        Ref<SceneObject> ref(obj);
        // The wait belongs to the pool, so it outlives whoever handed the object back.
        TaskUtil::TaskDelay(this, time, [this, ref] {
            // The object may be destroyed during the wait, so it is looked up again instead of
            // keeping the raw pointer.
            if (SceneObject* o = ref.Get()) ReturnNow(o);
        });
        return;
    }
    ReturnNow(obj);
}

void ObjectPool::ReturnNow(SceneObject* obj) {
    if (!obj || obj->IsDestroying()) return;
    auto* tag = obj->GetComponent<ObjectPoolTag>();
    // Without a tag there is no queue to return to, so an object the pool did not make is
    // destroyed.
    if (!tag) {
        GetWorld().Destroy(obj);
        return;
    }
    obj->SetActive(false);
    const std::string& path = tag->GetResourcePath();
    Entry& entry = EntryOf(path);
    SceneObject* root = entry.root.Get();
    // The root is made on the first return for this path, and again if it has been destroyed.
    if (!root) {
        root = GetWorld().CreateObject(path, GetTransform());
        entry.root = Ref<SceneObject>(root);
    }
    auto& queue = entry.queue;
    Ref<SceneObject> ref(obj);
    // A second return of an idle object stops here. Queued twice, it could be handed to two users
    // at once.
    if (std::find(queue.begin(), queue.end(), ref) != queue.end()) return;  // never queued twice
    obj->GetTransform()->SetParent(root->GetTransform(), false);
    queue.push_back(ref);
}

void ObjectPool::AddPoolParticle(SceneObject* obj) {
    if (!obj) return;
    auto* ps = obj->GetComponentInChildren<ParticleSystem>(true);
    // With no particle system the time is 0 and the object goes back at once.
    AddPool(obj, ps ? ps->main.duration : 0.f);
}

void ObjectPool::AddPoolChild(Transform* tf) {
    if (!tf) return;
    // Works on a copy, because AddPool reparents or destroys each child and so changes the list
    // being walked.
    std::vector<Ref<SceneObject>> children;
    for (Transform* c : tf->Children()) children.emplace_back(c->GetSceneObject());
    for (auto& c : children)
        if (SceneObject* o = c.Get()) AddPool(o);
}

void ObjectPool::AddClearReserve(SceneObject* obj) {
    Ref<SceneObject> ref(obj);
    // Null and repeated entries are ignored, so each object is reserved at most once.
    if (!obj || std::find(clearReserve.begin(), clearReserve.end(), ref) != clearReserve.end()) return;
    clearReserve.push_back(ref);
}

void ObjectPool::RemoveClearReserve(SceneObject* obj) {
    Ref<SceneObject> ref(obj);
    clearReserve.erase(std::remove(clearReserve.begin(), clearReserve.end(), ref), clearReserve.end());
}

void ObjectPool::CleanTempRoot() {
    // Runs even when the temp root is gone, and before any object is switched off or reparented.
    if (beforeCleanTempRoot) beforeCleanTempRoot();
    SceneObject* temp = poolTempRoot.Get();
    if (!temp) return;
    AddPoolChild(temp->GetTransform());
    std::vector<Ref<SceneObject>> reserved;
    // The swap empties the list before the returns start, so anything reserved during them waits
    // for the next clean. A reserved object that was also under the temp root is already queued by
    // now, and ReturnNow ignores it.
    reserved.swap(clearReserve);
    for (auto& r : reserved)
        if (SceneObject* o = r.Get()) AddPool(o);
}

Transform* ObjectPool::GetPoolTempRoot() const {
    SceneObject* t = poolTempRoot.Get();
    return t ? t->GetTransform() : nullptr;
}

size_t ObjectPool::IdleCount(const std::string& path) const {
    // Takes the real path; aliases are not resolved here. Objects destroyed while idle still count
    // until GetPool drops them.
    auto it = pools.find(path);
    return it == pools.end() ? 0 : it->second.queue.size();
}
