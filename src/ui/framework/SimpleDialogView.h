#pragma once
// A small dialog that closes when the user presses anywhere outside its background.
#include <memory>

#include "engine/overlay/Widget.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class SimpleDialogView : public ViewBehaviour {
public:
    // The dialog's area.
    std::weak_ptr<Widget> Background;
    // Dispatched to close the dialog.
    Signal<> CloseSignal;

    // Dispatches CloseSignal when the last pointer position lies outside the background (its
    // left and bottom edges belong to it, its right and top edges do not).
    virtual void TryClose();

protected:
    void OnDestroy() override;
};

}  // namespace cv
