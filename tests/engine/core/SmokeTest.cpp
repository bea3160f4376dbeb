/*
 * Runs a single frame in the fixture's world, without assertions.
 */
#include "tests/support/WorldFixture.h"
using testing_support::WorldTest;
TEST_F(WorldTest, Smoke) { Frames(1); }
