/*
 * Wires the live characters into the engine at start-up. One function binds classes to names:
 * components, assets, animation state hooks, and the methods that animation events call by string.
 * Another queues the item manager's initialisation for after the first scene, and the last fills
 * two callbacks through which the records and the screens reach the hero. The callbacks look the
 * hero up at each call, so they keep working when the hero object is replaced.
 */
#include "game/characters/CharacterGameTypes.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/content/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reflect/Registration.h"
#include "game/characters/AiStateHooks.h"
#include "game/characters/AnimationEventSender.h"
#include "game/characters/BodyAim.h"
#include "game/characters/EnemyAttackDetector.h"
#include "game/characters/FaceAnimation.h"
#include "game/characters/IntroTypes.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/Companion.h"
#include "game/characters/CompanionDatas.h"
#include "game/characters/CompanionEquipment.h"
#include "game/characters/CompanionSpawnBeacon.h"
#include "game/characters/CompanionSwingAnimation.h"
#include "game/characters/DieAnimation.h"
#include "game/characters/Enemy.h"
#include "game/characters/Ent.h"
#include "game/characters/IronSpirit.h"
#include "game/characters/FixedTouchField.h"
#include "game/characters/ItemManager.h"
#include "game/characters/NPCBeacon.h"
#include "game/characters/NpcGroup.h"
#include "game/characters/ObjectDetector.h"
#include "game/characters/ObtainableEquipment.h"
#include "game/characters/ObtainableItem.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/PlayerEquipment.h"
#include "game/characters/PlayerObjectDetector.h"
#include "game/characters/SwingAnimation.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerMovement.h"
#include "game/records/RecordSeams.h"
#include "game/ui/PlayerDummy.h"
#include "game/ui/SceneDump.h"
#include "game/ui/UIHooks.h"
#include "game/characters/PlayerSkin.h"
#include "game/ui/UiGameTypes.h"

using namespace engine;

