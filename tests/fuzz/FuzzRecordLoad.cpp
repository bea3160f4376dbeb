// A record loaded from its local-store entry, as at every launch. The first byte picks one of
// the seven records, the rest is the entry's text. Promised: no crash, exception or undefined
// behaviour whatever the entry holds; and what a record loaded saves again loads back to the
// same (a loaded record never turns into one that reads differently).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "game/records/PlayerSaveData.h"
#include "game/records/SaveDatabase.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveOptionData.h"
#include "game/records/SaveQuestData.h"
#include "game/records/SaveWorldCollectData.h"
#include "game/records/SaveWorldData.h"
#include "game/save/SaveManager.h"
#include "services/store/MemoryLocalStore.h"

namespace {

template <class T>
std::unique_ptr<SaveDataClass> Make() {
    return std::make_unique<T>();
}
const std::vector<std::function<std::unique_ptr<SaveDataClass>()>> kRecords = {
    Make<SaveDatabase>,      Make<PlayerSaveData>,       Make<SaveInventoryData>, Make<SaveOptionData>,
    Make<SaveQuestData>,     Make<SaveWorldCollectData>, Make<SaveWorldData>,
};

std::shared_ptr<services::MemoryLocalStore> store;
engine::World* world = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!store) {
        fuzz::QuietLogs();
        world = new engine::World();
        store = std::make_shared<services::MemoryLocalStore>();
        services::UseLocalStore(store);
    }
    if (size == 0) return 0;
    const auto& make = kRecords[data[0] % kRecords.size()];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::unique_ptr<SaveDataClass> record = make();
    const std::string key = record->GetKey();
    store->PutRaw(key, services::StoreRow{"object", text});
    SaveManager::LoadLocal(*record);

    const std::string saved = record->LocalJson().dump();
    store->PutRaw(key, services::StoreRow{"object", saved});
    std::unique_ptr<SaveDataClass> again = make();
    FUZZ_CHECK(SaveManager::LoadLocal(*again), "a saved record did not load back");
    FUZZ_CHECK(again->LocalJson().dump() == saved, "a saved record loaded back different");
    // Leave no set-aside rows behind: each run starts from an empty store.
    std::vector<std::string> keys;
    for (const auto& [k, row] : store->Rows()) keys.push_back(k);
    for (const auto& k : keys) store->DeleteKey(k);
    return 0;
}
