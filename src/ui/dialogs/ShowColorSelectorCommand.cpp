/*
 * Shows the colour selector and links the signal its view returns to the signal in the request.
 */
#include "ui/dialogs/ShowColorSelectorCommand.h"

#include "app/ColorSelectorData.h"
#include "app/IWindowsManager.h"
#include "base/Log.h"
#include "platform/compose/Injector.h"
#include "ui/dialogs/ColorSelectorView.h"

namespace cv {

ShowColorSelectorCommand::ShowColorSelectorCommand(Injector& injector) : _windows(injector.Get<IWindowsManager>()) {}

void ShowColorSelectorCommand::Execute(const std::shared_ptr<ColorSelectorData>& data) {
    if (!data) {
        Log::Error("The colour selector was asked for without its request");
        return;
    }
    auto view = _windows->Show<ColorSelectorView>(GUIElements::ColorSelector, ShowMethod::ModalNoVisualization,
                                                  RenderCamera::PixelPerfect, true);
    if (!view) {
        Log::Error("Can't find ColorSelectorView");
        return;
    }
    // The listener holds the answer signal, not the request, so the request may be gone by the
    // time a colour is picked. Without an answer signal the pick is dropped.
    view->Initialize(data->Colors)->AddListener([answer = data->OnColorSelectedSignal](const Color& color) {
        if (answer) answer->Dispatch(color);
    });
}

}  // namespace cv
