#pragma once
// An event trigger that also takes the long presses of its object, as a callback list, with
// the toolkit's rule of one trigger at a time; a long press does nothing while the object's
// collider (its hit-target widget or its 3D collider) is disabled.
#include "engine/overlay/CallbackList.h"
#include "engine/overlay/EventTrigger.h"

namespace cv {

class AdvancedEventTrigger final : public EventTrigger {
public:
    AdvancedEventTrigger() = default;

    CallbackList onLongPress;

    void OnLongPress() override;
};

}  // namespace cv
