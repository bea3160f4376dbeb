/*
 * Stack arithmetic for an item slot and its two readers: Init for cloud nodes and from_json for
 * the local store. Both refuse a number that does not fit an int instead of cutting it down, but
 * Init also accepts integers written as text and reports problems as InitError.
 */
#include "game/records/ItemData.h"

#include <algorithm>
#include <limits>

#include "engine/core/Format.h"
#include "engine/reflect/JsonText.h"
#include "game/characters/CharacterTypes.h"

// With Count 95, count 10 and maxCount 99 the sum is 105: Count becomes 99 and 6 is returned. The
// sum is taken in 64 bits so that two large ints cannot overflow. A negative count stops at 0 and
// returns 0. maxCount must not be negative, or the clamp's bounds would cross.
int ItemData::AddItem(int count, int maxCount) {
    const int64_t s = int64_t(Count) + count;
    Count = static_cast<int>(std::clamp<int64_t>(s, 0, maxCount));
    return s > maxCount ? static_cast<int>(std::min<int64_t>(s - maxCount, std::numeric_limits<int>::max())) : 0;
}

ItemCategoryType ItemData::GetItemCategoryType() const {
    if (const Item* item = CharacterResources::GetItem(ID)) return item->ItemType;
    engine::Log::Error("ItemData: no item asset has the ID {}; its category is NONE", ID);
    return ItemCategoryType::NONE;
}

namespace {
int IntChild(const DataSnapshot& data, const char* name) {
    const nlohmann::json& v = data.Value();
    if (!v.is_object()) throw InitError("ItemData: node '" + data.Key() + "' is not an object node: " + v.dump());
    auto it = v.find(name);
    if (it == v.end()) throw InitError(std::string("ItemData: node '") + data.Key() + "' has no \"" + name + "\"");
    std::optional<int64_t> n;
    if (it->is_number_integer()) n = it->get<int64_t>();
    else if (it->is_string()) n = engine::text::ParseInt(it->get<std::string>());
    // The range is tested while the value is still 64 bits wide, before the narrowing cast below.
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        throw InitError(std::string("ItemData: \"") + name + "\" of node '" + data.Key() +
                        "' is not an integer: " + it->dump());
    return static_cast<int>(*n);
}
}  // namespace

void ItemData::Init(const DataSnapshot& data) {
    // Both members are read before either is assigned, so a bad node throws and leaves this item
    // as it was.
    const int id = IntChild(data, "ID");
    const int count = IntChild(data, "Count");
    ID = id;
    Count = count;
}

void to_json(nlohmann::ordered_json& j, const ItemData& d) {
    j = nlohmann::ordered_json{{"Index", d.Index}, {"ID", d.ID}, {"Count", d.Count}};
}

namespace {
// A member that must be an int; a number that does not fit is refused before it is converted.
int LocalInt(const nlohmann::json& j, const char* name) {
    const std::optional<int> n = engine::JsonInteger<int>(j.at(name));
    if (!n) throw std::out_of_range(std::string("\"") + name + "\" is not an integer that fits: " + j.at(name).dump());
    return *n;
}
}  // namespace

void from_json(const nlohmann::json& j, ItemData& d) {
    // Index may be missing and then becomes 0, while a missing ID or Count throws from at().
    d.Index = j.contains("Index") ? LocalInt(j, "Index") : 0;
    d.ID = LocalInt(j, "ID");
    d.Count = LocalInt(j, "Count");
}
