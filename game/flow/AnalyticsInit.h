#pragma once
// Starts the game-analytics SDK when the boot scene wakes and puts its
// settings object (a template) under this object.
#include "engine/core/Behaviour.h"
#include "engine/scene/Template.h"

namespace gumbrawl {

class AnalyticsInit : public engine::Behaviour {
public:
    engine::TemplateRef _analyticsObject;

protected:
    void Awake() override;
};

}  // namespace gumbrawl
