#pragma once
// The layout's view of one object's components, sorted by role once and sorted again only
// when the object's component list changes. A rebuild asks the same questions of the same
// objects many times (per axis, per pass, per group); answering each with a walk of
// dynamic_casts cost more than the layout itself. Internal to engine/ui.
#include <cstdint>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class ILayoutElement;
class ILayoutController;
class LayoutElement;
class RectTransform;
class Text;

namespace detail {

// The identity of an object's component list. Instance ids are never reused, so the same
// ids in the same order are the same components in the same order.
class ComponentStamp {
public:
    bool Matches(const SceneObject* o) const {
        const auto& cs = o->Components();
        if (cs.size() != ids.size()) return false;
        for (size_t i = 0; i < ids.size(); ++i)
            if (cs[i]->GetInstanceID() != ids[i]) return false;
        return true;
    }
    void Take(const SceneObject* o) {
        ids.clear();
        for (const auto& c : o->Components()) ids.push_back(c->GetInstanceID());
    }

private:
    std::vector<int64_t> ids;
};

struct LayoutParts {
    enum class Kind : uint8_t { Element, Text, Image };
    struct Part {
        Kind kind;
        ILayoutElement* element;     // Kind::Element
        const Text* text;            // Kind::Text
        const Behaviour* behaviour;  // for the enabled check; nullptr for plain components
    };
    struct Controller {
        ILayoutController* controller;
        const Behaviour* behaviour;
    };
    struct Child {
        Transform* transform;
        int64_t id;
    };

    Ref<SceneObject> owner;
    int64_t ownerId = 0;
    ComponentStamp stamp;
    bool valid = false;
    uint64_t listVersion = 0;            // SceneObject::ComponentListVersion() when last checked
    RectTransform* firstRect = nullptr;  // the first in the list, queued for destruction or not
    std::vector<Part> parts;             // in component order
    std::vector<Controller> controllers;
    std::vector<const Behaviour*> groups;
    std::vector<const LayoutElement*> layoutElements;
    std::vector<Child> children;  // checked against the Transform's children on each use

    // GetComponent<RectTransform>() of the object.
    RectTransform* Rect(const SceneObject* o) const;
    // Brings `children` up to date with the object's children, in sibling order.
    void SyncChildren(const SceneObject* o);
};

// The object's parts, brought up to date with its component list.
LayoutParts& LayoutPartsOf(const SceneObject* o);
// GetComponent<RectTransform>() without the walk, for objects the layout has seen.
RectTransform* LayoutRectOf(const SceneObject* o);

}  // namespace detail
}  // namespace engine
