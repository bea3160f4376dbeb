#include "engine/reflect/Registration.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void WarnUnknownFields(const TypeInfo& type, Object& instance, const nlohmann::json& json, const ReadContext& context,
                       std::string_view pointer, std::string_view skip) {
    if (!json.is_object() || json.empty()) return;
    bool onlyFormatKeys = json.size() == 1 && !skip.empty() && json.contains(skip);
    if (!type.readFields && !onlyFormatKeys) {
        Log::Warning("{}: {}: '{}' was registered without its field list (register it with "
                     "engine::RegisterComponent or RegisterAsset); its fields here are not read",
                     context.File(), pointer.empty() ? "/" : pointer, type.name);
        return;
    }
    // The writer lists every declared field, so its keys are the type's field names.
    nlohmann::ordered_json declared = nlohmann::ordered_json::object();
    if (type.writeFields) {
        WriteContext w;
        JsonWriter writer(declared, w);
        type.writeFields(instance, writer);
    }
    // A name longer than any field's is cut, and then shown once, in the pointer.
    constexpr size_t kShown = 64;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == skip || declared.contains(it.key())) continue;
        std::string at(pointer);
        const std::string& key = it.key();
        if (key.size() <= kShown) {
            AppendPointerToken(at, key);
            Log::Warning("{}: {}: '{}' has no field '{}'; it is left out", context.File(), at, type.name, key);
        } else {
            AppendPointerToken(at, std::string_view(key).substr(0, kShown));
            Log::Warning("{}: {}...: '{}' has no field of this name ({} characters long); it is left out",
                         context.File(), at, type.name, key.size());
        }
    }
}

void RegisterCoreTypes() {
    TypeRegistry& reg = TypeRegistry::Get();
    // Transforms are made with their object, and the object format holds their pose.
    reg.Entry(typeid(Component), "Component").isComponent = true;
    reg.Entry(typeid(Behaviour), "Behaviour").isComponent = true;
    reg.Entry(typeid(Transform), "Transform").isComponent = true;
    reg.SetBase(typeid(Behaviour), typeid(Component));
    reg.SetBase(typeid(Transform), typeid(Component));
}

}  // namespace engine
