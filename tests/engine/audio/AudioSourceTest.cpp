/*
 * Runs audio sources inside a simulated world and checks their playing state, playback time and
 * loudness. The fixture gives each test one object with a source and a half-second clip; a test
 * starts the source, advances the world with Frames and reads the state back. Listener volume and
 * time scale are set through static calls and so outlive a test: the fixture resets the listener
 * afterwards, and the test that changes the time scale puts it back itself.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class AudioSourceTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // Half a second is 30 frames at the 60 per second that the expected times below assume.
        clip.length = 0.5f;
        object = world.CreateObject("SFX");
        source = object->AddComponent<AudioSource>();
        source->SetClip(&clip);
    }
    void TearDown() override { AudioListener::Reset(); }
    AudioClip clip;
    SceneObject* object = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, PlaysForTheClipLengthThenStops) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Frames(29);  // 0.483 s
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), 29.f / 60.f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlayCount(), 1);
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndTimeScaleDoesNotPauseSound) {
    source->loop = true;
    source->Play();
    Time::SetTimeScale(0);
    Frames(40);
    EXPECT_TRUE(source->IsPlaying());
    // 40 frames are 0.667 s, past the 0.5 s clip, so the time wraps to 0.167 s even though the
    // time scale is 0.
    EXPECT_NEAR(source->GetTime(), 40.f / 60.f - 0.5f, 1e-4f);
    Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, PitchChangesTheRate) {
    source->pitch = 2.f;
    source->Play();
    // 15 frames are 0.25 s, which at double pitch uses up the whole 0.5 s clip.
    Frames(15);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayIsRefusedWhileInactive) {
    source->playOnAwake = false;
    source->Play();
    Frames(5);
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetTime(), 0.f);
    // A refused Play is dropped, not kept for later: with playOnAwake off, switching the object on
    // again leaves the source silent.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    object->SetActive(true);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndWithoutAClip) {
    SceneObject* music = world.CreateObject("BGM");
    // Switched off first, so that the source already has its clip when activation wakes it.
    music->SetActive(false);
    auto* bgm = music->AddComponent<AudioSource>();
    bgm->SetClip(&clip);
    music->SetActive(true);
    EXPECT_TRUE(bgm->IsPlaying());

    auto* empty = world.CreateObject("Empty")->AddComponent<AudioSource>();
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying());
    {
        AudioClip gone;
        gone.length = 5;
        empty->SetClip(&gone);
        empty->Play();
        EXPECT_TRUE(empty->IsPlaying());
    }
    // The clip was destroyed with the block above. It was 5 s long, so stopping after one frame
    // comes from losing the clip, not from reaching its end.
    Frames(1);
    EXPECT_FALSE(empty->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeThroughListenerAndMixerGroup) {
    AudioMixerGroup group;
    group.volume = 0.5f;
    source->volume = 0.8f;
    source->SetOutput(&group);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.4f);
    AudioListener::SetVolume(0);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.f);
    AudioListener::SetVolume(3);
    // Volume is clamped to 1. With the listener loud again, the zero below can only come from
    // mute.
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(), 1.f);
    source->mute = true;
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.f);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClip) {
    AudioClip hit;
    hit.length = 0.1f;
    source->PlayOneShot(&hit);
    source->PlayOneShot(&hit);
    EXPECT_EQ(source->OneShotsPlaying(), 2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetClip(), &clip);
    // 7 frames are 0.117 s, just past the 0.1 s of each hit.
    Frames(7);
    EXPECT_EQ(source->OneShotsPlaying(), 0);
}
