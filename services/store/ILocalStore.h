#pragma once
// The device's key-value store. One key holds one entry: a whole object (a record's local
// fields, as the text of one JSON object) or a single bool, int or string. Every write is
// atomic and durable when it returns true: a process killed after that still finds the entry.
// A write that fails logs one error and returns false, leaving the former entry as it was.
// Main thread only.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace services {

class ILocalStore {
public:
    virtual ~ILocalStore() = default;

    // `json` must be the text of a JSON object; anything else is refused with one error.
    virtual bool SaveObject(std::string_view key, std::string_view json) = 0;
    virtual bool SetBool(std::string_view key, bool value) = 0;
    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    // None when the key is missing (quietly), holds another kind of entry (one error, the entry
    // stays), or holds a corrupt entry (set aside under another key, one error naming the key).
    virtual std::optional<std::string> LoadObject(std::string_view key) = 0;
    virtual std::optional<bool> GetBool(std::string_view key) = 0;
    virtual std::optional<int> GetInt(std::string_view key) = 0;
    virtual std::optional<std::string> GetString(std::string_view key) = 0;

    // Whether the key holds an entry of any kind.
    virtual bool HasKey(std::string_view key) = 0;
    // Removes the entry; true also when there was none.
    virtual bool DeleteKey(std::string_view key) = 0;

    // The same through nlohmann::json, for callers that build their objects as JSON.
    bool SaveObject(std::string_view key, const nlohmann::json& object);
    std::optional<nlohmann::json> LoadObjectJson(std::string_view key);
};

// The store the game uses: the SQLite store in the data folder ("store.sqlite") until
// UseLocalStore replaces it (null puts it back). Ask for it at each use rather than keeping the
// reference: a change of data folder or of store replaces the object behind it.
ILocalStore& LocalStore();
void UseLocalStore(std::shared_ptr<ILocalStore> store);

}  // namespace services
