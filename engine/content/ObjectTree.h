#pragma once
// The object format shared by templates and scenes: a tree of objects, each with an id, a
// name, its active flag, tag, layer, local pose, components (type, id, fields) and children.
// Parsed and checked once when the content loads; built into unwoken scene objects as often
// as it is instantiated, with {"ref": id} fields bound inside the new tree.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reflect/ReadContext.h"

namespace engine {

class World;
class SceneObject;
class Transform;

class ObjectTree {
public:
    struct ComponentNode {
        const TypeInfo* type = nullptr;
        std::string id;
        bool enabled = true;
        nlohmann::json fields;
        std::string pointer;  // of its "fields", for errors
    };
    struct ObjectNode {
        std::string id;
        std::string name = "Object";
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vector3 position{0.f};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1.f};
        std::vector<ComponentNode> components;
        std::vector<ObjectNode> children;
        int index = 0;           // depth-first number
        int firstComponent = 0;  // global number of its first component
    };

    // One root object at `pointer` ("/root"), or a list of roots ("/roots"). Reports the
    // first problem to the context and returns false.
    bool ParseRoot(const nlohmann::json& node, std::string_view pointer, ReadContext& context);
    bool ParseRoots(const nlohmann::json& list, std::string_view pointer, ReadContext& context);
    // Reads every component's fields into stand-ins and binds the references, so that wrong
    // field types, unknown ids and missing assets are found at load time.
    bool Check(ReadContext& context) const;

    // Builds the trees as unwoken objects: roots under `parent` (local pose kept) or at the
    // root of the scene `sceneHandle`. Returns the roots, or nothing (all destroyed) after
    // an error.
    std::vector<SceneObject*> Build(World& world, Transform* parent, int sceneHandle, ReadContext& context) const;

    const std::vector<ObjectNode>& Roots() const { return roots; }
    int ObjectCount() const { return objectCount; }
    int ComponentCount() const { return componentCount; }

private:
    bool ParseNode(const nlohmann::json& j, const std::string& pointer, ObjectNode& out, ReadContext& c);
    std::vector<ObjectNode> roots;
    struct IdTarget {
        int object = -1;
        int component = -1;  // -1: the id names the object
    };
    std::unordered_map<std::string, IdTarget, StringHash, std::equal_to<>> ids;
    struct ComponentRange {
        int first = 0;
        int count = 0;
    };
    std::vector<ComponentRange> componentsOf;  // by object number
    int objectCount = 0;
    int componentCount = 0;
};

}  // namespace engine
