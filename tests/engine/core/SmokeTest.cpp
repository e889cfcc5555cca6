#include <gtest/gtest.h>
#include "engine/core/World.h"
TEST(Smoke, WorldSteps) { engine::World w; w.Step(0.016f); EXPECT_EQ(w.frameCount(), 1); }
