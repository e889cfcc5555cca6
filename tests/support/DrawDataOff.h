#pragma once
// Turns draw data off for one test, as the headless game does for its whole
// run, and back on after it.
#include "engine/render/GpuDevice.h"

namespace testing_support {

class DrawDataOff {
public:
    DrawDataOff() { engine::SetDrawDataKept(false); }
    ~DrawDataOff() { engine::SetDrawDataKept(true); }
    DrawDataOff(const DrawDataOff&) = delete;
    DrawDataOff& operator=(const DrawDataOff&) = delete;
};

}  // namespace testing_support
