#pragma once
// The window manager. It makes a window from its template, places it under the container of
// its overlay root, applies the modal rules and keeps the list of open windows in the order
// they were shown. Modal windows switch the table camera's scrolling off and each holds one
// keyboard lock; a window shown with the visualisation gets the shared dimming sprite just
// below it, one without gets an input blocker over its own area.
//
// Depth rules: a window shown or raised last is drawn above all others, the sprite just
// below it, and the active panels' depths are compacted after every raise. While the
// loading dialog is open no window is raised and the sprite stays where it is.
//
// Judgements kept here:
//   - Show fails before it takes any lock when the render mode is unknown, a container is
//     missing or the window cannot be made (each logged as an error).
//   - CloseOthers removes the records of the windows it destroys and gives back their
//     keyboard locks; scrolling is switched on again once, since no modal window remains.
//   - Records whose window other code destroyed read as gone: they are neither open nor
//     raised, and they hold back no depth update.
//   - The scroll switch is plain, not counted: closing any modal window switches scrolling
//     on, even while another modal window is open.
// Main thread only.
#include <memory>
#include <vector>

#include "app/IWindowsManager.h"
#include "ui/framework/ActiveWindow.h"
#include "ui/framework/GuiBehaviourBase.h"

namespace cv {

class IGameScene;
class IInputManager;
class Injector;

class DialogBehaviour final : public GuiBehaviourBase, public IWindowsManager {
public:
    DialogBehaviour(std::shared_ptr<IResourceManager> resourceManager, std::shared_ptr<GuiCloseSignal> closeSignal,
                    std::shared_ptr<IInputManager> inputManager, std::shared_ptr<IGameScene> gameScene);
    // With the bound resource manager, close signal, input manager and (when bound) scene.
    explicit DialogBehaviour(Injector& injector);
    ~DialogBehaviour() override;

    using IWindowsManager::Show;
    std::shared_ptr<GameObject> Show(GUIElements gui, ShowMethod method = ShowMethod::ModalVisualization,
                                     RenderCamera renderMode = RenderCamera::Relative, bool needToUpdateDepth = true) override;
    bool IsOpened(GUIElements element) const override;
    std::vector<std::shared_ptr<GameObject>> GetOpened(GUIElements element) const override;
    void SetOnTop(GUIElements element) override;

    // The open-window list, in order of showing.
    const std::vector<ActiveWindow>& Windows() const { return _windows; }
    // The shared dimming sprite; null before it is first needed.
    std::shared_ptr<GameObject> ModalSprite() const { return _modalSprite.lock(); }

private:
    void OnClose(const std::shared_ptr<GameObject>& window);
    void UpdateDepth(const ActiveWindow& record, bool updateModalSprite);
    void CloseAll();
    void SetScrolling(bool enabled);
    void HideSpriteUnlessNeeded();
    GameObject* ContainerOf(RenderCamera mode);

    std::shared_ptr<IInputManager> _inputManager;
    std::shared_ptr<IGameScene> _gameScene;
    std::vector<ActiveWindow> _windows;
    std::weak_ptr<GameObject> _modalSprite;
    ListenerId _closeListener = 0;
};

}  // namespace cv
