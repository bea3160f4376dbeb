#pragma once
// Registering a type by name fills its TypeInfo: how to make one and its field archives.
//   RegisterComponent<Health>("Health");
//   RegisterComponent<Enemy, Character>("Enemy");   // with its base, for messages by name
//   RegisterAsset<Item>("Item");
// A derived type's Fields calls its base's Fields first when the base has fields of its own.
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"

namespace engine {

namespace reflect_detail {
template <class T, class Base>
TypeInfo& RegisterType(std::string_view name, bool isComponent) {
    TypeRegistry& reg = TypeRegistry::Get();
    TypeInfo& info = reg.Entry(typeid(T), name);
    info.isComponent = isComponent;
    info.callbacks = Behaviour::CallbacksOf<T>();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Object>(new T()); };
    }
    if constexpr (HasFields<T>) {
        info.readFields = [](Object& o, JsonReader& r) { static_cast<T&>(o).Fields(r); };
        info.writeFields = [](Object& o, JsonWriter& w) { static_cast<T&>(o).Fields(w); };
    }
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "the base must be a base class of the type");
        reg.SetBase(typeid(T), typeid(Base));
    }
    return info;
}
}  // namespace reflect_detail

template <class T, class Base = void>
TypeInfo& RegisterComponent(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "RegisterComponent: T must be a Component");
    return reflect_detail::RegisterType<T, Base>(name, true);
}

template <class T, class Base = void>
TypeInfo& RegisterAsset(std::string_view name) {
    static_assert(!std::is_base_of_v<Component, T>, "RegisterAsset: a component is not an asset");
    return reflect_detail::RegisterType<T, Base>(name, false);
}

// Keys of `json` (an object of fields) that `type` does not declare, each warned about once
// as "file: pointer/key: ..." (a misspelt field would otherwise be silently left out).
// `skip` is a key that belongs to the format, not to the type ("type" of an asset).
void WarnUnknownFields(const TypeInfo& type, Object& instance, const nlohmann::json& json, const ReadContext& context,
                       std::string_view pointer, std::string_view skip = {});

// The engine core's own types (Transform, Behaviour, Component). Idempotent.
void RegisterCoreTypes();

}  // namespace engine
