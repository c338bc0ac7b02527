#pragma once
// The players' camera panel of the phone HUD as the toasts see it: the avatar of the seat of
// a colour. The panel's seat buttons do not exist yet, so it knows no avatar and a toast
// shows its default picture.
#include <memory>

#include "engine/runtime/ViewBehaviour.h"
#include "ui/notifications/ISeatAvatars.h"

namespace cv {

class CameraPanelView : public ViewBehaviour, public ISeatAvatars {
public:
    std::shared_ptr<Texture2D> GetAvatarBySeatColor(SeatColor) override { return nullptr; }
};

}  // namespace cv
