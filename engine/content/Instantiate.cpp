/*
 * Creates object trees along one path for two kinds of original: a template brings a parsed
 * ObjectTree, while a live object is first written to JSON and parsed into one. BuildAndWake then
 * builds the tree, places its root and wakes it. For live copies, WriteObjectTree gives out ids
 * for the whole tree before it writes any field, so each reference can be told apart as inside the
 * tree, an asset, or outside.
 */
#include "engine/content/Instantiate.h"

#include <unordered_map>

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/reflect/JsonWriter.h"

namespace engine {

namespace {
// The root is placed before Wake, so code that runs on waking already sees the final pose. Callers
// pass position and rotation together or both null, since only position is tested.
SceneObject* BuildAndWake(const ObjectTree& tree, ReadContext& c, Transform* parent, const Vector3* position,
                          const Quaternion* rotation) {
    World& world = parent ? parent->GetSceneObject()->GetWorld() : World::Current();
    std::vector<SceneObject*> roots = tree.Build(world, parent, 0, c);
    if (roots.empty()) return nullptr;
    SceneObject* root = roots.front();
    if (position) root->GetTransform()->SetPositionAndRotation(*position, *rotation);
    // Waking can run component code that destroys the new root; the handle then gives null instead
    // of a dangling pointer.
    Ref<SceneObject> handle(root);
    world.Wake(root);
    return handle.Get();
}

SceneObject* FromTemplate(const Template* t, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    if (!t) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    if (parent && parent->GetSceneObject()->IsDestroying()) {
        Log::Warning("Instantiate '{}': the parent '{}' is being destroyed", t->GetName(), parent->GetSceneObject()->GetName());
    }
    ReadContext c = Resources::ContextFor(t->FileName());
    return BuildAndWake(t->Tree(), c, parent, position, rotation);
}

// Numbers objects and components depth first with separate counters. A root with two components
// besides its Transform and one child gets o0, c0 and c1, and the child gets o1. The counters go
// by reference, so ids stay unique across the recursion.
struct TreeIds {
    std::unordered_map<const Object*, std::string> ids;
    void Assign(const SceneObject* o, int& objects, int& comps) {
        std::string id = fmt::format("o{}", objects++);
        ids[o] = id;
        ids[o->GetTransform()] = id;  // a Transform field names its object
        for (auto& c : o->Components()) {
            if (c.get() == o->GetTransform()) continue;
            ids[c.get()] = fmt::format("c{}", comps++);
        }
        for (Transform* child : o->GetTransform()->Children()) Assign(child->GetSceneObject(), objects, comps);
    }
};

nlohmann::ordered_json WriteNode(const SceneObject* o, const TreeIds& ids, const WriteContext& w) {
    using J = nlohmann::ordered_json;
    J node = J::object();
    node["id"] = ids.ids.at(o);
    node["name"] = o->GetName();
    // Active, "Untagged" and layer 0 are left out because an ObjectNode starts with these same
    // values when the tree is parsed.
    if (!o->ActiveSelf()) node["active"] = false;
    if (o->GetTag() != "Untagged") node["tag"] = o->GetTag();
    if (o->GetLayer() != 0) node["layer"] = o->GetLayer();
    Transform* t = o->GetTransform();
    Vector3 p = t->GetLocalPosition(), s = t->GetLocalScale();
    Quaternion q = t->GetLocalRotation();
    // Rotations go through the file as Euler degrees; a copy keeps the exact quaternion.
    node["transform"] = J{{"position", WriteValue(p, w)},
                          {"rotation", J::array({J(q.x), J(q.y), J(q.z), J(q.w)})},
                          {"scale", WriteValue(s, w)}};
    J comps = J::array();
    for (auto& c : o->Components()) {
        if (c.get() == t || c->IsDestroying()) continue;
        const TypeInfo* info = TypeRegistry::Get().Find(typeid(*c));
        // The parser finds a type by name and needs its create function, so a component lacking
        // either could not be rebuilt. Only that component is dropped; the rest of the copy goes
        // on.
        if (!info || info->name.empty() || !info->create) {
            Log::Error("copying '{}': a component of an unregistered type is left out", o->GetName());
            continue;
        }
        J cj = J::object();
        cj["type"] = info->name;
        cj["id"] = ids.ids.at(c.get());
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->GetEnabled()) cj["enabled"] = false;
        J fields = J::object();
        if (info->writeFields) {
            JsonWriter writer(fields, w);
            info->writeFields(*c, writer);
        }
        cj["fields"] = std::move(fields);
        comps.push_back(std::move(cj));
    }
    node["components"] = std::move(comps);
    J children = J::array();
    for (Transform* child : t->Children()) children.push_back(WriteNode(child->GetSceneObject(), ids, w));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

SceneObject* FromLive(const SceneObject* original, Transform* parent, const Vector3* position,
                      const Quaternion* rotation) {
    if (!original) {
        Log::Error("Instantiate: the original is missing");
        return nullptr;
    }
    // Holds the objects outside the tree that the copy still refers to. The JSON carries only an
    // index, {"live": 0} for the first entry, so this list must stay in place until BuildAndWake
    // has returned.
    std::vector<Ref<Object>> live;
    nlohmann::json doc = WriteObjectTree(original, &live);
    ReadContext c = Resources::ContextFor(fmt::format("copy of '{}'", original->GetName()));
    c.live = &live;
    ObjectTree tree;
    if (!tree.ParseRoot(doc, "", c)) return nullptr;
    // A copy made at the root keeps the original's world pose.
    if (!parent && !position) {
        Vector3 p = original->GetTransform()->GetPosition();
        Quaternion q = original->GetTransform()->GetRotation();
        return BuildAndWake(tree, c, nullptr, &p, &q);
    }
    return BuildAndWake(tree, c, parent, position, rotation);
}
}  // namespace

SceneObject* Instantiate(const Template* original, Transform* parent) {
    return FromTemplate(original, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const Template* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    return FromTemplate(original, parent, &position, &rotation);
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent) {
    return FromLive(original, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    return FromLive(original, parent, &position, &rotation);
}

nlohmann::ordered_json WriteObjectTree(const SceneObject* root, std::vector<Ref<Object>>* live) {
    if (!root) return nullptr;
    TreeIds ids;
    int objects = 0, comps = 0;
    ids.Assign(root, objects, comps);
    WriteContext w;
    // Tried in order: an object inside the tree becomes a reference to its copy, an asset with a
    // path is shared by that path, and the rest goes to live or becomes null. An asset made in
    // code has no path, so it takes the last route. An object referred to twice gets two entries
    // in live, both valid.
    w.encodeRef = [&](const Object* o) -> nlohmann::ordered_json {
        if (auto it = ids.ids.find(o); it != ids.ids.end()) return {{"ref", it->second}};
        if (auto* a = dynamic_cast<const Asset*>(o); a && !a->GetResourcePath().empty())
            return {{"asset", a->GetResourcePath()}};
        if (live) {
            live->emplace_back(o);
            return {{"live", live->size() - 1}};
        }
        return nullptr;
    };
    return WriteNode(root, ids, w);
}

namespace content_detail {
// Compares exact classes, not base classes: in the list A, B, A the second A has rank 1. The
// result is -1 when the object does not hold the component.
int ComponentIndex(const Component* c) {
    int n = 0;
    for (auto& other : c->GetSceneObject()->Components()) {
        if (other.get() == c) return n;
        if (typeid(*other) == typeid(*c)) ++n;
    }
    return -1;
}

// The && counts n up only on a type match, so index is a rank within that class. An index of -1 or
// one past the last match gives null.
Component* ComponentAt(const SceneObject* o, const std::type_info& type, int index) {
    int n = 0;
    for (auto& c : o->Components())
        if (typeid(*c) == type && n++ == index) return c.get();
    return nullptr;
}
}  // namespace content_detail

}  // namespace engine
