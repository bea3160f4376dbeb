#pragma once
// Loads content by resource path or folder and keeps every result, a missing one included,
// so each is looked up once per process.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/Resources.h"
#include "game/foundation/Singleton.h"

class Item;
class Equipment;
class CraftScriptable;
class IslandScriptable;
class PlayerSkinScriptableObejct;
class QuestScriptable;
enum class IslandType;
namespace engine {
class Sprite;
}

class ResourceManager : public SingletonStatic<ResourceManager> {
public:
    static void LoadInit();

    // The asset at `path` as T, or nullptr. The cache is keyed by path alone: asking for
    // another type of a cached path logs the mismatch and gives nullptr.
    template <class T>
    T* GetResource(const std::string& path) {
        auto it = objectDic.find(path);
        if (it == objectDic.end()) {
            engine::Asset* a = engine::Resources::Load<T>(path);
            it = objectDic.emplace(path, engine::Ref<engine::Asset>(a)).first;
        }
        engine::Asset* a = it->second.Get();
        if (!a) return nullptr;
        T* t = dynamic_cast<T*>(a);
        if (!t) engine::Log::Error("ResourceManager: '{}' is not of the type asked for", path);
        return t;
    }

    // Every asset of type T in the folder, loaded once per (folder, T), in load order.
    template <class T>
    const std::vector<engine::Ref<T>>& GetAllResource(const std::string& folderPath) {
        auto key = std::make_pair(folderPath, std::type_index(typeid(T)));
        auto it = dirDic.find(key);
        if (it == dirDic.end()) {
            auto list = std::make_shared<std::vector<engine::Ref<T>>>();
            for (T* t : engine::Resources::LoadAll<T>(folderPath)) list->emplace_back(t);
            it = dirDic.emplace(key, std::move(list)).first;
        }
        return *static_cast<const std::vector<engine::Ref<T>>*>(it->second.get());
    }

    // The first asset of the folder's load order that matches, or nullptr.
    template <class T, class Pred>
    T* FindIn(const std::string& folder, Pred&& match) {
        for (const auto& r : GetAllResource<T>(folder))
            if (T* t = r.Get(); t && match(*t)) return t;
        return nullptr;
    }

    // A folder's assets of type T by an int key (an ID), the first of the load order per
    // key: FindIn without a walk over the folder. Made on first use, it lives as long as
    // this manager. It follows the assets: a hit whose asset is gone or no longer has the
    // key, or a miss that a walk would fill, makes it again.
    template <class T>
    class KeyIndex {
    public:
        template <class KeyOf>
        T* Find(ResourceManager& owner, int key, KeyOf&& keyOf) {
            if (!built) Build(owner, keyOf);
            if (const auto* e = Lookup(key)) {
                if (T* t = e->second.Get(); t && keyOf(*t) == key) return t;
            } else if (!owner.FindIn<T>(folder, [&](const T& t) { return keyOf(t) == key; })) {
                return nullptr;
            }
            Build(owner, keyOf);
            const auto* e = Lookup(key);
            return e ? e->second.Get() : nullptr;
        }

    private:
        friend class ResourceManager;
        explicit KeyIndex(std::string f) : folder(std::move(f)) {}
        const std::pair<int, engine::Ref<T>>* Lookup(int key) const {
            auto it = std::lower_bound(byKey.begin(), byKey.end(), key,
                                       [](const auto& e, int k) { return e.first < k; });
            return it != byKey.end() && it->first == key ? &*it : nullptr;
        }
        template <class KeyOf>
        void Build(ResourceManager& owner, KeyOf& keyOf) {
            byKey.clear();
            for (const auto& r : owner.GetAllResource<T>(folder))
                if (T* t = r.Get()) byKey.emplace_back(keyOf(*t), r);
            // Stable: the first of the load order stays first among equal keys.
            std::stable_sort(byKey.begin(), byKey.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
            byKey.erase(std::unique(byKey.begin(), byKey.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
                        byKey.end());
            built = true;
        }
        std::string folder;
        bool built = false;
        std::vector<std::pair<int, engine::Ref<T>>> byKey;  // by key
    };
    template <class T>
    KeyIndex<T>& IndexByKey(const std::string& folderPath) {
        auto ikey = std::make_pair(folderPath, std::type_index(typeid(T)));
        auto it = keyDic.find(ikey);
        if (it == keyDic.end())
            it = keyDic.emplace(std::move(ikey), std::shared_ptr<KeyIndex<T>>(new KeyIndex<T>(folderPath))).first;
        return *static_cast<KeyIndex<T>*>(it->second.get());
    }

    // Typed lookups: the first asset of the folder's load order whose key matches, or nullptr.
    // Each is defined beside its asset type (game/characters, game/world), so callers link
    // the layer that owns the type.
    Item* GetItem(int id);                      // "Item", by ID
    Equipment* GetEquipment(int id);            // "Equipment", by ID
    CraftScriptable* GetCraft(int resultId);    // "Craft", by the result item's ID
    IslandScriptable* GetIsland(IslandType type);  // "Island", by islandType
    QuestScriptable* GetQuest(const std::string& guid);  // "Quest", by guid; nullptr for ""
    // "PlayerSkin", read afresh on every call: the skin with that guid, or nullptr; every
    // skin in the folder's order.
    PlayerSkinScriptableObejct* GetPlayerSkin(const std::string& guid);
    std::vector<PlayerSkinScriptableObejct*> GetplayerSkines();

    // Not kept in the cache: read afresh on every call.
    engine::Sprite* GetTrnasparentSprite();     // "Sprite/transparent"

private:
    std::map<std::string, engine::Ref<engine::Asset>> objectDic;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> dirDic;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> keyDic;
};
