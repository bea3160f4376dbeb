/*
 * Keeps one TypeInfo per C++ type, created on first mention by Entry, with a second index by name.
 * Bases are linked by pointer, and FindMessage climbs those links.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Log.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Entry(std::type_index type, std::string_view name) {
    auto& slot = byType[type];
    if (!slot) {
        // Heap-allocated so its address survives rehashing; byName and the base links hold raw
        // pointers to it.
        slot = std::make_unique<TypeInfo>();
        slot->type = type;
    }
    if (!name.empty() && slot->name != name) {
        // A name clash is logged but not refused: the later type takes over the name.
        if (auto it = byName.find(name); it != byName.end() && it->second != slot.get()) {
            Log::Error("TypeRegistry: the name '{}' is registered twice", name);
        }
        slot->name = std::string(name);
        byName[slot->name] = slot.get();
    }
    return *slot;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

void TypeRegistry::SetBase(std::type_index type, std::type_index base) {
    // Creates the base's entry if needed, so types may be registered in either order.
    TypeInfo& b = Entry(base);
    Entry(type).base = &b;
}

const MessageHandler* TypeRegistry::FindMessage(std::type_index type, std::string_view name) const {
    // Starts at the type itself, so a derived handler hides a base's one of the same name.
    for (const TypeInfo* t = Find(type); t; t = t->base) {
        auto it = t->messages.find(name);
        if (it != t->messages.end()) return &it->second;
    }
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [k, v] : byType) out.push_back(v.get());
    return out;
}

}  // namespace engine
