/*
 * A one-shot press listener and a routine that polls Space each frame both end in ClosePopup; the
 * _isClosed flag lets only the first of them through. Registration starts both and removal ends
 * both.
 */
#include "ui/catalog/CatalogDetailMediator.h"

#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "core/input/InputSignals.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"

namespace cv {
namespace {
Routine EveryFrame(CatalogDetailMediator* mediator) {
    while (true) {
        co_yield Wait::NextFrame();
        mediator->Tick();
    }
}
}  // namespace

CatalogDetailMediator::CatalogDetailMediator(Injector& injector)
    : GuiMediatorOf(injector), InputManager(injector.TryGet<IInputManager>()), GameScene(injector.TryGet<IGameScene>()) {}

void CatalogDetailMediator::OnRegister() {
    if (InputManager)
        _press = InputManager->Dispatcher().InputOnPress().AddOnce([this](const InputRecieverRef&, bool isDown) { OnPress(isDown); });
    // The routine keeps a bare pointer to this mediator, so OnRemove has to stop it before the
    // mediator goes away.
    _frames = Runtime::Instance().Routines().Start(EveryFrame(this), nullptr, "CatalogDetailMediator");
}

void CatalogDetailMediator::OnRemove() {
    if (InputManager) InputManager->Dispatcher().InputOnPress().RemoveListener(_press);
    _frames.Stop();
}

void CatalogDetailMediator::OnPress(bool isDown) {
    if (!_isClosed && isDown) ClosePopup();
}

void CatalogDetailMediator::Tick() {
    if (_isClosed || !cv::Input::Instance().GetKeyDown(KeyCode::Space)) return;
    _isClosed = true;
    ClosePopup();
}

void CatalogDetailMediator::ClosePopup() {
    _isClosed = true;
    // Dispatched before Close, while the view still has its listeners: the view drops them when it
    // is destroyed, and the show command would then miss the close.
    GetView().CloseSignal.Dispatch();
    Close();
    if (GameScene) GameScene->SetDetailShown(false);
}

}  // namespace cv
