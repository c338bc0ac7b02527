#pragma once
// The party status panel of the phone HUD: the party's status in words and, for a player who
// may abandon the party, the abandon button. When the host abandons the party the panel tells
// the other players so, in place of the status.
#include <memory>
#include <string>

#include "engine/overlay/Button.h"
#include "engine/overlay/Label.h"
#include "platform/compose/Signal.h"
#include "ui/framework/BasePanelView.h"

namespace cv {

class StatusPanelView final : public BasePanelView {
public:
    // Set in the template.
    std::weak_ptr<Label> StatusLabel;
    std::weak_ptr<Button> AbandonButton;
    Signal<> AbandonClickedSignal;

    // An already localised text; empty hides the label.
    void ShowStatus(const std::string& text);
    void ShowAbandon(bool shown);
    std::string StatusText() const;
    bool IsAbandonShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ListenerId _click = 0;
};

}  // namespace cv
