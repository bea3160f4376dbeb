/*
 * Turns JSON object trees into scene objects in separate passes. Parsing fills the nodes and
 * numbers objects and components depth first; these numbers index the flat arrays in Check and
 * Build. Check reads fields into throwaway components and Build into real ones, and both resolve
 * references only after the fields are read, so a reference may name something later in the tree.
 * A failed parse leaves the tree partly filled, while Check and Build do not change it and can be
 * repeated.
 */
#include "engine/content/ObjectTree.h"

#include "engine/core/World.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/Registration.h"

namespace engine {

namespace {
struct PoseFields {
    Vector3 position{0.f};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1.f};
    template <class A>
    void Fields(A& a) {
        a("position", position)("rotation", rotation)("scale", scale);
    }
};

// An error leaves layer as it was; the caller learns of it through the context.
void ReadLayer(const nlohmann::json& j, int& layer, ReadContext& c, const JsonPath& p) {
    if (j.is_number_integer()) {
        // Read wide so that the range test sees the full number: narrowed to a 32-bit int first,
        // 4294967296 would turn into 0 and pass as a valid layer.
        long long v = j.get<long long>();
        if (v < 0 || v >= LayerMask::kLayerCount) return c.Error(p, "a layer is a number from 0 to 31");
        layer = static_cast<int>(v);
    } else if (j.is_string()) {
        int l = LayerMask::NameToLayer(j.get_ref<const std::string&>());
        if (l < 0) return c.Error(p, "no layer is named '" + j.get<std::string>() + "'");
        layer = l;
    } else {
        c.Error(p, "expected a layer name or number");
    }
}
}  // namespace

bool ObjectTree::ParseRoot(const nlohmann::json& node, std::string_view pointer, ReadContext& c) {
    roots.emplace_back();
    return ParseNode(node, std::string(pointer), roots.back(), c);
}

bool ObjectTree::ParseRoots(const nlohmann::json& list, std::string_view pointer, ReadContext& c) {
    if (!list.is_array()) {
        c.Error(pointer, "expected a list of objects");
        return false;
    }
    // Sized once before the loop, because ParseNode holds a reference to its element and growing
    // the vector meanwhile would invalidate it. The children and components below follow the same
    // rule.
    roots.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        if (!ParseNode(list[i], std::string(pointer) + "/" + std::to_string(i), roots[i], c)) return false;
    return true;
}

