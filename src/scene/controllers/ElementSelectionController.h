#pragma once
// Turns taps and drags on the table into the model's select and deselect commands. A tap on
// an element selects it alone (the rest of the local player's selection is dropped, locked
// boards kept); in selection mode, or with Shift held, it adds or removes that element only;
// a tap on the bare table deselects everything. In selection mode a drag that starts on the
// table (or on what cannot be dragged) draws the selection frame, and its end selects what
// the frame collected; outside it the end of any drag clears the selection. Each change plays
// "Select" for everybody, a refused one the system sound Error (never for a locked board), and
// a press on a locked element plays the cursor's lock animation. Taps and drags reach it only
// while the selection state is active. Main thread only.
#include <memory>

#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"

namespace cv {

class HideElementActionsSignal;
class IAudioManager;
class IGameScene;
class IInputDispatcher;
class IInputManager;
class ISceneView;
class IElementSelection;
class InputReciever;
class SceneElement;
class SelectionFrameView;
class ShowElementActionsSignal;

class ElementSelectionController {
public:
    struct Dependencies {
        std::shared_ptr<SelectionFrameView> SelectionFrame;
        std::shared_ptr<ISceneView> SceneView;
        std::shared_ptr<IGameScene> GameScene;
        std::shared_ptr<IInputManager> InputManager;
        std::shared_ptr<IAudioManager> AudioManager;
        std::shared_ptr<ShowElementActionsSignal> ShowElementActions;
        std::shared_ptr<HideElementActionsSignal> HideElementActions;
    };

    explicit ElementSelectionController(Dependencies dependencies);
    ~ElementSelectionController();
    ElementSelectionController(const ElementSelectionController&) = delete;
    ElementSelectionController& operator=(const ElementSelectionController&) = delete;

    void Init();
    void CleanupHandlers();
    void DeselectAll();

private:
    void Activate();
    void Deactivate();
    void HandleViewOnClick(const std::shared_ptr<InputReciever>& target);
    void HandleViewOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2& startPos);
    void HandleViewOnDrag(const std::shared_ptr<InputReciever>& target, const Vec2& delta);
    void HandleViewOnDragEnd(const std::shared_ptr<InputReciever>& target);
    void HandleViewOnPress(const std::shared_ptr<InputReciever>& target, bool down);
    void PlayErrorSound(const SceneElement* element);
    // Plays "Select": the system sound for a bag, the element's own sound for everybody else.
    void PlaySelectSound(const SceneElement& element);
    bool ShiftHeld() const;
    bool SelectionMode() const;
    void HideRunningFrame();

    Dependencies _d;
    IInputDispatcher* _inputDispatcher = nullptr;
    IElementSelection* _selection = nullptr;
    ListenerId _activate = 0, _deactivate = 0;
    ListenerId _click = 0, _dragStart = 0, _drag = 0, _dragEnd = 0, _press = 0;
};

}  // namespace cv
