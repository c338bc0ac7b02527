#pragma once

namespace cv {

class ISceneCamera;

// The table scene, as far as the overlay needs it so far: its camera (null before the
// scene has one).
class IGameScene {
public:
    virtual ~IGameScene() = default;
    virtual ISceneCamera* Camera() = 0;
};

}  // namespace cv
