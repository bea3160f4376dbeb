/*
 * Tests sound effects, music and vibration with clips made in memory and a test haptics service.
 * The sound manager lends an idle audio source to each effect and takes it back when the clip is
 * over, so the tests judge playback by counting idle sources. The two option flags in the fixture
 * stand for the player's sound and haptics settings and can be flipped in the middle of a test.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/foundation/HapticManager.h"
#include "game/foundation/PlayerOptions.h"
#include "game/foundation/SoundManager.h"
#include "services/haptics/TestHaptics.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {
struct SoundTest : testing_support::WorldTest {
    SoundManager* sound = nullptr;
    AudioClip hit;
    bool soundsOn = true, hapticsOn = true;

    void SetUp() override {
        // The readers capture this fixture, so TearDown has to remove them before it is destroyed.
        PlayerOptions::SetReaders([this] { return soundsOn; }, [this] { return hapticsOn; });
        hit.length = 0.5f;
        // Music hangs under the main camera, so one has to exist in each scene.
        MainCamera();
        SceneObject* o = world.CreateObjectUnwoken("Sound", nullptr);
        auto* s = static_cast<SoundManager*>(o->AddComponent(std::make_unique<SoundManager>(), 0));
        s->soundDatas = {{Ref<AudioClip>(&hit), "Axe Hit", "g1"}, {Ref<AudioClip>(&hit), "Item Pickup", "g2"}};
        world.Wake(o);
        sound = s;
    }
    void TearDown() override { PlayerOptions::SetReaders(nullptr, nullptr); }
    void MainCamera() {
        SceneObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
    }
};
}  // namespace

TEST_F(SoundTest, EffectsTakePooledSourcesAndGiveThemBackAfterTheClip) {
    EXPECT_EQ(sound->IdleSources(), 20u);
    soundsOn = false;
    sound->PlaySFX("Axe Hit");
    EXPECT_EQ(sound->IdleSources(), 20u);
    soundsOn = true;
    sound->PlaySFX("Nothing");  // not in the catalogue: nothing
    EXPECT_EQ(sound->IdleSources(), 20u);

    // Twenty sources are ready and five more are made on demand. At pitch 1.1 the half second clip
    // ends within 0.6 seconds, and then all 25 are idle.
    for (int i = 0; i < 25; ++i) sound->PlaySFX("Axe Hit", 0.5f, 1.1f);
    EXPECT_EQ(sound->IdleSources(), 0u);
    Seconds(0.6f);
    EXPECT_EQ(sound->IdleSources(), 25u);
}

TEST_F(SoundTest, ExtraSourcesGoWithTheirSceneAndEffectsStillPlay) {
    // Two sources beyond the first twenty are made here. They belong to the scene and go with it,
    // so 21 effects in the next scene find twenty survivors and need one new source.
    for (int i = 0; i < 22; ++i) sound->PlaySFX("Axe Hit");
    Seconds(0.6f);
    EXPECT_EQ(sound->IdleSources(), 22u);
    world.UnloadAllScenes();
    world.SetActiveScene(world.CreateScene("Next"));
    MainCamera();
    for (int i = 0; i < 21; ++i) sound->PlaySFX("Item Pickup", 1.f, 1.f);
    Seconds(0.6f);
    EXPECT_EQ(sound->IdleSources(), 21u);  // the two lost sources were dropped, one new made
}

// The next scene's manager adds only the sounds the first lacks and makes no sources.
TEST_F(SoundTest, ALaterScenesManagerGivesTheFirstTheSoundsItLacks) {
    AudioClip swing, longHit;
    swing.length = 0.5f;
    // Much longer than the first manager's clip of the same name. Had it taken over "Axe Hit", one
    // source would still be busy after 0.6 seconds and the last count would be 19.
    longHit.length = 3.f;
    world.UnloadAllScenes();
    world.SetActiveScene(world.CreateScene("Next"));
    MainCamera();
    SceneObject* o = world.CreateObjectUnwoken("Sound", nullptr);
    auto* later = static_cast<SoundManager*>(o->AddComponent(std::make_unique<SoundManager>(), 0));
    later->soundDatas = {{Ref<AudioClip>(&longHit), "Axe Hit", "g1"}, {Ref<AudioClip>(&swing), "Heavy_Swing", "g3"}};
    world.Wake(o);
    Frames(1);
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_EQ(o->GetComponent<SoundManager>(), nullptr);
    EXPECT_EQ(o->GetTransform()->GetChildCount(), 0) << "no sources of its own";
    EXPECT_EQ(sound->IdleSources(), 20u);
    sound->PlaySFX("Heavy_Swing");
    sound->PlaySFX("Axe Hit");
    EXPECT_EQ(sound->IdleSources(), 18u);
    Seconds(0.6f);
    EXPECT_EQ(sound->IdleSources(), 20u) << "the first manager's clip for \"Axe Hit\" stays";
}

TEST_F(SoundTest, MusicLoopsUnderTheMainCamera) {
    sound->PlayBGM("Axe Hit", 0.8f);
    AudioSource* bgm = sound->GetBGMSource();
    ASSERT_NE(bgm, nullptr);
    EXPECT_TRUE(bgm->loop);
    EXPECT_TRUE(bgm->IsPlaying());
    EXPECT_FLOAT_EQ(bgm->volume, 0.8f);
    EXPECT_EQ(bgm->GetTransform()->GetParent(), Camera::Main()->GetTransform());
    sound->SetBGMVolume(0.2f);
    EXPECT_FLOAT_EQ(bgm->volume, 0.2f);
    sound->StopBGM();
    EXPECT_FALSE(bgm->IsPlaying());
}

TEST_F(SoundTest, VibrationsOfOneKindAreSpacedAndTimeScaleZeroHoldsTheKind) {
    auto haptics = std::make_shared<services::TestHaptics>();
    services::UseHaptics(haptics);
    HapticManager* h = HapticManager::Instance();
    // The second medium impact comes 0.06 seconds after the first and is too early. The light one
    // between them is another kind and passes, so two calls arrive.
    h->Haptic(services::HapticType::MEDIUM_IMPACT);
    Seconds(0.03f);
    h->Haptic(services::HapticType::LIGHT_IMPACT);
    Seconds(0.03f);
    h->Haptic(services::HapticType::MEDIUM_IMPACT);
    EXPECT_EQ(haptics->Calls().size(), 2u);

    // The spacing is measured in game time. At scale zero the first SUCCESS still goes out, but a
    // full real second does not free its kind. After the scale is back to 1, 0.15 seconds are
    // enough.
    world.GetTime().timeScale = 0.f;
    Seconds(0.2f);
    h->Haptic(services::HapticType::SUCCESS);
    Seconds(1.f);
    h->Haptic(services::HapticType::SUCCESS);
    EXPECT_EQ(haptics->Calls().size(), 3u);
    world.GetTime().timeScale = 1.f;
    Seconds(0.15f);
    h->Haptic(services::HapticType::SUCCESS);
    EXPECT_EQ(haptics->Calls().size(), 4u);

    hapticsOn = false;
    Seconds(0.2f);
    h->Haptic(services::HapticType::MEDIUM_IMPACT);
    EXPECT_EQ(haptics->Calls().size(), 4u);
    // Drops the test service, which was installed for the whole process and not just for this
    // world.
    services::UseHaptics(nullptr);
}
