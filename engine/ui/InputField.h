#pragma once
// A one-line text entry. A click focuses it (it becomes the event system's
// selection); while focused it takes the frame's typed text, backspace and
// enter. The caret stays at the end of the text. characterLimit counts
// characters (code points); 0 means no limit. With selectAllOnFocus, focusing
// selects the whole text: the first typed text replaces it and a backspace
// clears it (any key ends the selection).
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;
    bool selectAllOnFocus = false;
    SceneEvent<std::string> onValueChanged;
    SceneEvent<std::string> onEndEdit;

    const std::string& text() const { return _text; }
    void SetText(std::string value);  // applies the limit; notifies on change
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const;
    bool isAllSelected() const { return _allSelected; }
    int caretPosition() const;  // code points
    void ActivateInputField();
    // What asks the platform for text input (a phone shows its keyboard); the
    // window installs it, headless there is none.
    static void SetTextInputStarter(void (*start)());
    void DeactivateInputField();

    void OnPointerClick(PointerEventData&) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    std::string Limited(std::string value) const;
    std::string _text;
    bool _wasFocused = false;
    bool _allSelected = false;
    float _blink = 0.0f;
};

}  // namespace engine
