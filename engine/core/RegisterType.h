#pragma once
// RegisterType<T>("Name"): the one-line entry each layer's Register<Layer>Types() makes for
// a component or asset type: its name, a factory, its frame callbacks and its base.
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

template <class T, class Base = void>
TypeInfo& RegisterType(std::string_view name) {
    TypeInfo& info = TypeRegistry::Get().Entry(typeid(T), name);
    info.isComponent = std::is_base_of_v<Component, T>;
    info.callbacks = Behaviour::CallbacksOf<T>();
    if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::unique_ptr<Object>(new T()); };
    if constexpr (!std::is_void_v<Base>) TypeRegistry::Get().SetBase(typeid(T), typeid(Base));
    return info;
}

}  // namespace engine
