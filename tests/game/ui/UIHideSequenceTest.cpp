// The runner of the hide animations: it steps each playing one by unscaled
// time, and lets go of one as soon as its panel did, never stepping it again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Image.h"
#include "game/ui/UIHideSequence.h"
#include "support/TestWorld.h"
#include "support/UiFixture.h"

namespace {

using namespace engine;
using namespace gumbrawl;

TEST(HideSequenceRunner, StepsPlayingSequencesAndDropsThoseTheirPanelsLetGo) {
    testing_support::TestWorld tw{0.1f};
    RectTransform* root = ui_fixture::MakeCanvas(tw, 1080, 1920);
    Image* kept = ui_fixture::MakeImage(root, "kept", {0, 0}, {100, 100});
    Image* dropped = ui_fixture::MakeImage(root, "dropped", {0, 200}, {100, 100});
    kept->color = dropped->color = {1, 1, 1, 1};
    auto& runner = tw.world().Service<UIHideSequenceRunner>();
    std::shared_ptr<UIHideSequence> keptFade = runner.Create();
    std::shared_ptr<UIHideSequence> droppedFade = runner.Create();
    std::shared_ptr<UIHideSequence> idle = runner.Create();
    keptFade->AddColorTrack(kept, {1, 1, 1, 0}, 1.0f);
    droppedFade->AddColorTrack(dropped, {1, 1, 1, 0}, 1.0f);
    idle->AddInterval(1.0f);
    keptFade->PlayForward();
    droppedFade->PlayForward();

    tw.world().SetTimeScale(0.0f);  // unscaled time drives them
    tw.Step(3);
    EXPECT_NEAR(kept->color.a, 0.7f, 1e-4f);
    EXPECT_NEAR(dropped->color.a, 0.7f, 1e-4f);
    EXPECT_EQ(idle->position(), 0.0f) << "not playing: not stepped";

    droppedFade.reset();  // its panel went: the runner must not step it again
    tw.Step(3);
    EXPECT_NEAR(kept->color.a, 0.4f, 1e-4f);
    EXPECT_NEAR(dropped->color.a, 0.7f, 1e-4f) << "the colour it left";
    // One made after the drop joins and is stepped like the others.
    std::shared_ptr<UIHideSequence> late = runner.Create();
    late->AddColorTrack(dropped, {1, 1, 1, 0.2f}, 0.5f);
    late->PlayForward();
    tw.Step(10);
    EXPECT_NEAR(kept->color.a, 0.0f, 1e-4f);
    EXPECT_NEAR(dropped->color.a, 0.2f, 1e-4f);
    EXPECT_FALSE(keptFade->isPlaying());
}

}  // namespace
