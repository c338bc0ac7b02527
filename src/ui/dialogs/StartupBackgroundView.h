#pragma once
// The picture that covers the screen from the first moment of start-up until the table
// scene is built. It stands for the shell's own screens too, which this client does not
// draw: after the player leaves the table it comes back with the ways on that the shell has,
// back to the table or quit.
#include <memory>

#include "engine/overlay/Button.h"
#include "engine/overlay/Sprite.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class StartupBackgroundView final : public ViewBehaviour {
public:
    // Set in the template; the buttons are hidden at start-up.
    std::weak_ptr<Sprite> Background;
    std::weak_ptr<Button> BackToTableButton;
    std::weak_ptr<Button> QuitButton;
    Signal<> BackToTableSignal;
    Signal<> QuitSignal;

    // Shows or hides the two ways on.
    void ShowWaysOn(bool shown);
    bool WaysOnShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ListenerId _back = 0, _quit = 0;
};

}  // namespace cv
