#pragma once
// Pointer input for the current frame: touches and the primary mouse button,
// written by the platform backend (or a test) in the first step of a frame.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

struct InputState {
    // Mouse, in screen pixels with the origin at the bottom-left.
    glm::vec2 mousePosition{0.0f};
    bool mouseHeld = false;
    bool mouseDown = false;  // pressed this frame
    bool mouseUp = false;    // released this frame
    bool mousePresent = true;
    std::vector<Touch> touches;
    std::string textInput;  // characters typed this frame
    bool backspace = false;
    bool enter = false;
    bool back = false;     // Esc (or a phone's back button) this frame
    bool keyDown = false;  // any key went down this frame (the window's own keys excepted)
    bool quitRequested = false;

    // Clears the one-frame edges before new events are read.
    void BeginFrame();
};

// Read access for game code, like the engine's usual static Input.
struct Input {
    static glm::vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount();
    static Touch GetTouch(int index);
    // The primary pointer: the first touch when there is one, else the mouse.
    static glm::vec2 primaryPointerPosition();
};

struct Screen {
    static int width();
    static int height();
};

}  // namespace engine
