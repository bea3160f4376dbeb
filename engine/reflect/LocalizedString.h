#pragma once
// A text in a string table: content names the table and the key, the localisation service
// turns it into the player's language. In content: {"table": "Items", "key": "item_wood"}.
#include <string>

namespace engine {

struct LocalizedString {
    std::string table;
    std::string key;
    bool IsEmpty() const { return key.empty(); }
    bool operator==(const LocalizedString&) const = default;
};

}  // namespace engine
