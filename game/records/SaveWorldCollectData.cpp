/*
 * Keeps the deposits of each build site in a list searched by GUID, and converts the entries to
 * and from JSON. Of the controller's methods only SetCollectStacks creates an entry; the others
 * leave an unknown GUID alone. The methods that change the list end in a local save, even when no
 * entry matched.
 */
#include "game/records/SaveWorldCollectData.h"

#include "game/save/SaveExtension.h"

void to_json(nlohmann::ordered_json& j, const CollectData& d) {
    nlohmann::ordered_json stacks = nlohmann::ordered_json::array();
    for (const ItemData& s : d.Stacks) {
        nlohmann::ordered_json e;
        to_json(e, s);
        stacks.push_back(std::move(e));
    }
    j = nlohmann::ordered_json::object();
    j["Guid"] = d.Guid;
    j["Stacks"] = std::move(stacks);
    j["Complete"] = d.Complete;
}

void from_json(const nlohmann::json& j, CollectData& d) {
    // A missing Guid throws here, while missing Stacks or Complete fall back to an empty list and
    // false.
    d.Guid = j.at("Guid").get<std::string>();
    d.Stacks.clear();
    for (const auto& s : j.value("Stacks", nlohmann::json::array())) d.Stacks.push_back(s.get<ItemData>());
    d.Complete = j.value("Complete", false);
}

std::unique_ptr<ISaveDataClassController> SaveWorldCollectData::GetController() {
    return std::make_unique<Controller>(this);
}

using C = SaveWorldCollectData::Controller;

CollectData* C::FindCollectData(const std::string& guid) const {
    for (CollectData& c : data->_collectDatas)
        if (c.Guid == guid) return &c;
    return nullptr;
}

void C::SetCollectStacks(const std::string& guid, const std::vector<ItemStack>& stacks) {
    CollectData* entry = FindCollectData(guid);
    if (!entry) {
        data->_collectDatas.push_back(CollectData{guid, {}, false});
        // Taken after push_back, which may move the elements.
        entry = &data->_collectDatas.back();
    }
    // The new stacks replace the old: 3 passed over a stored 2 leaves 3, not 5, so callers pass
    // the full deposit.
    entry->Stacks.clear();
    for (const ItemStack& s : stacks) {
        const Item* item = s.Item.Get();
        if (!item) {
            engine::Log::Error("SaveWorldCollectData: a deposit at \"{}\" names an item that is gone; it is left out",
                               guid);
            continue;
        }
        entry->Stacks.push_back(ItemData(0, item->ID, s.Count));
    }
    SaveExtension::SaveOnlyLocal(*data);
}

void C::SetCollectComplete(const std::string& guid, bool complete) {
    if (CollectData* entry = FindCollectData(guid)) entry->Complete = complete;
    SaveExtension::SaveOnlyLocal(*data);
}

void C::RemoveCollectData(const std::string& guid) {
    auto& list = data->_collectDatas;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->Guid == guid) {
            list.erase(it);
            // Also keeps the loop from advancing an iterator that erase has invalidated.
            break;
        }
    SaveExtension::SaveOnlyLocal(*data);
}

bool C::CheckCollectComplete(const std::string& guid) const {
    const CollectData* entry = FindCollectData(guid);
    return entry && entry->Complete;
}

void C::ResetData() {
    data->_collectDatas.clear();
    SaveExtension::SaveOnlyLocal(*data);
}
