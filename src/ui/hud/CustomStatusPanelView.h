#pragma once
// The custom text-status window: a field for the player's own status text, with OK and Cancel.
// OK (or the field's submit) hands the typed text on; a blank text is not a status.
#include <memory>
#include <string>

#include "engine/overlay/Button.h"
#include "engine/overlay/InputField.h"
#include "platform/compose/Signal.h"
#include "ui/framework/SimpleDialogView.h"

namespace cv {

class CustomStatusPanelView final : public SimpleDialogView {
public:
    // The longest status a player may type, in characters.
    static constexpr int32_t MaxLength = 40;

    // Set in the template.
    std::weak_ptr<InputField> Input;
    std::weak_ptr<Button> OkButton;
    std::weak_ptr<Button> CancelButton;
    Signal<std::string> SubmitSignal;

    void Submit();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ListenerId _ok = 0, _cancel = 0, _submit = 0;
};

}  // namespace cv
