#pragma once
// A button with a localized caption: its text, its text key (setting one shows the key's
// text at once), click callbacks that dispatch a signal, a click by code, and one switch for
// its own object and the button's. The label's localization component is looked up once; a
// label without one is reported (a failed assertion naming the label) and has no key.
#include <memory>
#include <string>

#include "engine/overlay/Button.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/LocalizeLabel.h"
#include "engine/scene/Component.h"
#include "platform/compose/Signal.h"

namespace cv {

class TextButton final : public Component {
public:
    TextButton() = default;

    // Set in the template.
    std::weak_ptr<cv::Button> Button;
    std::weak_ptr<cv::Label> Label;

    std::string Text() const;
    void SetText(std::string text);
    // Empty without a localization component.
    std::string TextId();
    void SetTextId(std::string key);

    // Each call adds one more dispatch of the signal to the button's click callbacks.
    void SetOnClick(const std::shared_ptr<Signal<>>& clickSignal);
    // Runs the button's click callbacks.
    void Click();
    void SetActive(bool isActive);

private:
    LocalizeLabel* Localize();

    std::weak_ptr<LocalizeLabel> _localize;
    bool _lookedUp = false;
};

}  // namespace cv
