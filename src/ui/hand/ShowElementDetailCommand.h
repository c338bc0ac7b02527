#pragma once
// Opens the enlarged view of a table element: the detailed view for a flat element with a
// picture (not a deck or a counter), the counter editors for counters and picture counters
// while the current player may act on the table. Anything else opens nothing, and so does an
// element whose view has no mesh to show (its build failed or made none).
//
// The request's face is the face the element lies on; the view shows the other side up, so
// faces 0 and 1 swap (a standing vertical token shows face 1 always).
// Main thread only.
#include <cstdint>
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class IGameScene;
class IInputManager;
class IResourceManager;
class IWindowsManager;
class Injector;
class Model;
class SceneElement;

class ShowElementDetailCommand : public Command {
public:
    explicit ShowElementDetailCommand(Injector& injector);

    std::shared_ptr<IWindowsManager> WindowManager;
    std::shared_ptr<IResourceManager> ResourceManager;
    std::shared_ptr<IInputManager> InputManager;
    std::shared_ptr<IGameScene> GameScene;
    Model* DomainModel;

    void Execute(const std::shared_ptr<SceneElement>& element, int32_t face);

    // The face the view shows for the face the element lies on.
    static int32_t FaceIndex(int32_t face) { return face + 1 < 2 ? face + 1 : 0; }
};

}  // namespace cv
