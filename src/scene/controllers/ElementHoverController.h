#pragma once
// Connects the hover state to the table: the scene view's hover input sets and resets the
// hovered element, a drag start hides its tint (the dragged element stays hovered), the end
// of the wheel's scroll lock sends an owed set signal, and the hover state's signals switch
// the element's hover look on and off. The table input reaches it only while the hover state
// is active. Main thread only.
#include <memory>

#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"

namespace cv {

class ElementHover;
class IGameScene;
class IInputDispatcher;
class ILocalCursor;
class ISceneView;
class InputReciever;
class SceneElement;

class ElementHoverController {
public:
    ElementHoverController(std::shared_ptr<ISceneView> sceneView, std::shared_ptr<IGameScene> gameScene);
    ~ElementHoverController();
    ElementHoverController(const ElementHoverController&) = delete;
    ElementHoverController& operator=(const ElementHoverController&) = delete;

    void Init();
    void Dispose();

private:
    void Activate();
    void Deactivate();
    void HandleViewOnHover(const std::shared_ptr<InputReciever>& target, bool over);
    void HandleViewOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2& startPos);
    static void ShowHover(const std::shared_ptr<SceneElement>& element, bool over);

    std::shared_ptr<ISceneView> _sceneView;
    std::shared_ptr<IGameScene> _gameScene;
    IInputDispatcher* _inputDispatcher = nullptr;
    ElementHover* _hover = nullptr;
    ListenerId _activate = 0, _deactivate = 0, _set = 0, _reset = 0, _lockTimeout = 0;
    ListenerId _hoverInput = 0, _dragStartInput = 0;
};

}  // namespace cv
