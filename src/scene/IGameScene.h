#pragma once

namespace cv {

class ISceneCamera;

// The table scene, as far as the overlay needs it so far: its camera (null before the
// scene has one), and whether a detail popup or the rule viewer is open (while it is, the
// scene's cursor does not switch to its click state on presses).
class IGameScene {
public:
    virtual ~IGameScene() = default;
    virtual ISceneCamera* Camera() = 0;
    virtual bool DetailShown() const = 0;
    virtual void SetDetailShown(bool shown) = 0;
};

}  // namespace cv
