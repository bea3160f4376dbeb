#pragma once
// An immutable copy of one node of the database as it was when read. Children come in the
// database's order (integer keys by number, then the rest by text). Cheap to copy: child
// snapshots share the copy they were taken from.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace services {

class DataSnapshot {
public:
    DataSnapshot() = default;
    // `value` null means the node does not exist.
    DataSnapshot(std::string key, nlohmann::json value);

    bool Exists() const { return !Value().is_null(); }
    // The last key of the node's path; empty for the root.
    const std::string& Key() const { return key; }
    // The node's value: an object of its children, a leaf value, or null when absent.
    const nlohmann::json& Value() const;
    // The value as JSON text ("null" when absent).
    std::string GetRawJsonValue() const { return Value().dump(); }

    bool HasChildren() const { return Value().is_object() && !Value().empty(); }
    size_t ChildrenCount() const { return Value().is_object() ? Value().size() : 0; }
    bool HasChild(std::string_view path) const { return Child(path).Exists(); }
    // The node at `path` below this one (absent when missing).
    DataSnapshot Child(std::string_view path) const;
    std::vector<DataSnapshot> Children() const;

private:
    DataSnapshot(std::string key, std::shared_ptr<const nlohmann::json> node);
    std::string key;
    std::shared_ptr<const nlohmann::json> node;  // aliases into the shared copy
};

}  // namespace services
