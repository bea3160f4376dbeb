/*
 * Makes the intro's classes and their methods reachable by the strings that content uses.
 * Components and the one animator state behaviour are registered under their type names first,
 * then the methods that animation events and buttons call are bound to message names. Renaming a
 * C++ method does no harm as long as its string here stays the same; changing a string breaks the
 * content that uses it.
 */
#include "game/characters/IntroTypes.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reflect/Registration.h"
#include "game/characters/AnimationEvent.h"
#include "game/characters/BridgeAnimationEvent.h"
#include "game/characters/CustomCameraCall.h"
#include "game/characters/IntroController.h"
#include "game/characters/PlayerIntro.h"
#include "game/characters/Tentacle.h"
#include "game/characters/TentacleDeco.h"

using namespace engine;

void RegisterIntroTypes() {
    RegisterComponent<IntroController>("IntroController");
    RegisterComponent<CustomCameraCall>("CustomCameraCall");
    RegisterComponent<Tentacle>("Tentacle");
    RegisterComponent<TentacleDeco>("TentacleDeco");
    RegisterComponent<BridgeAnimationEvent>("BridgeAnimationEvent");
    RegisterComponent<AnimationEvent>("AnimationEvent");
    // PlayerIntro goes to the state machine registry, not the component one, because it belongs to
    // an animator state and not to a scene object.
    StateMachineBehaviours::Register<PlayerIntro>("PlayerIntro");

    TypeRegistry& reg = TypeRegistry::Get();
    reg.Message<IntroController>("IntroSeq_tentacleAttack", &IntroController::IntroSeq_tentacleAttack);
    reg.Message<IntroController>("BoatDestoryParticle", &IntroController::BoatDestoryParticle);
    reg.Message<IntroController>("PlayerFalling", &IntroController::PlayerFalling);
    reg.Message<IntroController>("PlayerWaterSplash", &IntroController::PlayerWaterSplash);
    reg.Message<IntroController>("ChestWaterSplash", &IntroController::ChestWaterSplash);
    reg.Message<IntroController>("Tentacle_Grip_Chest", &IntroController::Tentacle_Grip_Chest);
    reg.Message<IntroController>("ChangeChestParent", &IntroController::ChangeChestParent);
    // ChangeCamera is the IntroController step that takes an argument, the camera's tag; the
    // caller has to supply it with the message.
    reg.Message<IntroController>("ChangeCamera", &IntroController::ChangeCamera);
    reg.Message<IntroController>("ChangeScene", &IntroController::ChangeScene);
    reg.Message<IntroController>("SkipIntro", &IntroController::SkipIntro);
    reg.Message<CustomCameraCall>("CameraCall", &CustomCameraCall::CameraCall);
    reg.Message<BridgeAnimationEvent>("FallParticle", &BridgeAnimationEvent::FallParticle);
    reg.Message<AnimationEvent>("Trigger", &AnimationEvent::Trigger);
}
