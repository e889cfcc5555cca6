#pragma once
// Keeps the menu's lineup in frame on every portrait screen: the camera shows
// at least the width it shows at 1080 x 1920, so a narrower phone (390 x 844)
// widens the view instead of cutting the outer units.
#include "engine/core/Behaviour.h"

namespace gumbrawl {

class MenuCameraFit : public engine::Behaviour {
public:
    // The vertical angle the menu was authored with, at 1080 x 1920.
    float authoredFieldOfView = 38.0f;

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
};

}  // namespace gumbrawl
