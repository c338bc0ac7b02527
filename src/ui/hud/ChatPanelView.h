#pragma once
// The chat panel of the table: the chat's lines in the order they came, each a marked-up
// line of the messenger shown as it is, and the input the player writes in. Submitting a
// text that is not empty sends it and clears the input.
#include <memory>
#include <string>
#include <vector>

#include "engine/overlay/Grid.h"
#include "engine/overlay/InputField.h"
#include "engine/overlay/Label.h"
#include "platform/compose/Signal.h"
#include "ui/framework/BasePanelView.h"

namespace cv {

class ChatPanelView : public BasePanelView {
public:
    std::weak_ptr<InputField> Input;
    std::weak_ptr<cv::Grid> Lines;
    // The height of one line, in pixels of the panel's root.
    float LineHeight = 28;
    Signal<std::string> SendSignal;

    // The widget the tutorial's chat step points at: the input.
    std::shared_ptr<Widget> GetChatWidget() const { return Input.lock(); }

    void AddLine(const std::string& line);
    void ClearLines();
    // The lines shown, in order, with their mark-up.
    std::vector<std::string> ShownLines() const;
    void SetCharacterLimit(int32_t limit);

protected:
    void Awake() override;
};

}  // namespace cv
