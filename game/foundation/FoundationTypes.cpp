/*
 * Fills the engine's type registry and the list of load hooks. RegisterFoundationTypes brings in
 * the engine layers first and then adds the game's own components, so a caller needs no separate
 * call for the engine types. RegisterFoundationLoadHooks is independent of it and queues the
 * LoadInit functions of five managers to run once the first scene has loaded. Those five are
 * absent from the component list.
 */
#include "game/foundation/FoundationTypes.h"

#include "engine/core/World.h"
#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Registration.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "game/foundation/GameObserver.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/HapticManager.h"
#include "game/foundation/IntervalManager.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/MaterialManager.h"
#include "game/foundation/MultipleTargetButton.h"
#include "game/foundation/TriggerEvent.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/PlacedTemplate.h"
#include "game/foundation/ResourceManager.h"

using namespace engine;

void RegisterEngineTypes() {
    RegisterCoreTypes();
    RegisterContentTypes();
    RegisterPhysicsTypes();
    RegisterNavTypes();
    RegisterRenderTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterUiTypes();
    // The navigation layer names its types without their field lists (it stands below the
    // field archives); content sets agents' and ground sources' fields, so list them here.
    RegisterComponent<NavMeshSource, Component>("NavMeshSource");
    // The second template argument names the parent class of the registered type. Keep it in step
    // with the class declaration.
    RegisterComponent<NavMeshAgent, Behaviour>("NavMeshAgent");
    RegisterComponent<NavMeshObstacle, Behaviour>("NavMeshObstacle");
}

void RegisterFoundationTypes() {
    // Engine types go in before the components built on them: MultipleTargetButton below names the
    // engine's Button as its parent.
    RegisterEngineTypes();
    RegisterComponent<ObjectPool>("ObjectPool");
    // Content does not have to place this one: ObjectPool adds it at run time to the objects it
    // makes.
    RegisterComponent<ObjectPoolTag>("ObjectPoolTag");
    RegisterComponent<TriggerEvent>("TriggerEvent");
    RegisterComponent<SoundManager>("SoundManager");
    RegisterComponent<SoundBGM>("SoundBGM");
    RegisterComponent<CameraManager>("CameraManager");
    RegisterComponent<PlacedTemplate>("PlacedTemplate");
    RegisterComponent<TargetGraphic>("TargetGraphic");
    RegisterComponent<MultipleTargetButton, Button>("MultipleTargetButton");
}

void RegisterFoundationLoadHooks() {
    // The string is a label for the hook; the function pointer is what gets called.
    // GameObserver::LoadInit simply asks for the instance, which brings the bus into being.
    LoadHooks::Add(LoadHook::AfterFirstSceneLoaded, &GameObserver::LoadInit, "GameObserver.LoadInit");
    LoadHooks::Add(LoadHook::AfterFirstSceneLoaded, &ResourceManager::LoadInit, "ResourceManager.LoadInit");
    LoadHooks::Add(LoadHook::AfterFirstSceneLoaded, &IntervalManager::LoadInit, "IntervalManager.LoadInit");
    LoadHooks::Add(LoadHook::AfterFirstSceneLoaded, &MaterialManager::LoadInit, "MaterialManager.LoadInit");
    LoadHooks::Add(LoadHook::AfterFirstSceneLoaded, &HapticManager::LoadInit, "HapticManager.LoadInit");
}
