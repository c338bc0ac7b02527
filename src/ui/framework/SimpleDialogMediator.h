#pragma once
// The mediator of a simple dialog: while registered it hears every press of the whole
// screen, and a press down outside the dialog's background closes it; a close, from outside
// or by the dialog's own controls, plays the click sound once.
#include <memory>

#include "ui/framework/GuiMediator.h"
#include "ui/framework/SimpleDialogView.h"

namespace cv {

class IAudioManager;
class IInputManager;

class SimpleDialogMediator : public GuiMediator {
public:
    SimpleDialogView* DialogView = nullptr;
    std::shared_ptr<IInputManager> InputManager;
    std::shared_ptr<IAudioManager> Audio;

    void Initialize(SimpleDialogView& view) { DialogView = &view; }
    void OnRegister() override;
    void OnRemove() override;

protected:
    explicit SimpleDialogMediator(Injector& injector);

private:
    ListenerId _close = 0;
    ListenerId _press = 0;
};

// The simple-dialog mediator of views of class V.
template <class V>
class SimpleDialogMediatorOf : public SimpleDialogMediator {
public:
    explicit SimpleDialogMediatorOf(Injector& injector) : SimpleDialogMediator(injector) {}
    void SetView(V& view) {
        _view = &view;
        SetWindow(view);
        Initialize(view);
    }
    V& GetView() const { return *_view; }

private:
    V* _view = nullptr;
};

}  // namespace cv
