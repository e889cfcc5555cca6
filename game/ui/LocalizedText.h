#pragma once
// Keeps a fixed label in the chosen language: holds the label's English
// text, shows its translation, and shows it again when the language changes
// (while enabled, or when next enabled). A label that code has since given
// another text is left alone. Added by the content builders to every fixed
// label and button caption.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/core/Language.h"

namespace gumbrawl {

class LocalizedText : public engine::Behaviour {
public:
    std::string english;
    engine::Ref<engine::Text> label;

    // Adds one to the label's object and shows the label's text translated.
    // A text without letters (a figure, "+", "/") is not a text to translate: none is added.
    static LocalizedText* Attach(engine::Text* text, const std::string& english);
    // Shows the translation in the current language.
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LanguageChanged();
    std::string _shown;  // what it last put on the label
    Language _shownIn = Language::English;
    bool _applied = false;
};

}  // namespace gumbrawl
