#pragma once
// The phone HUD's own panels on the game screen: the party status, the camera panel with the
// seat cameras and presets, the zoom buttons, the joystick and the rotation and selection
// switches; and the custom text-status window.
#include "engine/overlay/Widget.h"

namespace cv {

class GameObject;
class MobileGameScreenView;

class PhoneHudTemplates {
public:
    // Builds the panels into the game screen, placed by the screen's area.
    static void AddPanels(GameObject& screen, Widget* area, MobileGameScreenView& view);
    // The custom text-status window.
    static std::shared_ptr<GameObject> CustomStatusPanel(GameObject* parent);
};

}  // namespace cv
