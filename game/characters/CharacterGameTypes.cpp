#include "game/characters/CharacterGameTypes.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/content/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reflect/Registration.h"
#include "game/characters/AnimationEventSender.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/Companion.h"
#include "game/characters/DieAnimation.h"
#include "game/characters/Enemy.h"
#include "game/characters/FixedTouchField.h"
#include "game/characters/ItemManager.h"
#include "game/characters/NPCBeacon.h"
#include "game/characters/NpcGroup.h"
#include "game/characters/ObjectDetector.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerMovement.h"
#include "game/records/RecordSeams.h"
#include "game/ui/PlayerDummy.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UiGameTypes.h"

using namespace engine;

void RegisterCharacterGameTypes() {
    RegisterCharacterTypes();
    RegisterUiGameTypes();
    RegisterComponent<NPCObject>("NPCObject");
    RegisterComponent<NPC, NPCObject>("NPC");
    RegisterComponent<Enemy, NPC>("Enemy");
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
    StateMachineBehaviours::Register<DieAnimation>("DieAnimation");

    TypeRegistry& reg = TypeRegistry::Get();
    reg.Message<NPC>("AfterDieAnimation", &NPC::AfterDieAnimation);
    reg.Message<NPC>("TrailEmit", &NPC::TrailEmit);
    reg.Message<NPC>("TrailStop", &NPC::TrailStop);
    reg.Message<NPC>("footstep1", &NPC::footstep1);
    reg.Message<NPC>("footstep2", &NPC::footstep2);
    reg.Message<AnimationEventSender>("AttackTriggerOn", &AnimationEventSender::AttackTriggerOn);
    reg.Message<AnimationEventSender>("AttackTriggerOff", &AnimationEventSender::AttackTriggerOff);
    reg.Message<AnimationEventSender>("SendCustomEvent", &AnimationEventSender::SendCustomEvent);
}

void RegisterCharacterLoadHooks() {
    LoadHooks::Add(LoadHook::AfterFirstSceneLoaded, &ItemManager::LoadInit, "ItemManager.LoadInit");
}

void InstallCharacterLinks() {
    RecordSeams::consumeHunger = [](int amount) {
        if (!PlayerManager::InstanceExist()) return;
        if (Player* hero = PlayerManager::Instance()->player()) hero->ConsumeHunger(amount);
    };
    UIHooks::reviveHero = [] {
        if (!PlayerManager::InstanceExist()) return;
        if (Player* hero = PlayerManager::Instance()->player()) hero->Revive();
    };
}