// An object takes its number before its children do, and its components form one unbroken run
// before those of any child. A root with two components and a child with one gives the root index
// 0 and firstComponent 0, and the child index 1 and firstComponent 2.
bool ObjectTree::ParseNode(const nlohmann::json& j, const std::string& pointer, ObjectNode& out, ReadContext& c) {
    JsonPath path;
    path.prefix = pointer;
    if (!j.is_object()) {
        c.Error(pointer, "expected an object");
        return false;
    }
    out.index = objectCount++;
    out.firstComponent = componentCount;
    // Pushed in step with objectCount, so componentsOf[out.index] is this object's range. Its
    // count grows below as components are accepted.
    componentsOf.push_back({componentCount, 0});
    JsonReader r(j, c, path);
    r("id", out.id)("name", out.name)("active", out.active)("tag", out.tag);
    // An object with an id but no name is called by its id; with neither it stays "Object".
    if (!j.contains("name") && !out.id.empty()) out.name = out.id;
    if (auto it = j.find("layer"); it != j.end()) ReadLayer(*it, out.layer, c, path.Child("layer"));
    PoseFields pose;
    r("transform", pose);
    out.position = pose.position;
    out.rotation = pose.rotation;
    out.scale = pose.scale;
    // The reader and ReadLayer report through the context and not by a return value, so their
    // errors end the parse here.
    if (c.Failed()) return false;
    // Objects and components share one id table, so a component cannot reuse an object's id
    // either. The -1 marks an id that names the object itself.
    if (!out.id.empty() && !ids.emplace(out.id, IdTarget{out.index, -1}).second) {
        c.Error(path.Child("id"), "the id '" + out.id + "' is used twice");
        return false;
    }

    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            c.Error(path.Child("components"), "expected a list of components");
            return false;
        }
        out.components.resize(it->size());
        for (size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& cj = (*it)[i];
            std::string cp = pointer + "/components/" + std::to_string(i);
            JsonPath at;
            at.prefix = cp;
            ComponentNode& cn = out.components[i];
            if (!cj.is_object()) {
                c.Error(cp, "expected {\"type\": ..., \"fields\": ...}");
                return false;
            }
            std::string typeName;
            JsonReader cr(cj, c, at);
            cr("type", typeName)("id", cn.id)("enabled", cn.enabled);
            if (c.Failed()) return false;
            if (typeName.empty()) {
                c.Error(cp + "/type", "expected a type name");
                return false;
            }
            cn.type = TypeRegistry::Get().FindByName(typeName);
            if (!cn.type) {
                c.Error(cp + "/type", "unknown type '" + typeName + "'");
                return false;
            }
            // Check and Build call create without testing it, so a type that lacks it has to be
            // refused here.
            if (!cn.type->isComponent || !cn.type->create) {
                c.Error(cp + "/type", "'" + typeName + "' is not a component that content can add");
                return false;
            }
            if (auto f = cj.find("fields"); f != cj.end()) {
                if (!f->is_object()) {
                    c.Error(cp + "/fields", "expected an object");
                    return false;
                }
                // Copied into the node, so the tree no longer needs the source document once
                // parsing is done.
                cn.fields = *f;
            } else {
                cn.fields = nlohmann::json::object();
            }
            cn.pointer = cp + "/fields";
            // This number equals firstComponent plus i, which is how Check and Build work it out
            // again. It holds because children are parsed only after this loop.
            int number = componentCount++;
            ++componentsOf[out.index].count;
            if (!cn.id.empty() && !ids.emplace(cn.id, IdTarget{out.index, number}).second) {
                c.Error(cp + "/id", "the id '" + cn.id + "' is used twice");
                return false;
            }
        }
    }

    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            c.Error(path.Child("children"), "expected a list of objects");
            return false;
        }
        out.children.resize(it->size());
        for (size_t i = 0; i < it->size(); ++i)
            if (!ParseNode((*it)[i], pointer + "/children/" + std::to_string(i), out.children[i], c)) return false;
    }
    return true;
}

namespace {
// Visits a parent before its children and siblings in list order, the same order in which
// ParseNode gave out the numbers.
template <class F>
void ForEachNode(const std::vector<ObjectTree::ObjectNode>& nodes, F&& f) {
    for (auto& n : nodes) {
        f(n);
        ForEachNode(n.children, f);
    }
}

void ReadComponentFields(const ObjectTree::ComponentNode& cn, Object& target, ReadContext& c) {
    if (!cn.type->readFields) return;
    JsonPath at;
    at.prefix = cn.pointer;
    JsonReader r(cn.fields, c, at);
    cn.type->readFields(target, r);
}
}  // namespace

bool ObjectTree::Check(ReadContext& c) const {
    std::vector<std::unique_ptr<Object>> owned(componentCount);
    std::vector<Component*> standIns(componentCount, nullptr);
    ForEachNode(roots, [&](const ObjectNode& n) {
        for (size_t i = 0; i < n.components.size(); ++i) {
            const ComponentNode& cn = n.components[i];
            int number = n.firstComponent + static_cast<int>(i);
            owned[number] = cn.type->create();
            standIns[number] = dynamic_cast<Component*>(owned[number].get());
            if (!c.Failed() && owned[number]) {
                ReadComponentFields(cn, *owned[number], c);
                WarnUnknownFields(*cn.type, *owned[number], cn.fields, c, cn.pointer);
            }
        }
    });
    if (c.Failed()) return false;
    // One target and one list serve all lookups, so the pointer returned for an id holds good only
    // until the next lookup.
    RefTarget scratch;
    std::vector<Component*> scratchList;
    c.ResolveRefs([&](std::string_view id) -> const RefTarget* {
        auto it = ids.find(id);
        if (it == ids.end()) return nullptr;
        const ComponentRange& range = componentsOf[it->second.object];
        // Cuts the object's run out of the flat array: first 2 and count 1 give just element 2.
        scratchList.assign(standIns.begin() + range.first, standIns.begin() + range.first + range.count);
        scratch = RefTarget{};
        scratch.isObject = it->second.component < 0;
        scratch.component = it->second.component < 0 ? nullptr : standIns[it->second.component];
        scratch.components = &scratchList;
        return &scratch;
    });
    return !c.Failed();
}

