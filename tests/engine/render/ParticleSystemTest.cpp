/*
 * Checks when a ParticleSystem plays, emits and still has living particles. Playing depends on the
 * object being active in the hierarchy, and Play, Stop and Clear reach down to nested systems by
 * default. The tests use immediate calls for state changes and simulated seconds where duration
 * and lifetime matter.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

using ParticleSystemTest = testing_support::WorldTest;

TEST_F(ParticleSystemTest, PlayOnAwakeStartsEachTimeTheObjectBecomesActive) {
    SceneObject* o = world.CreateObject("Sleep Particle");
    auto* ps = o->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->IsPlaying());
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    o->SetActive(false);
    EXPECT_FALSE(ps->IsPlaying());
    // An explicit Stop doesn't outlast the object's next activation; play on awake starts the
    // system again.
    o->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());

    SceneObject* q = world.CreateObject("Manual");
    // The object is switched off first because adding the component to an active object starts it
    // at once, before playOnAwake could be cleared.
    q->SetActive(false);
    auto* manual = q->AddComponent<ParticleSystem>();
    manual->main.playOnAwake = false;
    q->SetActive(true);
    EXPECT_FALSE(manual->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayDoesNothingWhileInactiveInTheHierarchy) {
    SceneObject* parent = world.CreateObject("Effect Root");
    SceneObject* child = world.CreateObject("Effect", parent->GetTransform());
    auto* ps = child->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    // The child's own active flag stays on; its parent being off is enough to refuse the Play.
    parent->SetActive(false);
    ps->Play();
    EXPECT_FALSE(ps->IsPlaying());
    parent->SetActive(true);
    EXPECT_FALSE(ps->IsPlaying());  // the refused play is not remembered
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    parent->SetActive(false);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, NestedSystemsFollowTheParentUnlessAskedOtherwise) {
    SceneObject* root = world.CreateObject("Hit");
    auto* top = root->AddComponent<ParticleSystem>();
    auto* spark = world.CreateObject("Spark", root->GetTransform())->AddComponent<ParticleSystem>();
    SceneObject* offObj = world.CreateObject("Off", root->GetTransform());
    auto* off = offObj->AddComponent<ParticleSystem>();
    for (auto* p : {top, spark, off}) p->main.playOnAwake = false;
    // The systems started playing when they were added, so clearing playOnAwake came too late to
    // prevent that and they have to be stopped here.
    top->Stop(true, true);
    offObj->SetActive(false);

    top->Play(false);
    EXPECT_TRUE(top->IsPlaying());
    EXPECT_FALSE(spark->IsPlaying());
    // The parent is already playing, yet the call still has to reach the child. The system on the
    // inactive object is passed over.
    top->Play();
    EXPECT_TRUE(spark->IsPlaying());
    EXPECT_FALSE(off->IsPlaying());
    top->Stop();
    EXPECT_FALSE(top->IsPlaying());
    EXPECT_FALSE(spark->IsPlaying());
    EXPECT_TRUE(spark->IsAlive());  // particles already out live on
    top->Clear();
    EXPECT_FALSE(spark->IsAlive());
}

TEST_F(ParticleSystemTest, OneShotPlaysForItsDurationThenItsParticlesLifetime) {
    auto* ps = world.CreateObject("Dust")->AddComponent<ParticleSystem>();
    // The system began on its own when added; it is stopped so that the settings below apply from
    // a fresh Play.
    ps->Stop(true, true);
    ps->main.loop = false;
    ps->main.duration = 1.f;
    ps->main.startLifetime = 0.5f;
    ps->Play();
    Seconds(0.9f);
    EXPECT_TRUE(ps->IsEmitting());
    Seconds(0.2f);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());
    // Emission ends at 1 s and the last particles live 0.5 s longer, until 1.5 s. The checks fall
    // at 0.9, 1.1 and 1.55 s, on either side of both limits.
    Seconds(0.45f);
    EXPECT_FALSE(ps->IsPlaying());

    ps->main.loop = true;
    ps->Play();
    Seconds(3.3f);
    EXPECT_TRUE(ps->IsPlaying());
    // The time wraps at each loop: 3.3 s into a 1 s duration it reads about 0.3.
    EXPECT_LT(ps->GetTime(), 1.f);
}
