#pragma once
// Loads content by resource path or folder and keeps every result, a missing one included,
// so each is looked up once per process.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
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

    // FindIn by an int key (an ID) without a walk over the folder: the folder is indexed by
    // key on the first call per (folder, T), first asset of the load order per key. The
    // index follows the assets: a hit whose asset is gone or no longer has the key, or a
    // miss that a walk would fill, makes it again.
    template <class T, class KeyOf>
    T* FindByKey(const std::string& folderPath, int key, KeyOf&& keyOf) {
        auto ikey = std::make_pair(folderPath, std::type_index(typeid(T)));
        auto it = keyDic.find(ikey);
        if (it == keyDic.end()) it = keyDic.emplace(std::move(ikey), std::make_shared<KeyIndex<T>>()).first;
        auto& index = *static_cast<KeyIndex<T>*>(it->second.get());
        if (!index.built) IndexByKey(folderPath, index, keyOf);
        if (auto hit = index.byKey.find(key); hit != index.byKey.end()) {
            if (T* t = hit->second.Get(); t && keyOf(*t) == key) return t;
        } else {
            T* found = FindIn<T>(folderPath, [&](const T& t) { return keyOf(t) == key; });
            if (!found) return nullptr;
        }
        IndexByKey(folderPath, index, keyOf);
        auto again = index.byKey.find(key);
        return again != index.byKey.end() ? again->second.Get() : nullptr;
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
    template <class T>
    struct KeyIndex {
        bool built = false;
        std::unordered_map<int, engine::Ref<T>> byKey;
    };
    template <class T, class KeyOf>
    void IndexByKey(const std::string& folderPath, KeyIndex<T>& index, KeyOf& keyOf) {
        index.byKey.clear();
        for (const auto& r : GetAllResource<T>(folderPath))
            if (T* t = r.Get()) index.byKey.try_emplace(keyOf(*t), r);
        index.built = true;
    }

    std::map<std::string, engine::Ref<engine::Asset>> objectDic;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> dirDic;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> keyDic;
};
