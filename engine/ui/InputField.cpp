/*
 * Edits one line of text from the frame's input while the field holds the event system's
 * selection. Focus is kept in two places: the selection says who has it now, and _wasFocused
 * whether this field has begun an edit it must still end. Update compares the two, applies the
 * input through SetText and ends the edit on enter or lost focus. Refresh copies the state to the
 * text component and placeholder, so it follows each change.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// Shared by all fields; null means that no starter is called.
void (*gStartTextInput)() = nullptr;
}  // namespace

void InputField::SetTextInputStarter(void (*start)()) { gStartTextInput = start; }

// The limit counts what is kept, after control characters are dropped: with a limit of 3, "a\nbcd"
// becomes "abc".
std::string InputField::Limited(std::string value) const {
    auto cps = DecodeUtf8(value);
    std::string out;
    int n = 0;
    for (uint32_t cp : cps) {
        if (cp < 32 || cp == 127) continue;  // no control characters in a one-line field
        if (characterLimit > 0 && n >= characterLimit) break;
        AppendUtf8(out, cp);
        ++n;
    }
    return out;
}

void InputField::SetTextWithoutNotify(std::string value) {
    _text = Limited(std::move(value));
    Refresh();
}

void InputField::SetText(std::string value) {
    std::string limited = Limited(std::move(value));
    // Update calls this every frame, so equal text must not raise the event.
    if (limited == _text) return;
    _text = std::move(limited);
    Refresh();
    onValueChanged.Invoke(_text);
}

bool InputField::isFocused() const {
    World* w = World::CurrentOrNull();
    return w && w->Service<EventSystem>().currentSelectedGameObject() == gameObject();
}

int InputField::caretPosition() const { return static_cast<int>(DecodeUtf8(_text).size()); }

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    EventSystem::Get().SetSelectedGameObject(gameObject());
    // Phones show their keyboard only once text input is asked for.
    if (gStartTextInput) gStartTextInput();
    // Only a new focus selects the text; activating a focused field again leaves the selection as
    // it is.
    if (!_wasFocused) _allSelected = selectAllOnFocus && !_text.empty();
    _wasFocused = true;
    _blink = 0;
    Refresh();
}

void InputField::DeactivateInputField() {
    if (isFocused()) EventSystem::Get().SetSelectedGameObject(nullptr);
    _allSelected = false;
    if (_wasFocused) {
        // Cleared before the event, so onEndEdit is raised once per edit even if its handler
        // deactivates the field again.
        _wasFocused = false;
        Refresh();
        onEndEdit.Invoke(_text);
    }
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::Update() {
    const bool focused = isFocused() && IsInteractable();
    if (!focused) {
        // Focus taken by a press elsewhere is noticed here, and the edit ends with its event.
        if (_wasFocused) DeactivateInputField();
        return;
    }
    _wasFocused = true;
    InputState& in = World::Current().input();
    std::string next = _text;
    // With "Bob" selected, typing "A" leaves "A", backspace leaves nothing and enter keeps "Bob".
    if (_allSelected && (in.backspace || !in.textInput.empty() || in.enter)) {
        _allSelected = false;
        if (!in.enter) next.clear();  // typing replaces the selection; backspace clears it
    } else if (in.backspace && !next.empty()) {
        // Decoding first removes a whole character, not just the last byte of a longer one.
        auto cps = DecodeUtf8(next);
        cps.pop_back();
        next.clear();
        for (uint32_t cp : cps) AppendUtf8(next, cp);
    }
    if (!in.textInput.empty()) next += in.textInput;
    SetText(std::move(next));
    // Handled after SetText, so text typed in the same frame is part of what onEndEdit receives.
    if (in.enter) {
        DeactivateInputField();
        return;
    }
    _blink += Time::unscaledDeltaTime();
    // Needed even when the text is unchanged, to make the caret blink.
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (_wasFocused) DeactivateInputField();
}

void InputField::Refresh() {
    if (textComponent) {
        textComponent->text = _text;
        // The caret shows for the first half of each second: 2.3 leaves 0.3 and is on, 2.7 leaves
        // 0.7 and is off.
        const bool caretOn = _wasFocused && std::fmod(_blink, 1.0f) < 0.5f;
        textComponent->caretIndex = caretOn && !_allSelected ? caretPosition() : -1;
        textComponent->selected = _allSelected;
    }
    if (placeholder) placeholder->SetEnabled(_text.empty() && !_wasFocused);
}

}  // namespace engine
