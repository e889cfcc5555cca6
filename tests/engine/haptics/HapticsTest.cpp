/*
 * Checks that haptic impulses are recorded with their kind and frame while no device is set, and
 * go to the device once there is one.
 */
#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

class FakeDevice : public IHapticDevice {
public:
    explicit FakeDevice(std::vector<HapticKind>& sink) : _sink(sink) {}
    void Impulse(HapticKind kind) override { _sink.push_back(kind); }

private:
    // Refers to the test's own vector, since the test gives the device away and still has to read
    // what it felt.
    std::vector<HapticKind>& _sink;
};

TEST(Haptics, RecordsWithoutADeviceAndForwardsWithOne) {
    testing_support::TestWorld tw;
    auto& haptics = tw.world().Service<Haptics>();
    tw.Step(2);
    haptics.Impulse(HapticKind::Light);
    haptics.Impulse(HapticKind::Heavy);
    ASSERT_EQ(haptics.recorder().entries().size(), 2u);
    EXPECT_EQ(haptics.recorder().entries()[0].kind, HapticKind::Light);
    EXPECT_EQ(haptics.recorder().entries()[1].frame, 2);
    EXPECT_EQ(haptics.recorder().Count(HapticKind::Heavy), 1u);

    std::vector<HapticKind> felt;
    haptics.SetDevice(std::make_unique<FakeDevice>(felt));
    haptics.Impulse(HapticKind::Medium);
    EXPECT_EQ(felt, std::vector<HapticKind>{HapticKind::Medium});
    // Still 2: the Medium impulse went to the device and left no entry.
    EXPECT_EQ(haptics.recorder().entries().size(), 2u);
}

}  // namespace
