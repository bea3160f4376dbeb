#include "game/foundation/Singleton.h"

using namespace engine;

SceneObject* SingletonParent::Parent() {
    if (SceneObject* p = parent.Get(); p && !p->IsDestroying()) return p;
    World& world = World::Current();
    SceneObject* host = world.CreateObject("Singleton");
    world.DontDestroyOnLoad(host);
    parent = Ref<SceneObject>(host);
    return host;
}
