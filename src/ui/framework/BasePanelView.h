#pragma once
// A panel of the table view: it shows and hides itself with the interface-visibility
// setting by playing its appear tweens forward or in reverse, takes the new screen size for
// its layout, and asks for help on its controls.
#include <memory>
#include <vector>

#include "app/HelpRequests.h"
#include "engine/overlay/Widget.h"
#include "engine/overlay/WidgetTween.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class BasePanelView : public ViewBehaviour {
public:
    Signal<std::shared_ptr<Widget>, UIHelp, bool> ShowHelpSignal;
    Signal<> CloseHelpSignal;
    // Set in the panel's template; an entry may be empty.
    std::vector<std::weak_ptr<WidgetTween>> AppearTween;

    bool IsVisible() const { return _isVisible; }
    virtual void SetVisible(bool isVisible);
    virtual void UpdateLayout(const Vec2& newResolution) {}
    virtual void ForceHelp() {}

protected:
    void OnDestroy() override;

private:
    bool _isVisible = false;
};

}  // namespace cv
