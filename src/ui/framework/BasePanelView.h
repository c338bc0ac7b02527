#pragma once
// A panel of the table view: it shows and hides itself with the interface-visibility
// setting by playing its appear tweens forward or in reverse, takes the new screen size for
// its layout, and asks for help on its controls: by the help keys (slash and question mark,
// on key down, while the pointer is over the control) and by the control's tooltip.
#include <memory>
#include <vector>

#include "app/HelpRequests.h"
#include "engine/overlay/Callback.h"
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

    // The help keys of a control: the target's key listener (added when it has none) runs the
    // callback on slash and question mark going down while the pointer is over the target.
    static void SubscribeHelp(GameObject& target, const Callback& callback);
    // Removes the callback from those two keys, when the target has a key listener.
    static void UnsubscribeHelp(GameObject& target, const Callback& callback);
    // The tooltip of a control: the target's better event trigger (added when it has none)
    // runs onShow when its tooltip shows and, when given, onHide when it goes.
    static void SubscribeTooltip(GameObject& target, const Callback& onShow, const Callback& onHide = {});
    // Removes them, when the target has a better event trigger.
    static void UnsubscribeTooltip(GameObject& target, const Callback& onShow, const Callback& onHide = {});

protected:
    void OnDestroy() override;

private:
    bool _isVisible = false;
};

}  // namespace cv
