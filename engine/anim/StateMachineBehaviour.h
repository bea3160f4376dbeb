#pragma once
// StateMachineBehaviour: a hook placed on animator states (content names it by type). Each
// animator makes its own instance per state, so a hook may keep state of its own.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/reflect/JsonReader.h"
#include "engine/reflect/Traits.h"

namespace engine {

class Animator;

struct AnimatorStateInfo {
    std::string_view name;  // valid until the controller changes
    float normalizedTime = 0;  // whole part: loops done
    float length = 0;          // seconds
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    // Field values from content ({"weight": 1} ...) for hooks without a Fields(archive) list;
    // the default ignores them.
    virtual void ReadFields(const nlohmann::json& fields) {}
};

// Hook types by name.
class StateMachineBehaviours {
public:
    // Makes a hook from its content fields.
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>(const nlohmann::json& fields)>;
    // A hook type with a Fields(archive) list gets its fields read like any content record.
    template <class T>
    static void Register(std::string_view name) {
        Add(name, [n = std::string(name)](const nlohmann::json& fields) {
            auto hook = std::make_unique<T>();
            if constexpr (HasFields<T>) {
                ReadContext context("state hook " + n);
                JsonPath root;
                JsonReader reader(fields, context, root);
                hook->Fields(reader);
            } else {
                hook->ReadFields(fields);
            }
            return std::unique_ptr<StateMachineBehaviour>(std::move(hook));
        });
    }
    static void Add(std::string_view name, Factory f);
    // nullptr (and an error naming the type) for an unknown name.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name, const nlohmann::json& fields);
    static bool IsRegistered(std::string_view name);
};

}  // namespace engine