void RegisterCharacterGameTypes() {
    // Content assets and UI types come first, followed by the components of the characters.
    RegisterCharacterTypes();
    RegisterUiGameTypes();
    RegisterComponent<NPCObject>("NPCObject");
    // The second argument is the base class. Bases stand above their derived types here:
    // NPCObject, then NPC, then Enemy, then Ent and IronSpirit.
    RegisterComponent<NPC, NPCObject>("NPC");
    RegisterComponent<Enemy, NPC>("Enemy");
    RegisterComponent<Ent, Enemy>("Ent");
    RegisterComponent<IronSpirit, Enemy>("IronSpirit");
    RegisterComponent<Companion, NPC>("Companion");
    RegisterComponent<NPCBeacon>("NPCBeacon");
    RegisterComponent<NpcGroup>("NpcGroup");
    RegisterComponent<Player, NPCObject>("Player");
    RegisterComponent<PlayerManager>("PlayerManager");
    RegisterComponent<PlayerMovement>("PlayerMovement");
    RegisterComponent<PlayerAttack>("PlayerAttack");
    RegisterComponent<FixedTouchField>("FixedTouchField");
    RegisterComponent<ObjectDetector>("ObjectDetector");
    RegisterComponent<AnimationEventSender>("AnimationEventSender");
    RegisterComponent<PlayerDummy>("PlayerDummy");
    RegisterComponent<PlayerSkin>("PlayerSkin");
    RegisterComponent<ObtainableItem>("ObtainableItem");
    RegisterComponent<ObtainableEquipment>("ObtainableEquipment");
    RegisterComponent<PlayerEquipment>("PlayerEquipment");
    RegisterComponent<PlayerObjectDetector, ObjectDetector>("PlayerObjectDetector");
    // State hooks are not components, so they go to the StateMachineBehaviours registry under the
    // name of the class.
    StateMachineBehaviours::Register<SwingAnimation>("SwingAnimation");
    RegisterComponent<EnemyAttackDetector, ObjectDetector>("EnemyAttackDetector");
    RegisterComponent<FaceAnimation>("FaceAnimation");
    RegisterComponent<CompanionEquipment>("CompanionEquipment");
    RegisterComponent<CompanionSpawnBeacon>("CompanionSpawnBeacon");
    RegisterAsset<CompanionDatas>("CompanionDatas");
    StateMachineBehaviours::Register<CompanionSwingAnimation>("CompanionSwingAnimation");
    RegisterComponent<BodyAim>("BodyAim");
    StateMachineBehaviours::Register<EnemyAttack>("EnemyAttack");
    StateMachineBehaviours::Register<ChangeRigWeight>("ChangeRigWeight");
    StateMachineBehaviours::Register<Sleep>("Sleep");
    // Adds the worn equipment to an object's entry in the scene dump. The key is written only when
    // the object has a PlayerEquipment that holds something; otherwise it is left out, not set to
    // null. Type is written as its enumerator's name.
    AddSceneDumpExtra("equipment", [](const SceneObject& o, nlohmann::ordered_json& j) {
        if (auto* holder = o.GetComponent<PlayerEquipment>())
            if (const Equipment* e = holder->GetEquipment()) j["equipment"] = {{"ID", e->ID}, {"Type", std::string(EnumToName(e->Type))}, {"Tier", e->Tier}};
    });
    StateMachineBehaviours::Register<DieAnimation>("DieAnimation");

    TypeRegistry& reg = TypeRegistry::Get();
    // Each row binds the string carried by an animation event to a member function. Renaming a
    // method in code is harmless as long as the string stays, but changing the string cuts off the
    // animations that send it.
    reg.Message<NPC>("AfterDieAnimation", &NPC::AfterDieAnimation);
    reg.Message<NPC>("TrailEmit", &NPC::TrailEmit);
    reg.Message<NPC>("TrailStop", &NPC::TrailStop);
    reg.Message<NPC>("footstep1", &NPC::footstep1);
    reg.Message<NPC>("footstep2", &NPC::footstep2);
    // PlayerAttack is registered without NPC as its base, so it needs footstep rows of its own
    // under the same two names.
    reg.Message<PlayerAttack>("footstep1", &PlayerAttack::footstep1);
    reg.Message<PlayerAttack>("footstep2", &PlayerAttack::footstep2);
    reg.Message<AnimationEventSender>("AttackTriggerOn", &AnimationEventSender::AttackTriggerOn);
    reg.Message<AnimationEventSender>("AttackTriggerOff", &AnimationEventSender::AttackTriggerOff);
    // Unlike its neighbours, this handler takes the event's string argument, which it passes on to
    // the controller as the event name.
    reg.Message<AnimationEventSender>("SendCustomEvent", &AnimationEventSender::SendCustomEvent);
    // The boss's attacks, reached from its animation events by name.
    reg.Message<Ent>("GroundSlam", &Ent::GroundSlam);
    reg.Message<Ent>("ShardRock", &Ent::ShardRock);
    reg.Message<Ent>("FootStamp", &Ent::FootStamp);
    reg.Message<Ent>("R_ColliderOn", &Ent::R_ColliderOn);
    reg.Message<Ent>("L_ColliderOn", &Ent::L_ColliderOn);

    RegisterIntroTypes();
}

void RegisterCharacterLoadHooks() {
    // The text is a label for the hook; the function pointer is what gets run.
    LoadHooks::Add(LoadHook::AfterFirstSceneLoaded, &ItemManager::LoadInit, "ItemManager.LoadInit");
}

void InstallCharacterLinks() {
    // Stored as a callback so that the records need not include the Player class. InstanceExist is
    // asked before Instance, and a manager without a hero is accepted too, so hunger spent at such
    // a time is simply dropped.
    RecordSeams::consumeHunger = [](int amount) {
        if (!PlayerManager::InstanceExist()) return;
        if (Player* hero = PlayerManager::Instance()->player()) hero->ConsumeHunger(amount);
    };
    // Same guards as above: with no manager or no hero, the revive request does nothing.
    UIHooks::reviveHero = [] {
        if (!PlayerManager::InstanceExist()) return;
        if (Player* hero = PlayerManager::Instance()->player()) hero->Revive();
    };
}