// Works in three passes: create all objects and components, read the fields, then bind the
// references. Binding needs the full objects and comps arrays, since a field may refer to an
// object built after its own. Nothing is woken here; that is left to the caller.
std::vector<SceneObject*> ObjectTree::Build(World& world, Transform* parent, int sceneHandle, ReadContext& c) const {
    std::vector<SceneObject*> objects(objectCount, nullptr);
    std::vector<Component*> comps(componentCount, nullptr);
    std::vector<SceneObject*> built;
    built.reserve(roots.size());

    // The lambda takes itself as an argument because a lambda declared with auto cannot name
    // itself in its own body.
    auto make = [&](auto& self, const ObjectNode& n, Transform* under) -> SceneObject* {
        SceneObject* o = world.CreateObjectUnwoken(n.name, under, sceneHandle);
        objects[n.index] = o;
        o->SetTag(n.tag);
        o->SetLayer(n.layer);
        o->GetTransform()->SetLocalPose(n.position, n.rotation, n.scale);
        if (!n.active) o->SetActive(false);
        for (size_t i = 0; i < n.components.size(); ++i) {
            const ComponentNode& cn = n.components[i];
            std::unique_ptr<Object> made = cn.type->create();
            auto* comp = dynamic_cast<Component*>(made.get());
            if (!comp) continue;
            // Given up only once the cast has succeeded, so an object that is not a component is
            // still freed by made. From here the raw pointer is handed straight to AddComponent,
            // which takes ownership.
            made.release();
            // Stored by number and not appended, so a component skipped above leaves a null in its
            // slot and the others keep their numbers.
            comps[n.firstComponent + static_cast<int>(i)] =
                o->AddComponent(std::unique_ptr<Component>(comp), cn.type->callbacks);
            if (!cn.enabled)
                if (auto* b = dynamic_cast<Behaviour*>(comp)) b->SetEnabled(false);
        }
        for (auto& child : n.children) self(self, child, o->GetTransform());
        return o;
    };
    for (auto& r : roots) built.push_back(make(make, r, parent));

    ForEachNode(roots, [&](const ObjectNode& n) {
        // The Failed test in the loop stops field reading at the first error; the null test passes
        // over components that were not created.
        for (size_t i = 0; i < n.components.size() && !c.Failed(); ++i)
            if (Component* comp = comps[n.firstComponent + static_cast<int>(i)])
                ReadComponentFields(n.components[i], *comp, c);
    });
    if (!c.Failed()) {
        RefTarget scratch;
        std::vector<Component*> scratchList;
        c.ResolveRefs([&](std::string_view id) -> const RefTarget* {
            auto it = ids.find(id);
            if (it == ids.end()) return nullptr;
            SceneObject* o = objects[it->second.object];
            // Filled afresh for each lookup from the object itself, so it also holds its
            // Transform, which is not among the parsed components.
            scratchList.clear();
            for (auto& comp : o->Components()) scratchList.push_back(comp.get());
            scratch = RefTarget{};
            scratch.object = o;
            scratch.isObject = it->second.component < 0;
            scratch.component = it->second.component < 0 ? nullptr : comps[it->second.component];
            scratch.components = &scratchList;
            return &scratch;
        });
    }
    // An error in the fields or the references takes down every root built so far, so the caller
    // gets either the whole set or an empty list, never a half-bound tree.
    if (c.Failed()) {
        for (SceneObject* o : built) world.DestroyImmediate(o);
        return {};
    }
    return built;
}

}  // namespace engine
