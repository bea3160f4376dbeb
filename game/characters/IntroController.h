#pragma once
// The opening cut-scene of the scene "Intro": the steps its animation calls by name (the
// tentacles' attack, the wreck, the fall, the splashes, the chest carried away, the camera
// cuts), the skip button offered from 1.5 s on, and the fade into "Game". The scene changes
// once, whether the skip or the animation's last step asks first.
#include <map>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"

class IntroController : public engine::Behaviour {
public:
    static constexpr float SKIP_SHOW_DELAY = 1.5f;
    static constexpr const char* kFadePath = "UI/Screen Fade";
    static constexpr const char* kNextScene = "Game";

    engine::Ref<engine::Animator> tentacle1, tentacle3;
    engine::Ref<engine::Animator> player;
    engine::Ref<engine::ParticleSystem> boatDestoryParticle, waterSplashParticle, chest_waterSplashParticle;
    engine::Ref<engine::Transform> chest, tentacleEnd;
    engine::Ref<engine::VirtualCamera> currentCamera;
    engine::Ref<engine::Transform> ui;
    engine::Ref<engine::Button> skipBtn;
    std::map<std::string, engine::Ref<engine::VirtualCamera>> cameraDic;

    template <class A>
    void Fields(A& a) {
        a("tentacle1", tentacle1)("tentacle3", tentacle3)("player", player)("boatDestoryParticle", boatDestoryParticle)(
            "waterSplashParticle", waterSplashParticle)("chest_waterSplashParticle", chest_waterSplashParticle)(
            "chest", chest)("tentacleEnd", tentacleEnd)("currentCamera", currentCamera)("ui", ui)("skipBtn", skipBtn)(
            "cameraDic", cameraDic);
    }

    // Offers the skip button after SKIP_SHOW_DELAY.
    void Start() override;

    // ---- the cut-scene's steps ----
    void IntroSeq_tentacleAttack();
    void BoatDestoryParticle();
    void PlayerFalling();
    void PlayerWaterSplash();
    void ChestWaterSplash();
    void Tentacle_Grip_Chest();
    void ChangeChestParent();
    // The camera under `tag` in cameraDic becomes the live one; an unknown tag changes nothing.
    void ChangeCamera(const std::string& tag);
    // Covers the screen with "UI/Screen Fade" under `ui`, then loads "Game". Only the first
    // call does anything.
    void ChangeScene();
    // The skip button: "Intro Skip", the button hidden, ChangeScene.
    void SkipIntro();

    bool IsChangingScene() const { return sceneChanging; }

private:
    static void Trigger(engine::Animator* a, const char* trigger, const char* field);
    static void Play(engine::ParticleSystem* p, const char* field);
    bool sceneChanging = false;
};
