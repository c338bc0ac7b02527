#pragma once
// The rubber-band selection frame: a copy of "scene/selection/SelectionFrame" under the scene
// object. Its view (the template's kind "SelectionFrameView") is bound by its type, for the
// selection controller and the scene's initialisation made after it; while that kind is not
// registered the copy carries no view, which is logged, and nothing is bound.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class GameObject;
class Injector;

class CreateSelectionFrameCommand : public Command {
public:
    static constexpr const char* ViewKind = "SelectionFrameView";

    explicit CreateSelectionFrameCommand(Injector& injector);
    void Execute();

private:
    Injector& _injector;
    std::shared_ptr<GameObject> _sceneRoot;
};

}  // namespace cv
