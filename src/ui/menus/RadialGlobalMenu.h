#pragma once
// The table's radial menu, the full ring. In Preview only help; in Setup the interface switch,
// the camera zoom, the table resolution (with a table), the zero camera's set, reset and
// go-to, and help; in the other modes the interface switch, the hand switch (a setup with
// hands, a seated player, the desktop hand panel open), the zoom, saving to and going to the
// camera presets (when the player has preset slots), and help.
#include "ui/menus/ContextMenuBase.h"

namespace cv {

class RadialGlobalMenu final : public ContextMenuBase {
public:
    // The zoom ring's choices and their factors.
    static constexpr float ZoomFactors[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f};
    static constexpr int32_t ZoomDefault = 3;
    static constexpr int32_t MaxSaveSlots = 24;
    static constexpr int32_t MaxGoToSlots = 23;

    bool Build(const std::shared_ptr<ContextMenuData>& requestData, const std::shared_ptr<MenuService>& service,
               const std::shared_ptr<ILocalizer>& localizer) override;
};

}  // namespace cv
