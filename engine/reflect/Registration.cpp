#include "engine/reflect/Registration.h"

#include "engine/core/Transform.h"

namespace engine {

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
