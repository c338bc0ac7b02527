#pragma once
// A full-window help picture without controls of its own: a click anywhere on it closes it.
#include <memory>

#include "engine/overlay/EventTrigger.h"
#include "engine/overlay/UITexture.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"
#include "app/signals/ApplicationSignals.h"

namespace cv {

class Texture2D;

class HelpDialogView : public ViewBehaviour {
public:
    std::weak_ptr<UITexture> TextureWidget;
    std::weak_ptr<EventTrigger> UITrigger;
    std::shared_ptr<Texture2D> DefaultHelpTexture;
    Signal<> CloseSignal;

    // Shows the picture of the mode, then makes a click on the trigger close the dialog.
    virtual void Initialize(HelpMode helpType);
    virtual void Close();

protected:
    void WireClick();
    void OnDestroy() override;

private:
    ListenerId _click = 0;
};

}  // namespace cv
