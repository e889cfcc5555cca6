/*
 * Exercises easing components and float receivers on UI objects in a stepped test world. The tests
 * build an element under a canvas, set start and end values, then either start an ease with
 * TryExecute and step the world, or hand a receiver a float directly and read the result. Between
 * them they pin down which inputs are clamped, which may overshoot, and which calls take effect
 * without a step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "libs/easing_utils/EaseFloat.h"
#include "libs/easing_utils/ui/EaseAnchoredPosition.h"
#include "libs/easing_utils/ui/EaseDeltaPosition.h"
#include "libs/easing_utils/ui/FloatToAddSizeDelta.h"
#include "libs/easing_utils/ui/FloatToAnchoredPosition.h"
#include "libs/easing_utils/ui/FloatToGraphicAlpha.h"
#include "libs/easing_utils/ui/FloatToImageAlpha.h"
#include "libs/easing_utils/ui/FloatToImageFill.h"
#include "libs/easing_utils/ui/FloatToSlider.h"
#include "libs/easing_utils/ui/LerpColorByFloat.h"
#include "libs/easing_utils/ui/SliderFiller.h"
#include "support/ExpectErrorLog.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace Tovik::EasingUtils;
using EaseKind = Tovik::EasingUtils::EasingFunction::Ease;

namespace {

class EasingUi : public ::testing::Test {
protected:
    void SetUp() override {
        auto* go = GameObject::Create<RectTransform>("Canvas");
        go->AddComponent<Canvas>();
        canvas = go->transformAs<RectTransform>();
    }
    GameObject* Element(const char* name) {
        auto* go = GameObject::Create<RectTransform>(name, canvas);
        go->transformAs<RectTransform>()->sizeDelta = {200, 100};
        return go;
    }
    testing_support::TestWorld tw;
    RectTransform* canvas = nullptr;
};

TEST_F(EasingUi, AnchoredPositionOvershootsWithBackAndReverseEndsAtStart) {
    auto* go = Element("Panel");
    auto* rt = go->transformAs<RectTransform>();
    // Neither the start nor the end, so the check after the first step proves that the component
    // itself wrote (0, 0) before any TryExecute.
    rt->anchoredPosition = {7, 7};
    tw.world().BeginBuild();
    auto* e = go->AddComponent<EaseAnchoredPosition>();
    e->Setup({0, 0, 0}, {100, 0, 0});
    e->settings.straightFunction = EaseKind::EaseOutBack;
    e->settings.reverseFunction = EaseKind::Linear;
    tw.world().EndBuild();
    tw.Step();
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(0, 0)) << "the first frame puts it at the start";
    e->TryExecute(true);
    float peak = 0;
    while (e->IsRunning()) {
        tw.Step();
        peak = std::max(peak, rt->anchoredPosition.x);
    }
    // Back easing runs past its target before it settles. A peak above 100.5 shows that the
    // position is not clamped on the way, and the half unit keeps rounding error from passing as
    // overshoot.
    EXPECT_GT(peak, 100.5f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 100.0f);
    // Moved by hand away from 100: the reverse run must begin at the current 60 instead of jumping
    // to the end value, and still finish at 0.
    rt->anchoredPosition = {60, 0};
    e->TryExecute(false);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 60.0f);
    tw.StepUntil([&] { return !e->IsRunning(); });
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 0.0f);
}

TEST_F(EasingUi, DeltaPositionMovesFromWhereItIsAndClampsOvershoot) {
    auto* go = Element("Toast");
    auto* rt = go->transformAs<RectTransform>();
    rt->anchoredPosition = {10, 20};
    auto* e = go->AddComponent<EaseDeltaPosition>();
    // The third component has no place in a 2D anchored position: (10, 20) plus (0, 300) gives
    // (10, 320).
    e->_deltaPosition = {0, 300, 5};
    e->settings.straightFunction = EaseKind::EaseOutBack;
    e->TryExecute(true);
    float peak = 0;
    tw.StepUntil([&] {
        peak = std::max(peak, rt->anchoredPosition.y);
        return !e->IsRunning();
    });
    EXPECT_FLOAT_EQ(peak, 320.0f);  // clamped: no overshoot
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(10, 320));
    e->TryExecute(true);  // start taken again: moves on by the delta
    tw.StepUntil([&] { return !e->IsRunning(); });
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(10, 620));

    // Without a rect transform: world x and y, z written as 0.
    auto* plain = GameObject::Create("World");
    plain->transform()->SetPosition({1, 2, 3});
    auto* w = plain->AddComponent<EaseDeltaPosition>();
    w->_deltaPosition = {1, 1, 0};
    // With the flag off the target is still (1, 2) + (1, 1) = (2, 3), so the start was taken
    // before this run.
    w->_recalculateBeforeStrainght = false;
    w->TryExecute(true);
    tw.StepUntil([&] { return !w->IsRunning(); });
    EXPECT_EQ(plain->transform()->position(), glm::vec3(2, 3, 0));
}

TEST_F(EasingUi, SliderFillerEasesFromTheCurrentValueWithinRange) {
    auto* go = Element("Bar");
    auto* slider = go->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->SetValue(4);
    auto* f = go->AddComponent<SliderFiller>();
    f->settings.straightFunction = EaseKind::Linear;
    f->SetTargetValue(25);  // beyond the slider: kept at 10
    EXPECT_FLOAT_EQ(f->targetValue, 10.0f);
    std::vector<float> updates;
    f->OnUpdate.Add([&](float a) { updates.push_back(a); });
    f->TryExecute(true);
    tw.StepSeconds(0.5);
    // Linear from 4 to 10, so half way is 4 + 6 * 0.5 = 7. At 6 per second the tolerance of 0.15
    // covers a fortieth of a second.
    EXPECT_NEAR(slider->value(), 7.0f, 0.15f);
    tw.StepUntil([&] { return !f->IsRunning(); });
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_FALSE(updates.empty());
    EXPECT_FLOAT_EQ(updates.back(), 1.0f);
    // Clamped to the minimum, as the target was to the maximum, and written to the slider with no
    // step in between.
    f->SetStartValue(-3);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(EasingUi, ImageReceiversSetFillAlphaAndColour) {
    auto* go = Element("Icon");
    auto* img = go->AddComponent<Image>();
    img->color = {0.5f, 0.25f, 1.0f, 1.0f};
    img->type = ImageType::Filled;

    auto* fill = go->AddComponent<FloatToImageFill>();
    fill->zeroValue = 0.2f;
    fill->oneValue = 0.6f;
    // (0.4 - 0.2) / (0.6 - 0.2) = 0.5.
    fill->FloatChanged(0.4f);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.5f);
    fill->FloatChanged(1.5f);  // clamped to 1 first: (1 - 0.2) / 0.4
    EXPECT_FLOAT_EQ(fill->FillUnclamped(), 2.0f);
    EXPECT_FLOAT_EQ(img->fillAmount, 1.0f);
    fill->SetActive(false);
    fill->FloatChanged(0.2f);
    EXPECT_FLOAT_EQ(img->fillAmount, 1.0f);
    fill->UpdateIgnoringActive(0.2f);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.0f);
    // A range of zero width leaves nothing to divide by, so the receiver reports an error and the
    // fill stays at the 0 set above.
    fill->oneValue = fill->zeroValue;
    {
        testing_support::ExpectErrorLog expectedError("oneValue equals zeroValue");
        LogCapture log;
        fill->UpdateIgnoringActive(0.5f);
        EXPECT_TRUE(log.Contains("oneValue equals zeroValue"));
    }
    EXPECT_FLOAT_EQ(img->fillAmount, 0.0f);

    go->AddComponent<FloatToGraphicAlpha>()->FloatChanged(0.3f);
    EXPECT_FLOAT_EQ(img->color.a, 0.3f);
    EXPECT_FLOAT_EQ(img->color.g, 0.25f);

    auto* lerp = go->AddComponent<LerpColorByFloat>();
    lerp->startColor = {0, 0, 0, 1};
    lerp->endColor = {1, 0, 1, 1};
    lerp->AlphaChanged(0.5f);
    EXPECT_EQ(img->color, glm::vec4(0.5f, 0, 0.5f, 1));
    lerp->AlphaChanged(3.0f);
    EXPECT_EQ(img->color, glm::vec4(1, 0, 1, 1));

    // The image alpha receiver rewrites the colour it remembered on waking.
    auto* icon2 = Element("Icon2");
    auto* img2 = icon2->AddComponent<Image>();
    img2->color = {0.1f, 0.2f, 0.3f, 1};
    auto* ia = icon2->AddComponent<FloatToImageAlpha>();
    // Changed after the component was added, so the next FloatChanged overwrites it and red
    // returns to 0.1.
    img2->color.r = 0.9f;
    ia->FloatChanged(0.4f);
    EXPECT_EQ(img2->color, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(EasingUi, SizeDeltaWaitsForItsSecondFrameAndAnchoredPositionIsUnclamped) {
    auto* go = Element("Badge");
    auto* rt = go->transformAs<RectTransform>();
    auto* grow = go->AddComponent<FloatToAddSizeDelta>();
    grow->_sizeAdd = {50, 20};
    grow->FloatChanged(1.0f);  // before its measurement: ignored
    tw.Step();
    // One step is not enough for the measurement, so the call below is dropped too and sizeDelta
    // keeps its 200 x 100.
    EXPECT_FALSE(grow->measured());
    grow->FloatChanged(1.0f);
    EXPECT_EQ(rt->sizeDelta, glm::vec2(200, 100));
    tw.Step();
    ASSERT_TRUE(grow->measured());
    // 200 + 50 * 0.5 = 225 and 100 + 20 * 0.5 = 110. The 4.0 further down is held at 1, which
    // gives the full addition: 250 x 120.
    grow->FloatChanged(0.5f);
    EXPECT_EQ(rt->rect().size(), glm::vec2(225, 110));
    grow->FloatChanged(4.0f);
    EXPECT_EQ(rt->rect().size(), glm::vec2(250, 120));

    auto* pos = go->AddComponent<FloatToAnchoredPosition>();
    pos->_startPos = {0, 0};
    pos->_endPos = {100, -50};
    // Taken as it is: 100 * 1.2 = 120 and -50 * 1.2 = -60, beyond the end point.
    pos->FloatChanged(1.2f);
    EXPECT_NEAR(rt->anchoredPosition.x, 120.0f, 1e-4);
    EXPECT_NEAR(rt->anchoredPosition.y, -60.0f, 1e-4);
}

TEST_F(EasingUi, FloatToSliderFollowsTheEaseFloatOnItsObject) {
    auto* go = Element("Volume");
    auto* slider = go->AddComponent<Slider>();
    tw.world().BeginBuild();
    auto* ease = go->AddComponent<EaseFloat>();
    ease->startValue = 0;
    ease->endValue = 20;
    ease->settings.straightFunction = EaseKind::Linear;
    // Nothing here connects the two: the link finds the EaseFloat on its own object.
    auto* link = go->AddComponent<FloatToSlider>();
    link->minSliderValue = 10;
    link->maxSliderValue = 20;
    tw.world().EndBuild();
    ease->TryExecute(true);
    tw.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);  // 5 is below the range
    tw.StepUntil([&] { return !ease->IsRunning(); });
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // A new end value still reaches the slider after the run has ended, without a step: (15 - 10)
    // / (20 - 10) = 0.5.
    ease->SetEndValue(15);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

}  // namespace
