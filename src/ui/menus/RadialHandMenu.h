#pragma once
// The hand's radial menu, a bottom half ring: flip (when a selected picture, or the one under
// the pointer, may be flipped) and select all, or deselect all once every hand element is
// selected. Only for the local player's seat.
#include "ui/menus/ContextMenuBase.h"

namespace cv {

class RadialHandMenu final : public ContextMenuBase {
public:
    bool Build(const std::shared_ptr<ContextMenuData>& requestData, const std::shared_ptr<MenuService>& service,
               const std::shared_ptr<ILocalizer>& localizer) override;
};

}  // namespace cv
