#include "game/ui/UITemplate.h"

#include <typeindex>
#include <unordered_map>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/foundation/ResourceManager.h"
#include "game/ui/UIBase.h"

using namespace engine;

namespace ui_template {

Template* Find(const std::string& path, const char* who) {
    const int readBefore = Resources::FilesRead();
    Template* t = ResourceManager::Instance()->GetResource<Template>(path);
    if (t) return t;
    // A file that was just read and failed has had its own error, with the pointer of the
    // bad field; anything else gets one here.
    const bool justReported = Resources::FilesRead() != readBefore && Resources::FileExists(path + ".prefab.json");
    if (!justReported) Log::Error("{}: '{}' names no template that could be loaded; nothing was made", who, path);
    return nullptr;
}

static bool IsA(const TypeInfo* info, std::type_index wanted) {
    for (; info; info = info->base)
        if (info->type == wanted) return true;
    return false;
}

// A screen type registered without naming its base: one instance answers, once per type.
static bool IsUIBaseByInstance(const TypeInfo* info) {
    static std::unordered_map<const TypeInfo*, bool> known;
    if (!info || !info->create) return false;
    auto it = known.find(info);
    if (it != known.end()) return it->second;
    std::unique_ptr<Object> probe = info->create();
    return known[info] = dynamic_cast<UIBase*>(probe.get()) != nullptr;
}

bool RootHas(const Template& t, const std::type_info& type) {
    const std::type_index wanted(type);
    for (const auto& root : t.Tree().Roots()) {
        for (const auto& c : root.components) {
            if (IsA(c.type, wanted)) return true;
            if (wanted == std::type_index(typeid(UIBase)) && IsUIBaseByInstance(c.type)) return true;
        }
    }
    return false;
}

Template* FindWithUIBase(const std::string& path, const char* who) {
    Template* t = Find(path, who);
    if (!t) return nullptr;
    if (!RootHas(*t, typeid(UIBase))) {
        Log::Error("{}: the template '{}' has no UIBase on its root; nothing was made", who, path);
        return nullptr;
    }
    return t;
}

}  // namespace ui_template
