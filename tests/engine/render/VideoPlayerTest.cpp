/*
 * Plays a one-second clip in simulated time and checks when playback ends, how often the end is
 * reported and that an inactive object can't play.
 */
#include <gtest/gtest.h>

#include "engine/render/VideoPlayer.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

using VideoPlayerTest = testing_support::WorldTest;

TEST_F(VideoPlayerTest, PlaysToTheEndAndReportsIt) {
    VideoClip film;
    film.length = 1.f;
    SceneObject* o = world.CreateObject("Intro Video");
    auto* player = o->AddComponent<VideoPlayer>();
    EXPECT_FALSE(player->IsPlaying());  // nothing to play on awake
    player->SetClip(&film);
    int ends = 0;
    player->loopPointReached.AddListener([&](VideoPlayer* p) { ends++; });
    player->Play();
    // At 60 frames per second the clip is still running after 59 frames and over by 61.
    Frames(59);
    EXPECT_TRUE(player->IsPlaying());
    Frames(2);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(ends, 1);

    player->isLooping = true;
    player->Play();
    Seconds(2.05f);
    EXPECT_TRUE(player->IsPlaying());
    // Looping reports each pass: the ends at 1 s and 2 s add two to the one from the first run.
    EXPECT_EQ(ends, 3);

    o->SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
}
