#pragma once
// The state of one content load: which file it reads, whether it has failed (a load reports
// its first problem only, then returns none), the references waiting for the whole tree to
// exist, and how assets named by path are found.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Component;

// Where a value sits in its file, kept as a chain on the stack while reading descends; only
// an error turns it into a JSON pointer text.
struct JsonPath {
    const JsonPath* parent = nullptr;
    std::string_view key;
    size_t index = 0;
    bool isIndex = false;
    std::string_view prefix;  // a ready pointer text at the root of the chain ("/root/components/0/fields")

    JsonPath Child(std::string_view k) const {
        JsonPath p;
        p.parent = this;
        p.key = k;
        return p;
    }
    JsonPath At(size_t i) const {
        JsonPath p;
        p.parent = this;
        p.index = i;
        p.isIndex = true;
        return p;
    }
    std::string ToPointer() const;
};

// Appends one JSON pointer token ("~" and "/" escaped).
void AppendPointerToken(std::string& out, std::string_view token);

// What a reference id names inside the tree being built. While content is only checked, the
// objects do not exist: `object` is null and `components` are stand-ins of the right types.
struct RefTarget {
    SceneObject* object = nullptr;
    Component* component = nullptr;  // set when the id names a component
    bool isObject = false;           // the id names an object
    const std::vector<Component*>* components = nullptr;
};

enum class AssetLookup { Loaded, Missing, Failed };

class ReadContext {
public:
    explicit ReadContext(std::string file) : file(std::move(file)) {}

    const std::string& File() const { return file; }
    bool Failed() const { return failed; }
    // "file: /pointer: message", logged for the load's first problem only.
    void Error(const JsonPath& at, std::string_view message);
    void Error(std::string_view pointer, std::string_view message);

    // A {"ref": id} found while reading; `bind` stores the target into the field and says
    // whether it has the field's type.
    struct PendingRef {
        std::string id;
        std::string pointer;
        std::function<bool(const RefTarget&)> bind;
        std::string expected;
    };
    void AddPendingRef(std::string id, const JsonPath& at, std::function<bool(const RefTarget&)> bind,
                       std::string expected);
    // Binds every pending reference through `lookup` (nullptr: no such id), then forgets them.
    void ResolveRefs(const std::function<const RefTarget*(std::string_view)>& lookup);
    bool HasPendingRefs() const { return !pending.empty(); }

    // Finds an asset by resource path ({"asset": "Item/Wood"}); set by the content loader.
    std::function<std::pair<AssetLookup, Object*>(const std::string& path)> loadAsset;
    // Objects outside a cloned tree, referred to as {"live": n} (cloning only).
    const std::vector<Ref<Object>>* live = nullptr;

private:
    std::string file;
    bool failed = false;
    std::vector<PendingRef> pending;
};

}  // namespace engine
