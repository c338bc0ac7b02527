#pragma once
// The mediator of a list popup's window: from registration to removal the popup closes when
// its view asks (an item was chosen, a press fell outside), when the application closes every
// context menu, and a press down anywhere lets the view decide whether it fell outside.
#include <memory>

#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "core/input/InputSignals.h"
#include "platform/compose/Injector.h"
#include "ui/framework/GuiMediator.h"

namespace cv {

template <class V>
class ListPopupMediator : public GuiMediatorOf<V> {
public:
    explicit ListPopupMediator(Injector& injector)
        : GuiMediatorOf<V>(injector),
          CloseMenuSignal(SignalOf<CloseContextMenuSignal>(injector)),
          InputManager(injector.TryGet<IInputManager>()) {}

    std::shared_ptr<CloseContextMenuSignal> CloseMenuSignal;
    std::shared_ptr<IInputManager> InputManager;

    void OnRegister() override {
        auto& view = this->GetView();
        _viewClose = view.CloseViewSignal.AddListener([this] { this->Close(); });
        if (CloseMenuSignal) _menuClose = CloseMenuSignal->AddListener([this] { this->Close(); });
        if (InputManager)
            _press = InputManager->Dispatcher().InputOnPress().AddListener([this](const InputRecieverRef&, bool isDown) {
                if (isDown && !this->IsClosed()) this->GetView().TryClose();
            });
    }
    void OnRemove() override {
        this->GetView().CloseViewSignal.RemoveListener(_viewClose);
        if (CloseMenuSignal) CloseMenuSignal->RemoveListener(_menuClose);
        if (InputManager) InputManager->Dispatcher().InputOnPress().RemoveListener(_press);
    }

private:
    ListenerId _viewClose = 0, _menuClose = 0, _press = 0;
};

}  // namespace cv
