/*
 * Keeps a table from type name to factory and makes state hooks from it. A type must be added
 * before Create() is asked for it.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
std::unordered_map<std::string, StateMachineBehaviours::Factory, StringHash, std::equal_to<>>& Table() {
    // Built on the first call, so static initialisers in other files can register types in any
    // order.
    static std::unordered_map<std::string, StateMachineBehaviours::Factory, StringHash, std::equal_to<>> table;
    return table;
}
}  // namespace

// Adding a name again replaces its factory.
void StateMachineBehaviours::Add(std::string_view name, Factory f) { Table()[std::string(name)] = std::move(f); }

bool StateMachineBehaviours::IsRegistered(std::string_view name) { return Table().find(name) != Table().end(); }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviours::Create(std::string_view name, const nlohmann::json& fields) {
    auto it = Table().find(name);
    if (it == Table().end()) {
        Log::Error("Animator: no state hook type named '{}'", name);
        return nullptr;
    }
    // A factory that throws a std::exception costs only this hook: the caller gets nullptr, as for
    // an unknown name.
    try {
        return it->second(fields.is_null() ? nlohmann::json::object() : fields);
    } catch (const std::exception& e) {
        Log::Error("Animator: state hook '{}' could not be made: {}", name, e.what());
        return nullptr;
    }
}

}  // namespace engine
