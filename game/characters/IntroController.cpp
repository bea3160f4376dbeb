/*
 * Runs the opening cut-scene as a set of small steps, each called by name, that fire an animator
 * trigger, play a particle system, move the chest or switch cameras. A step whose reference is
 * empty logs the field or changes nothing, so the sequence goes on. Both the skip button and the
 * last step go through ChangeScene, where sceneChanging lets only the first call start the load.
 */
#include "game/characters/IntroController.h"

#include "engine/content/Instantiate.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/TaskUtil.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/ui/UIScreenFade.h"
#include "game/ui/UITemplate.h"

using namespace engine;

void IntroController::Start() {
    // The delay is tied to this component, and the button is looked up when it ends, so one that
    // has gone by then is passed over.
    TaskUtil::TaskDelay(this, SKIP_SHOW_DELAY, [this] {
        if (Button* b = skipBtn.Get()) b->GetSceneObject()->SetActive(true);
    });
}

// The field name is passed only for the log, so that an empty reference can be found in the scene.
void IntroController::Trigger(Animator* a, const char* trigger, const char* field) {
    if (!a) {
        Log::Error("IntroController: no animator in '{}'; \"{}\" is not played", field, trigger);
        return;
    }
    a->SetTrigger(trigger);
}

void IntroController::Play(ParticleSystem* p, const char* field) {
    if (!p) {
        Log::Error("IntroController: no particle system in '{}'", field);
        return;
    }
    p->Play();
}

void IntroController::IntroSeq_tentacleAttack() { Trigger(tentacle1.Get(), "Attack", "tentacle1"); }
void IntroController::BoatDestoryParticle() { Play(boatDestoryParticle.Get(), "boatDestoryParticle"); }
void IntroController::PlayerFalling() { Trigger(player.Get(), "Falling", "player"); }
void IntroController::PlayerWaterSplash() { Play(waterSplashParticle.Get(), "waterSplashParticle"); }
void IntroController::ChestWaterSplash() { Play(chest_waterSplashParticle.Get(), "chest_waterSplashParticle"); }
void IntroController::Tentacle_Grip_Chest() { Trigger(tentacle3.Get(), "GripChest", "tentacle3"); }

void IntroController::ChangeChestParent() {
    Transform* c = chest.Get();
    Transform* end = tentacleEnd.Get();
    if (!c || !end) {
        // The message names the chest first when both are missing.
        Log::Error("IntroController: no {}; the chest stays where it is", c ? "tentacleEnd" : "chest");
        return;
    }
    // Once parented, the chest follows the tentacle's end as that is animated.
    c->SetParent(end);
}

void IntroController::ChangeCamera(const std::string& tag) {
    auto it = cameraDic.find(tag);
    VirtualCamera* next = it != cameraDic.end() ? it->second.Get() : nullptr;
    if (!next) return;
    // The old camera is lowered before the new one is raised. If the tag names the camera that is
    // already current, it goes to 9 and then back to 10, so it stays live.
    if (VirtualCamera* cur = currentCamera.Get()) cur->priority = 9;
    currentCamera = Ref<VirtualCamera>(next);
    next->priority = 10;
}

void IntroController::ChangeScene() {
    // The skip and the animation's own last step both end here; "Game" loads once.
    if (sceneChanging) return;
    // Set before anything is made, so a second request during the fade returns at once.
    sceneChanging = true;
    auto load = [] { SceneManager::Get().LoadSceneAsync(kNextScene); };
    // Each way the fade can fail, from a missing template to a missing component, still ends in
    // load, so the player is never left in the intro.
    Template* t = ui_template::Find(kFadePath, "IntroController.ChangeScene");
    SceneObject* made = t ? Instantiate(t, ui.Get()) : nullptr;
    UIScreenFade* fade = made ? made->GetComponent<UIScreenFade>() : nullptr;
    if (!fade) {
        // An object without the fade component is removed at once, as nothing else would take it
        // off the screen.
        if (made) GetWorld().DestroyImmediate(made);
        if (t) Log::Error("IntroController: '{}' has no UIScreenFade; \"{}\" loads without the fade", kFadePath, kNextScene);
        load();
        return;
    }
    // The load is handed to the fade as its callback, so it is not started from here.
    fade->Hide(load, false);
}

void IntroController::SkipIntro() {
    AnalyticsManager::Instance()->GameEvent(AnalyticsGameEventType::UI, "Intro Skip", true);
    if (Button* b = skipBtn.Get()) b->GetSceneObject()->SetActive(false);
    ChangeScene();
}
