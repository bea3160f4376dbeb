#pragma once
// Types known by name: what content, messages and editor bindings need. A type is registered
// once (engine/reflect adds its field archives); a method registered by name can be called on
// a component by SendMessage and by an event's editor binding.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class JsonReader;
class JsonWriter;

using MessageHandler = std::function<void(Object& target, const std::string* arg)>;

// Lets string-keyed maps be searched with a string_view.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    bool isComponent = false;
    uint8_t callbacks = 0;
    // Makes a new default instance (nullptr for abstract types).
    std::function<std::unique_ptr<Object>()> create;
    // Field archives, filled by engine/reflect.
    void (*readFields)(Object&, JsonReader&) = nullptr;
    void (*writeFields)(Object&, JsonWriter&) = nullptr;
    std::unordered_map<std::string, MessageHandler, StringHash, std::equal_to<>> messages;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    // Get-or-create the entry of a C++ type; `name` is set when given.
    TypeInfo& Entry(std::type_index type, std::string_view name = {});
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* FindByName(std::string_view name) const;
    void SetBase(std::type_index type, std::type_index base);

    // The handler for `name` on this type or the nearest base that has one.
    const MessageHandler* FindMessage(std::type_index type, std::string_view name) const;

    // Registers T::method under `name`: void() or void(const std::string&) methods.
    template <class T>
    void Message(std::string_view name, void (T::*method)()) {
        Entry(typeid(T)).messages[std::string(name)] = [method](Object& o, const std::string*) {
            (static_cast<T&>(o).*method)();
        };
    }
    template <class T>
    void Message(std::string_view name, void (T::*method)(const std::string&)) {
        Entry(typeid(T)).messages[std::string(name)] = [method](Object& o, const std::string* arg) {
            static std::string empty;
            (static_cast<T&>(o).*method)(arg ? *arg : empty);
        };
    }
    template <class T>
    void Message(std::string_view name, void (T::*method)(std::string)) {
        Entry(typeid(T)).messages[std::string(name)] = [method](Object& o, const std::string* arg) {
            (static_cast<T&>(o).*method)(arg ? *arg : std::string());
        };
    }
    template <class T>
    void Message(std::string_view name, void (T::*method)(int)) {
        Entry(typeid(T)).messages[std::string(name)] = [method](Object& o, const std::string* arg) {
            (static_cast<T&>(o).*method)(arg ? std::atoi(arg->c_str()) : 0);
        };
    }

    std::vector<const TypeInfo*> All() const;

private:
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::unordered_map<std::string, TypeInfo*, StringHash, std::equal_to<>> byName;
};

}  // namespace engine
