#pragma once
// The modal message box: a message and Yes and No, or Ok alone, by the kind of alert. It
// never decides what an answer does: an answer fires the requester's signal, then the click
// sound, then the close. Context values (another player's name) are shown as typed: they are
// escaped before they meet the label's mark-up.
#include <any>
#include <memory>

#include "app/AlertDialogs.h"
#include "app/IAlertDialog.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Label.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class GameObject;
class ILocalizer;
class UIBetterTable;

class AlertDialogView : public ViewBehaviour, public IAlertDialog {
public:
    enum class Mode : int32_t { YesNo = 0, Ok = 1 };

    std::weak_ptr<Button> YesBtn;
    std::weak_ptr<Button> NoBtn;
    // The captions of the two buttons.
    std::weak_ptr<Label> YesText;
    std::weak_ptr<Label> NoText;
    std::weak_ptr<Label> MessageLabel;
    std::weak_ptr<GameObject> ProgressStub;
    // Lay out the buttons and the message block; asked to again after either changes.
    std::weak_ptr<UIBetterTable> ButtonsGrid;
    std::weak_ptr<UIBetterTable> MessageGrid;

    AlertDialogs AlertType = AlertDialogs::Undefined;
    Mode CurrentMode = Mode::YesNo;
    std::any Data;
    std::shared_ptr<ILocalizer> Localizer;

    Signal<> CloseSignal;
    Signal<> PlayClickSignal;
    Signal<> PositiveClickSignal;
    Signal<> NegativeClickSignal;

    virtual void Initialize(AlertDialogs dialogType, std::shared_ptr<ILocalizer> localizer,
                            std::shared_ptr<Signal<>> positiveAction, std::any data,
                            std::shared_ptr<Signal<>> negativeAction);
    virtual void SetMessage(AlertDialogs msgMode);
    virtual void SetMode(Mode showMode);
    void Close() override { CloseSignal.Dispatch(); }
    AlertDialogs AlertKind() const override { return AlertType; }

    static constexpr const char* ReconnectFailedText =
        "Failed to connect, server is unavailable.\nPlease check your Internet connection and try again.";

protected:
    void OnDestroy() override;

private:
    std::string Localized(const std::string& key) const;
};

}  // namespace cv
