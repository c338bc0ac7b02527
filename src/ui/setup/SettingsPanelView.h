#pragma once
// The settings dialog of the table: in setup mode whether the setup allows decks and hands,
// in every mode the graphics quality level, one toggle a level. OK hands what is chosen to
// the mediator; the close button and a press outside the dialog close it and change nothing.
// The quality toggles form one group: switching one on switches the others off. A quality
// level without a toggle (beyond the toggles, or negative) switches none on; OK then sends the
// level -1, which the save step ignores. Main thread only.
#include <memory>
#include <vector>

#include "app/dialogs/ISettingsPanel.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Toggle.h"
#include "platform/compose/Signal.h"
#include "ui/framework/SimpleDialogView.h"

namespace cv {

class SettingsPanelView : public SimpleDialogView, public ISettingsPanel {
public:
    // Set in the template.
    std::weak_ptr<Button> _okButton;
    std::weak_ptr<Button> _closeButton;
    std::weak_ptr<Toggle> _enableDecksToggle;
    std::weak_ptr<Toggle> _enableHand;
    std::vector<std::weak_ptr<Toggle>> QualityToggles;

    Signal<SetupSettingsData> OkSignal;

    void Init(const SetupSettingsData& settings) override;
    // The index of the first quality toggle that is on; -1 when none is.
    int32_t SelectedQuality() const;

protected:
    void OnDestroy() override;

private:
    void OnOk();
    void OnQualityChanged(size_t index, bool isOn);

    bool _wired = false;
};

}  // namespace cv
