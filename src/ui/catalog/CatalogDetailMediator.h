#pragma once
// The catalog detail popup's mediator: the first press event after the popup opens closes it
// when it is a press down (a release as the first event leaves only the Space key to close
// it); Space closes it at any time. Closing tells the show command to stop waiting for the
// picture, closes the window and clears the scene's detail-shown flag.
#include <memory>

#include "engine/runtime/Routine.h"
#include "ui/catalog/CatalogDetailView.h"
#include "ui/framework/GuiMediator.h"

namespace cv {

class IGameScene;
class IInputManager;

class CatalogDetailMediator final : public GuiMediatorOf<CatalogDetailView> {
public:
    explicit CatalogDetailMediator(Injector& injector);

    std::shared_ptr<IInputManager> InputManager;
    std::shared_ptr<IGameScene> GameScene;

    void OnRegister() override;
    void OnRemove() override;
    void OnPress(bool isDown);
    void ClosePopup();
    // The per-frame step: Space closes the popup.
    void Tick();

private:
    bool _isClosed = false;
    ListenerId _press = 0;
    RoutineHandle _frames;
};

}  // namespace cv
