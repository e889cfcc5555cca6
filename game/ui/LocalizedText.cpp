/*
 * Translates a label from its English text and repeats that at each language change while enabled.
 * Attach fills in the fields before it calls Apply, which needs both. OnEnable subscribes and
 * catches up on a change made while disabled.
 */
#include "game/ui/LocalizedText.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "game/core/Texts.h"

namespace gumbrawl {

namespace {

bool HasLetters(const std::string& text) {
    // Unsigned, because isalpha is undefined for negative values. Bytes from 0x80 up belong to
    // non-ASCII UTF-8 characters and count as letters.
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

}  // namespace

LocalizedText* LocalizedText::Attach(engine::Text* text, const std::string& english) {
    if (!text || !HasLetters(english)) return nullptr;
    auto* localized = text->gameObject()->AddComponent<LocalizedText>();
    localized->english = english;
    localized->label = text;
    localized->Apply();
    return localized;
}

void LocalizedText::Apply() {
    engine::Text* text = label.Get();
    if (!text) return;
    if (_applied && text->text != _shown) return;  // code has written its own text since
    _shown = Tr(english);
    _shownIn = texts::Current();
    _applied = true;
    text->SetText(_shown);
}

void LocalizedText::OnEnable() {
    texts::OnLanguageChanged().Add(this, &LocalizedText::LanguageChanged);
    if (_shownIn != texts::Current()) Apply();
}

void LocalizedText::OnDisable() { texts::OnLanguageChanged().Remove(this, &LocalizedText::LanguageChanged); }

void LocalizedText::LanguageChanged() { Apply(); }

}  // namespace gumbrawl
