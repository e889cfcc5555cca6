#pragma once
// A perspective camera on a GameObject. The view looks along the object's +z
// (forward) with +y up. Screen coordinates are pixels with the origin at the
// bottom-left. Camera::main() is the enabled camera tagged main (the first one
// found when several are). A camera with a target texture draws into it
// (the unit preview) instead of the screen.
#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ray.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    static Camera* main();
    // The world's enabled cameras, in the order they were enabled.
    static const std::vector<Camera*>& allEnabled();

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    uint32_t cullingMask = 0xffffffffu;
    bool isMain = true;
    int depth = 0;  // draw order among cameras
    glm::vec4 backgroundColor{0.45f, 0.70f, 0.95f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    std::shared_ptr<RenderTexture> targetTexture;  // none: the screen

    // Aspect is the screen's width / height unless set explicitly.
    float aspect() const;
    void SetAspect(float a) { _aspectOverride = a; }
    void ResetAspect() { _aspectOverride = 0.0f; }
    glm::vec2 pixelSize() const;  // the screen size this camera renders to

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    // Remembered until the camera moves or its lens or screen changes (every
    // on-screen label projects its unit through it each frame).
    glm::mat4 viewProjectionMatrix() const;

    // Screen point (pixels, origin bottom-left) -> ray from the near plane.
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    // World point -> screen pixels; z is the distance in front of the camera
    // (negative when behind).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // Screen point with z = distance in front of the camera -> world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

protected:
    void OnEnable() override;  // joins the world's list of enabled cameras
    void OnDisable() override;

private:
    float _aspectOverride = 0.0f;
    struct ProjectionKey {
        uint64_t transformVersion = 0;
        float fieldOfView = 0, aspect = 0, nearClip = 0, farClip = 0;
        bool operator==(const ProjectionKey&) const = default;
    };
    mutable ProjectionKey _viewProjectionKey;
    mutable glm::mat4 _viewProjection{1.0f};
    mutable bool _viewProjectionValid = false;
};

}  // namespace engine
