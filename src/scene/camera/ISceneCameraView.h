#pragma once
// The table camera's rig as its users see it: the chain of transforms that places the
// engine camera, each null while its object is missing or destroyed.
namespace cv {

class Transform;

class ISceneCameraView {
public:
    virtual ~ISceneCameraView() = default;
    // Position on the table plane and yaw.
    virtual Transform* SurfaceMount() const = 0;
    // Pitch, below the surface mount.
    virtual Transform* AngleMount() const = 0;
    // Distance from the pivot, along the angle mount's local y.
    virtual Transform* ZoomMount() const = 0;
    // Carries the engine camera.
    virtual Transform* CameraObject() const = 0;
};

}  // namespace cv
