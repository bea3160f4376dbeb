/*
 * Read access to a JSON tree held by a shared pointer. Child walks down by keys and Children lists
 * one level; both return snapshots pointing into the same tree. Value turns a missing node into
 * JSON null, so callers need no pointer check.
 */
#include "services/cloud/DataSnapshot.h"

#include <algorithm>

#include "services/cloud/CloudPath.h"

namespace services {

namespace {
const nlohmann::json& NullJson() {
    static const nlohmann::json n;
    return n;
}
}  // namespace

DataSnapshot::DataSnapshot(std::string k, nlohmann::json value)
    : key(std::move(k)), node(std::make_shared<const nlohmann::json>(std::move(value))) {}

DataSnapshot::DataSnapshot(std::string k, std::shared_ptr<const nlohmann::json> n)
    : key(std::move(k)), node(std::move(n)) {}

const nlohmann::json& DataSnapshot::Value() const { return node ? *node : NullJson(); }

DataSnapshot DataSnapshot::Child(std::string_view path) const {
    std::vector<std::string> keys = cloudpath::Split(path);
    if (keys.empty()) return *this;
    const nlohmann::json* at = node.get();
    for (const std::string& k : keys) {
        // A leaf or a missing node ends the walk early. The result still carries the last key
        // asked for.
        if (!at || !at->is_object()) return DataSnapshot(keys.back(), std::shared_ptr<const nlohmann::json>());
        auto it = at->find(k);
        at = it == at->end() ? nullptr : &*it;
    }
    if (!at) return DataSnapshot(keys.back(), std::shared_ptr<const nlohmann::json>());
    // This pointer refers to the inner node but owns the whole tree, so a child may outlive its
    // parent snapshot.
    return DataSnapshot(keys.back(), std::shared_ptr<const nlohmann::json>(node, at));
}

std::vector<DataSnapshot> DataSnapshot::Children() const {
    std::vector<DataSnapshot> out;
    if (!node || !node->is_object()) return out;
    out.reserve(node->size());
    for (auto it = node->begin(); it != node->end(); ++it)
        out.push_back(DataSnapshot(it.key(), std::shared_ptr<const nlohmann::json>(node, &*it)));
    // The JSON object iterates in text order, with "10" before "2"; KeyLess puts "2" first.
    std::sort(out.begin(), out.end(), [](const DataSnapshot& a, const DataSnapshot& b) {
        return cloudpath::KeyLess()(a.key, b.key);
    });
    return out;
}

}  // namespace services
