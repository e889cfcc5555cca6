#pragma once
// A short message over the interface: it fades in, stays a moment and fades
// out on real time; a new message restarts it. Used for the buttons whose
// screens are not open yet ("coming soon"). Lives on the panel it fades
// (a backing image and a text), built by the interface content.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gumbrawl {

class Toast : public engine::Behaviour {
public:
    engine::Ref<engine::Image> _backing;
    engine::Ref<engine::Text> _text;
    float fadeTime = 0.15f;  // seconds in and out
    float holdTime = 1.2f;   // seconds fully shown

    // Shows `message` from the start of its fade-in.
    void Show(const std::string& message);
    bool IsShowing() const { return gameObject()->activeSelf(); }
    float Opacity() const { return _opacity; }

protected:
    // Each frame (Update, unscaled): the fade; switched off once faded out.
    void Update() override;

private:
    void Apply(float opacity);

    float _age = 0.0f;
    float _opacity = 0.0f;
    float _backingAlpha = -1.0f;  // the backing's authored alpha, read on first show
    float _textAlpha = -1.0f;
};

}  // namespace gumbrawl
